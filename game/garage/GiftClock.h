#pragma once
// The gift countdown's clock. "StartTime" keeps the moment a countdown began the way the
// phone stores date-times: a count of 100-ns ticks since 0001-01-01 with the time's kind
// in the top two bits (here always "universal"), written as decimal text.
#include <cstdint>
#include <optional>
#include <string>

namespace giftclock {

inline constexpr double kCountdownSeconds = 240;  // four minutes
inline constexpr int kMinutes = 4;

// Wall-clock seconds since 1970 <-> the stored text.
std::string Encode(double epochSeconds);
// Nothing for text that is not a plain decimal count, a negative value, another kind,
// or a date outside the calendar.
std::optional<double> Decode(const std::string& text);

// The start to count from, given what the store holds and the clock now: a stored start
// that cannot be read, or lies further in the future than a whole countdown, starts over
// from now.
double StartFrom(const std::optional<double>& stored, double now);

// The timer's face for `elapsed` seconds: "03 m : 60 s" right after the start.
struct Face {
  int minutes;   // minutes left, counted down from 3 once the first mark passes
  int seconds;   // 60 - the seconds part of the elapsed time
  int marks;     // minute marks passed (1 .. 4)
  bool done;     // four minutes or more
};
Face FaceAt(double elapsed);
std::string Text(const Face& f);

}  // namespace giftclock
