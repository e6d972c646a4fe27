#include "app/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

namespace app::heaptrim {
namespace {

Stats g_stats;
long g_framesSince = 0;

// A frame's spare time must hold the longest one seen (3 ms in five minutes at 1920x1080).
constexpr long kEveryFrames = 300;  // five seconds at 60 frames a second
constexpr double kSpareMs = 5.0;

}  // namespace

void GiveBack() {
#if defined(__GLIBC__)
  const auto t0 = std::chrono::steady_clock::now();
  malloc_trim(0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  ++g_stats.runs;
  g_stats.mostMs = std::max(g_stats.mostMs, ms);
  g_stats.totalMs += ms;
#endif
  g_framesSince = 0;
}

bool GiveBackInSpareTime(std::chrono::duration<double> spare) {
  if (++g_framesSince < kEveryFrames) return false;
  if (std::chrono::duration<double, std::milli>(spare).count() < kSpareMs) return false;
  GiveBack();
  return true;
}

const Stats& stats() { return g_stats; }

}  // namespace app::heaptrim
