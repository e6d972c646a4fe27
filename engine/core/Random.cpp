#include "engine/core/Random.h"

#include <algorithm>
#include <limits>
#include <random>

#include "engine/core/Statics.h"

namespace engine {
namespace {
uint64_t g_seed = 12345;
std::mt19937_64& Gen() {
  static std::mt19937_64 gen(g_seed);
  return gen;
}
}  // namespace

BW_STATIC_RESET(Random) { Gen().seed(g_seed); }

void Random::InitState(uint64_t seed) {
  g_seed = seed;
  Gen().seed(seed);
}

uint64_t Random::Next() { return Gen()(); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Draws in the last, partial run of `span` values are drawn again, so every value is
  // equally likely (that happens about once in four billion draws at most).
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  const uint64_t limit = kMax - kMax % span;
  uint64_t r = Next();
  while (r >= limit) r = Next();
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // 53 bits over [0, 1], both ends reachable.
  const double u = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
  return std::clamp(static_cast<float>(lo + (hi - lo) * u), lo, hi);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
