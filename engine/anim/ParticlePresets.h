#pragma once
// Ready-made looks for the game's effects. Each preset sets every module of the system
// (so it can be applied over a used one) and its sprite under assets/effects/; scenes
// then adjust what they need (rate, size, sorting layer ...).
#include "engine/anim/ParticleSystem.h"

namespace engine {

struct ParticlePresets {
  static void Bubbles(ParticleSystem& ps);     // soap bubbles drifting up, looping
  static void WaterSpray(ParticleSystem& ps);  // a jet of drops along +y, looping
  static void Leaves(ParticleSystem& ps);      // a one-off cluster of tumbling leaves
  static void Sparkles(ParticleSystem& ps);    // twinkles over an area, looping
  static void Stars(ParticleSystem& ps);       // a one-off burst of stars (a reward)
  static void Coins(ParticleSystem& ps);       // a one-off fountain of coins
  static void Smoke(ParticleSystem& ps);       // soft exhaust puffs, looping, left behind
  static void Confetti(ParticleSystem& ps);    // a one-off celebration burst
};

}  // namespace engine
