/*
 * Turns a countdown's start time into stored text and back, and elapsed seconds into what the
 * timer shows. Decode yields nothing for text it refuses, and StartFrom answers that with the
 * present moment, so a damaged value restarts the countdown. FaceAt works out the numbers and Text
 * only formats them.
 */
#include "game/garage/GiftClock.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace giftclock {
namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr std::uint64_t kKindUtc = std::uint64_t{1} << 62;
constexpr std::uint64_t kKindMask = std::uint64_t{3} << 62;
}  // namespace

std::string Encode(double epochSeconds) {
  double t = std::floor(epochSeconds * kTicksPerSecond) + static_cast<double>(kEpochTicks);
  // The negated test also catches NaN; casting that or a negative value to unsigned would be
  // undefined.
  if (!(t >= 0)) t = 0;
  if (t > static_cast<double>(kMaxTicks)) t = static_cast<double>(kMaxTicks);
  return std::to_string(static_cast<std::uint64_t>(t) | kKindUtc);
}

std::optional<double> Decode(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  // strtoull would accept leading spaces and a sign, so anything but digits is refused first.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  // The top bit set is what a negative 64-bit value looks like: refused.
  if ((v & kKindMask) != kKindUtc) return std::nullopt;
  const std::int64_t ticks = static_cast<std::int64_t>(v & ~kKindMask);
  if (ticks > kMaxTicks) return std::nullopt;
  return static_cast<double>(ticks - kEpochTicks) / kTicksPerSecond;
}

double StartFrom(const std::optional<double>& stored, double now) {
  if (!stored || *stored > now + kCountdownSeconds) return now;
  return *stored;
}

Face FaceAt(double elapsed) {
  if (!(elapsed >= 0)) elapsed = 0;
  Face f{};
  f.done = elapsed >= kCountdownSeconds;
  if (f.done) return {0, 0, kMinutes, true};
  const int whole = static_cast<int>(elapsed);
  const int minutes = whole / 60;
  f.marks = minutes + 1;
  f.minutes = kMinutes - f.marks;
  // Runs from 60 down to 1: 75 s elapsed gives two marks, 2 minutes and 45 seconds.
  f.seconds = 60 - whole % 60;
  return f;
}

std::string Text(const Face& f) {
  if (f.done) return "00 m : 00 s";
  return "0" + std::to_string(f.minutes) + " m : " + std::to_string(f.seconds) + " s";
}

}  // namespace giftclock
