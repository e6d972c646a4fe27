#pragma once
// Seedable randomness with the ranges behaviours assume: integer Range(min, max)
// excludes max, float Range includes both ends.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static std::mt19937_64& Engine();
};

}  // namespace engine
