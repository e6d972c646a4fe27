#pragma once
// The decorations' own dice. Clouds, balloons, blinks and flying stars draw from here,
// never from engine::Random, so how much decoration a scene has never changes the game's
// own draws: a seeded run plays the same game (the same sums at the grown-ups' check,
// the same buyers) whatever drifts across the sky. Same ranges as engine::Random:
// integer Range excludes max, float Range includes both ends.
#include <cstdint>

class DecorDice {
 public:
  // The program seeds it next to engine::Random; every program start resets it to a
  // fixed seed, so tests are repeatable too.
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
};
