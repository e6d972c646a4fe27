#pragma once
// Handing the heap's freed pages back to the system. The C library keeps what the program
// frees for its next allocations; after a scene or a busy minute that is megabytes held
// and not used. Nothing here changes what the game does, only what it keeps resident.
#include <chrono>

namespace app::heaptrim {

// Now (a scene was just built behind the closed curtain).
void GiveBack();

// In a window's spare time before the next frame: every few seconds, when at least a few
// milliseconds are left, the freed pages go back. True when it ran (the time is spent).
bool GiveBackInSpareTime(std::chrono::duration<double> spare);

// What it did, for the log at the end.
struct Stats {
  long runs = 0;
  double mostMs = 0;   // the longest one
  double totalMs = 0;
};
const Stats& stats();

}  // namespace app::heaptrim
