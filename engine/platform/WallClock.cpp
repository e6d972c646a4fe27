/*
 * Converts between epoch seconds, local calendar fields and a fixed 19-character text. The C
 * library's time zone rules serve both directions. Parsing checks the layout, then the digits,
 * then the calendar ranges, and writes the caller's output only when everything has passed.
 */
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

// 2024 and 2000 are leap years, 1900 is not: it divides by 100 but not by 400.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool Valid(const DateTime& d) {
  // The month is tested before DaysInMonth runs, because 0 or 13 would index outside its table.
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 &&
         d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

// Reads exactly n digits at text[pos].
bool Digits(std::string_view text, size_t pos, size_t n, int* out) {
  // There is no bounds check, so the caller must have checked the length. Signs and spaces are
  // refused; "27" goes 2, then 2 * 10 + 7 = 27.
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  *out = v;
  return true;
}

}  // namespace

DateTime WallClock::ToLocal(double epochSeconds) {
  // Floor, not plain truncation, keeps times before the epoch in the right second: -0.5 becomes
  // -1, not 0.
  std::time_t t = static_cast<std::time_t>(std::floor(epochSeconds));
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  // std::tm counts years from 1900 and months from 0. A failed conversion above yields the
  // DateTime defaults instead.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double WallClock::FromLocal(const DateTime& d) {
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = d.hour;
  tm.tm_min = d.minute;
  tm.tm_sec = d.second;
  tm.tm_isdst = -1;  // let the zone rules decide summer time
  return static_cast<double>(std::mktime(&tm));
}

std::string WallClock::Format(const DateTime& d) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return buf;
}

std::string WallClock::Format(double epochSeconds) { return Format(ToLocal(epochSeconds)); }

bool WallClock::Parse(std::string_view text, DateTime* local) {
  DateTime d;
  // The length test comes first, since it makes the fixed positions after it valid to read.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':')
    return false;
  if (!Digits(text, 0, 4, &d.year) || !Digits(text, 5, 2, &d.month) ||
      !Digits(text, 8, 2, &d.day) || !Digits(text, 11, 2, &d.hour) ||
      !Digits(text, 14, 2, &d.minute) || !Digits(text, 17, 2, &d.second))
    return false;
  if (!Valid(d)) return false;
  *local = d;
  return true;
}

bool WallClock::Parse(std::string_view text, double* epochSeconds) {
  DateTime d;
  if (!Parse(text, &d)) return false;
  errno = 0;
  double t = FromLocal(d);
  // -1 is both mktime's error value and the real second before the epoch, so errno, cleared
  // beforehand, tells them apart.
  if (t == -1.0 && errno != 0) return false;
  *epochSeconds = t;
  return true;
}

}  // namespace engine
