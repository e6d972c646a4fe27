/*
 * Turns the stored preferences into a checksummed text and back. Saving runs from Write() to
 * WriteFile(); loading runs from ReadFile() through Check() to Apply(), which hands the entries to
 * Replace(). Body() and Check() are two halves of one format, so a change in how a line is written
 * needs the same change in how it is read. Check() works only on the text it is given, while
 * Replace() empties the store, so entries from a file must have passed Check() first.
 */
#include "game/progress/ProgressFile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "game/progress/GameData.h"
#include "game/progress/Tell.h"
#include "game/progress/GameManager.h"
#include "game/progress/KeyKinds.h"
#include "game/progress/Keys.h"

using engine::PlayerPrefs;
using Entry = engine::PlayerPrefs::Entry;
namespace fs = std::filesystem;

namespace progress_file {
namespace {

// FNV-1a, 64 bits.
uint64_t Fnv(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Zero-padded to exactly 16 lowercase digits. Check() relies on that width and compares the
// checksum as text, so the same number in capitals would not match.
std::string Hex16(uint64_t v) {
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
  return out;
}

// Works byte by byte, so a UTF-8 letter becomes several escapes. '%' is escaped too, or Decode()
// would take it for the start of an escape. With no raw space or line break left in a field,
// Check() can split on them.
std::string Encode(std::string_view s) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (c > 0x20 && c < 0x7f && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Decode(std::string_view s, std::string* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out->push_back(s[i]);
      continue;
    }
    // An escape needs two more characters: "%20" passes with i = 0 and size 3, while "%2" fails.
    // On false, *out may already hold the part decoded so far.
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out->push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Lines follow the order of the entries, and the checksum is taken over exactly these bytes. No
// entries give an empty body.
std::string Body(const std::vector<Entry>& entries) {
  std::string body;
  for (const Entry& e : entries) {
    switch (e.kind) {
      case Entry::Kind::Int:
        body += "i " + Encode(e.key) + " " + std::to_string(e.i) + "\n";
        break;
      case Entry::Kind::Float: {
        char num[40];
        // Nine significant digits are enough for a 32-bit float to come back as the same value;
        // 0.1f is written as 0.100000001.
        std::snprintf(num, sizeof num, "%.9g", static_cast<double>(e.f));
        body += "f " + Encode(e.key) + " " + num + "\n";
        break;
      }
      case Entry::Kind::Text:
        // An empty text would leave the line without its third field: "%00" stands for it.
        body += "s " + Encode(e.key) + " " + (e.text.empty() ? std::string("%00") : Encode(e.text)) + "\n";
        break;
    }
  }
  return body;
}

// The device's and the grown-ups' own choices, kept when a file's progress comes in and
// when the progress starts again; the play time already counted stays too, so neither
// gives play time back.
constexpr std::string_view kDeviceKeys[] = {
    Keys::familyMode.name,     Keys::MusicVolume.name,      Keys::SoundVolume.name, Keys::Vibration.name,
    Keys::vibrationN.name,     Keys::MusicOn.name,          Keys::SoundOn.name,     Keys::audio.name,
    Keys::quietStart.name,     Keys::privacy.name,          Keys::playLimit.name,   Keys::playLimitSitting.name,
    Keys::playSeconds.name,    Keys::playDay.name,          Keys::playLastSeen.name, Keys::rateUrlAndroid.name,
    Keys::privacyPolicyUrl.name, Keys::progressFile.name};

// Replace() asks this twice: to pick what to keep from the store, and to pass over the same keys
// in the incoming entries. The whole name must match.
bool IsDeviceKey(const std::string& key) {
  for (auto k : kDeviceKeys)
    if (key == k) return true;
  return false;
}

Checked Refuse(Problem p, std::string detail) {
  Checked c;
  c.problem = p;
  c.detail = std::move(detail);
  return c;
}

// The copy is there because strtoll needs a terminated string. "12a" stops at the 'a' and is
// refused; "3000000000" fits a long long but fails the 32-bit range test. *out is written only on
// success.
bool ParseInt(std::string_view s, int* out) {
  if (s.empty() || s.size() > 12) return false;
  std::string t(s);
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno || *end || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ParseFloat(std::string_view s, float* out) {
  if (s.empty() || s.size() > 40) return false;
  std::string t(s);
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(t.c_str(), &end);
  // strtof reads "inf" and "nan" without setting errno, so the isfinite test is what keeps them
  // out.
  if (errno || *end || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace

// Count, checksum and lines come from one snapshot of the store, so they agree with each other.
// The body is built first because the heading needs its checksum.
std::string Write() {
  std::vector<Entry> entries = PlayerPrefs::Entries();
  std::string body = Body(entries);
  return std::string(kMagic) + " " + std::to_string(kVersion) + "\nentries " + std::to_string(entries.size()) +
         "\nchecksum " + Hex16(Fnv(body)) + "\n" + body;
}

// The first failure returns with an empty entry list, so a refused file hands over no partial
// progress. The version is judged before the count and checksum, so a newer file is reported as
// newer and not as damaged.
Checked Check(std::string_view text) {
  if (text.empty()) return Refuse(Problem::Empty, "the file is empty");
  if (text.size() > kMaxBytes) return Refuse(Problem::TooBig, "the file is larger than 1 MiB");
  // Gives the next line as a view into text and moves *at past its line end. Without a line end it
  // returns false and leaves *at alone: "a\nb" gives "a" with *at = 2, then stops there.
  auto line = [&text](size_t* at, std::string_view* out) {
    if (*at >= text.size()) return false;
    size_t nl = text.find('\n', *at);
    if (nl == std::string_view::npos) return false;  // every line ends with one, the last too
    *out = text.substr(*at, nl - *at);
    *at = nl + 1;
    return true;
  };
  size_t at = 0;
  std::string_view l;
  // The magic is 19 characters, so the shortest good heading has 21. The length is tested before
  // the character after the magic is looked at.
  if (!line(&at, &l) || l.substr(0, kMagic.size()) != kMagic || l.size() < kMagic.size() + 2 ||
      l[kMagic.size()] != ' ')
    return Refuse(Problem::NotOurs, "no Bubble Wash heading on the first line");
  int version = 0;
  // The number must fill the rest of the line. A file whose line ends became "\r\n" is stopped
  // here, since "1\r" does not parse.
  if (!ParseInt(l.substr(kMagic.size() + 1), &version) || version < 1)
    return Refuse(Problem::Damaged, "the heading's version is not a number");
  if (version > kVersion) return Refuse(Problem::NewerVersion, "written by a newer game (version " + std::to_string(version) + ")");
  int count = 0;
  if (!line(&at, &l) || l.substr(0, 8) != "entries " || !ParseInt(l.substr(8), &count) || count < 0 ||
      static_cast<size_t>(count) > kMaxEntries)
    return Refuse(Problem::Damaged, "line 2 is not the entry count");
  // 25 is the 9 characters of "checksum " plus the 16 digits of Hex16().
  if (!line(&at, &l) || l.substr(0, 9) != "checksum " || l.size() != 25)
    return Refuse(Problem::Damaged, "line 3 is not the checksum");
  const std::string_view sum = l.substr(9);
  const std::string_view body = text.substr(at);
  if (const std::string got = Hex16(Fnv(body)); got != sum)
    return Refuse(Problem::Damaged, "the checksum does not match (the file says " + std::string(sum) + ", its lines give " +
                                        got + ", " + std::to_string(body.size()) + " bytes): it was cut off or changed");

  Checked c;
  std::set<std::string> seen;
  for (int n = 4; line(&at, &l); ++n) {
    const std::string where = "line " + std::to_string(n);
    // The kind is one character and the line has exactly two spaces. In "i coins 120" they sit at
    // 1 and 7, which makes the key the 5 characters from 2 and the value what follows 8.
    size_t s1 = l.find(' '), s2 = s1 == std::string_view::npos ? s1 : l.find(' ', s1 + 1);
    if (s1 != 1 || s2 == std::string_view::npos || l.find(' ', s2 + 1) != std::string_view::npos)
      return Refuse(Problem::Damaged, where + " is not \"kind key value\"");
    Entry e;
    if (!Decode(l.substr(2, s2 - 2), &e.key) || e.key.empty() || e.key.size() > 256)
      return Refuse(Problem::Damaged, where + ": a bad key");
    // Compared after decoding, so "ab" and "a%62" count as the same key.
    if (!seen.insert(e.key).second) return Refuse(Problem::Damaged, where + ": the key " + e.key + " comes twice");
    std::string_view value = l.substr(s2 + 1);
    switch (l[0]) {
      case 'i':
        e.kind = Entry::Kind::Int;
        if (!ParseInt(value, &e.i)) return Refuse(Problem::Damaged, where + ": not a whole number");
        break;
      case 'f':
        e.kind = Entry::Kind::Float;
        if (!ParseFloat(value, &e.f)) return Refuse(Problem::Damaged, where + ": not a number");
        break;
      case 's':
        e.kind = Entry::Kind::Text;
        if (value == "%00") break;
        if (!Decode(value, &e.text) || e.text.size() > 65536) return Refuse(Problem::Damaged, where + ": a bad text");
        break;
      default:
        return Refuse(Problem::Damaged, where + ": an unknown kind");
    }
    // A key the game reads as a number must hold one, and a text key a text.
    const PlayerPrefs::Kind wanted = Keys::KindOf(e.key);
    // Only whole-number and text keys are held to their kind; another answer from KindOf() lets
    // the entry through.
    if ((wanted == PlayerPrefs::Kind::Int && e.kind != Entry::Kind::Int) ||
        (wanted == PlayerPrefs::Kind::Text && e.kind != Entry::Kind::Text))
      return Refuse(Problem::Damaged, where + ": " + e.key + " holds the wrong kind of value");
    c.entries.push_back(std::move(e));
  }
  // The loop also stops at a last line without its line end, and then at still points to that
  // line's start.
  if (at != text.size()) return Refuse(Problem::Damaged, "the last line has no line end");
  if (c.entries.size() != static_cast<size_t>(count))
    return Refuse(Problem::Damaged, "the entry count does not match the entries");
  return c;
}

std::string Explain(Problem p) {
  switch (p) {
    case Problem::None: return "";
    case Problem::Empty: return "This file is empty. Nothing was changed.";
    case Problem::TooBig: return "This file is too big to be a Bubble Wash save. Nothing was changed.";
    case Problem::NotOurs: return "This is not a Bubble Wash save. Nothing was changed.";
    case Problem::NewerVersion: return "This save is from a newer Bubble Wash. Update the game first. Nothing was changed.";
    case Problem::Damaged: return "This save is damaged. Nothing was changed.";
  }
  return "";
}

void Replace(const std::vector<Entry>& entries) {
  // The device's choices, as they are now.
  std::vector<Entry> kept;
  // Copied out before DeleteAll(), which would otherwise take these values too.
  for (const Entry& e : PlayerPrefs::Entries())
    if (IsDeviceKey(e.key)) kept.push_back(e);
  PlayerPrefs::DeleteAll();
  auto put = [](const Entry& e) {
    switch (e.kind) {
      case Entry::Kind::Int: PlayerPrefs::SetInt(e.key, e.i); break;
      case Entry::Kind::Float: PlayerPrefs::SetFloat(e.key, e.f); break;
      case Entry::Kind::Text: PlayerPrefs::SetString(e.key, e.text); break;
    }
  };
  // A device key in the file is skipped even when this device has no value for it, so a file
  // cannot bring one in.
  for (const Entry& e : entries)
    if (!IsDeviceKey(e.key)) put(e);
  for (const Entry& e : kept) put(e);
  PlayerPrefs::Save();
  // What the scenes hold in memory is read again from the new values.
  GameData::VehicleDataList.clear();
  GameData::CollectedStars = 0;
  GameData::Init();
  GameManager::_TotalEarnCoin = 0;
  // Told last, once the store is saved and the memory refilled, so a watcher that reads on being
  // told finds the new values.
  for (progress::Part p : progress::kEveryPart) progress::detail::Tell(p);
}

void Apply(const std::vector<Entry>& entries) {
  Replace(entries);
  engine::Log::Info("Progress loaded from a file (" + std::to_string(entries.size()) + " values)");
}

std::string DesktopPath() {
  std::string set = Keys::progressFile.Get();
  if (!set.empty()) return set;
  // An unset or empty HOME, or one that is not a folder, falls through to the preferences' folder,
  // and without a preferences path to the current one.
  if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(home))
    return (fs::path(home) / std::string(kFileName)).string();
  const std::string& prefs = PlayerPrefs::filePath();
  fs::path dir = prefs.empty() ? fs::current_path() : fs::path(prefs).parent_path();
  return (dir / std::string(kFileName)).string();
}

bool WriteFile(const std::string& path, const std::string& text, std::string* why) {
  // Placed beside the target, so the rename stays within one file system.
  const std::string tmp = path + ".writing";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      if (why) *why = std::strerror(errno);
      return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // Tested after the flush, because a full disk may show only when the buffered bytes are really
    // written. The block's end then closes the stream before the rename.
    if (!out) {
      if (why) *why = "the disk refused the write";
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    // The reason is taken before the removal, which reuses ec and would overwrite it.
    if (why) *why = ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string* text, std::string* why) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    if (why) *why = fs::exists(path, ec) ? "not a file" : "there is no such file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  // One byte more than the limit, so that Check() can see an oversized file. A shorter file ends
  // the read early, which is expected: gcount() gives the real length, and 3000 bytes read shrink
  // the buffer to 3000.
  text->assign(kMaxBytes + 1, '\0');
  in.read(text->data(), static_cast<std::streamsize>(text->size()));
  text->resize(static_cast<size_t>(in.gcount()));
  return true;
}

}  // namespace progress_file
