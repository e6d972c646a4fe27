/*
 * Draws integers and floats from one shared Mersenne Twister, so a draw of either kind shifts what
 * the next one returns.
 */
#include "game/kit/DecorDice.h"

#include <random>

#include "engine/core/Statics.h"

namespace {
// The standard fixes the Mersenne Twister's output bit for bit; the mapping is ours.
std::mt19937_64& Engine() {
  static std::mt19937_64 e(0x5eedULL);
  return e;
}
}  // namespace

BW_STATIC_RESET(DecorDice) { Engine().seed(0x5eedULL); }

void DecorDice::Seed(uint64_t seed) { Engine().seed(seed ^ 0x9e3779b97f4a7c15ULL); }

int DecorDice::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns before the draw, which also keeps % from dividing by zero.
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(Engine()() % span);
}

float DecorDice::Range(float minInclusive, float maxInclusive) {
  // The top 53 bits are divided by the largest 53-bit value, so u can be exactly 1 and the maximum
  // is reachable.
  double u = static_cast<double>(Engine()() >> 11) / static_cast<double>((1ULL << 53) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}
