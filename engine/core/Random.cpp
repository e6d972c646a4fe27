#include "engine/core/Random.h"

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

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Gen());
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // Uniform over [lo, hi], both ends reachable.
  double u = static_cast<double>(Gen()() >> 11) / static_cast<double>((1ull << 53) - 1);
  return static_cast<float>(lo + (hi - lo) * u);
}

float Random::value() { return Range(0.0f, 1.0f); }
std::mt19937_64& Random::Engine() { return Gen(); }

}  // namespace engine
