#pragma once
// Ready-made looks for the game's effects. Each preset sets every module of the system
// (so it can be applied over a used one) and its sprite under assets/effects/; scenes
// then adjust what they need (rate, size, sorting layer ...).
#include "engine/anim/ParticleSystem.h"

struct ParticlePresets {
  static void Bubbles(engine::ParticleSystem& ps);     // soap bubbles drifting up, looping
  static void WaterSpray(engine::ParticleSystem& ps);  // a jet of drops along +y, looping
  static void Leaves(engine::ParticleSystem& ps);      // a one-off cluster of tumbling leaves
  static void Sparkles(engine::ParticleSystem& ps);    // twinkles over an area, looping
  static void Stars(engine::ParticleSystem& ps);       // a one-off burst of stars (a reward)
  static void Coins(engine::ParticleSystem& ps);       // a one-off fountain of coins
  static void Smoke(engine::ParticleSystem& ps);       // soft exhaust puffs, looping, left behind
  static void Confetti(engine::ParticleSystem& ps);    // a one-off celebration burst
};
