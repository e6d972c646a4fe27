#pragma once
// Seedable randomness with the ranges behaviours assume: integer Range(min, max)
// excludes max, float Range includes both ends.
//
// A seeded run must play the same game with every compiler and standard library. The
// generator is the 64-bit Mersenne Twister, whose output the C++ standard fixes bit for
// bit; the mapping to ranges is ours, because the standard's distributions may differ
// between libraries. Do not add std:: distributions or std::shuffle on top of Next().
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  // The generator's next raw 64 bits.
  static uint64_t Next();
};

}  // namespace engine
