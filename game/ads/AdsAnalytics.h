#pragma once
// The ad layer's own analytics: one JSON line per step, appended to "analytics.jsonl" in
// the data folder, so a parent can read what the game asked for and what it showed:
//
//   {"time":"2024-05-01T10:00:00","event":"interstitial","placement":"GameEnd","step":"Requested"}
//
// Nothing that names the player or the device is ever written: only the event, the
// placement, the step and the local time. The file is capped: past about 1 MiB it becomes
// "analytics.old.jsonl" (the one before is dropped) and a new file starts. A folder that
// cannot be written, or a full disk, silences the sink; the game plays on.
#include <cstddef>
#include <string>
#include <string_view>

namespace AdsAnalytics {

inline constexpr std::size_t kDefaultCap = 1 << 20;

// Opens (appends to) "<dir>/analytics.jsonl"; false when it cannot, and reports go nowhere.
bool OpenInDataDir(const std::string& dir, std::size_t capBytes = kDefaultCap);
void Close();
void Report(std::string_view event, std::string_view placement, std::string_view step);
// The JSON line a report writes (without the newline), for tests.
std::string Line(std::string_view time, std::string_view event, std::string_view placement, std::string_view step);
// Where lines go now; empty when closed.
const std::string& path();
// Lines written since the program started (the sink's own count, also while closed: 0).
long written();

}  // namespace AdsAnalytics
