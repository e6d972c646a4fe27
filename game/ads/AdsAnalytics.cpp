/*
 * Appends ad reports as JSON lines to a file kept open between calls. One process-wide sink holds
 * the handle, paths, byte count and cap: OpenInDataDir fills it, Report writes through it, and
 * Close or a failed write leaves the handle null. With a null handle Report still logs its step
 * but writes nothing to the file.
 */
#include "game/ads/AdsAnalytics.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Platform.h"

namespace AdsAnalytics {
namespace {

struct Sink {
  std::FILE* f = nullptr;
  std::string path, oldPath;
  std::size_t size = 0, cap = kDefaultCap;
  long written = 0;
  bool warned = false;
};
Sink& S() {
  static Sink s;
  return s;
}

void Escape(std::string& out, std::string_view s) {
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
}

void Fail(const std::string& what) {
  Sink& s = S();
  if (s.f) std::fclose(s.f);
  s.f = nullptr;
  if (!s.warned) engine::Log::Warning("Analytics: " + what + "; ad reports are not kept");
  s.warned = true;
}

// Append mode keeps earlier lines, and their size counts towards the cap; an unreadable size
// counts as 0.
bool OpenCurrent() {
  Sink& s = S();
  s.f = std::fopen(s.path.c_str(), "ab");
  if (!s.f) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(s.path, ec);
  s.size = ec ? 0 : static_cast<std::size_t>(size);
  return true;
}

// Needs an open handle. The file is closed before the rename because Windows can refuse to rename
// an open file.
void Rotate() {
  Sink& s = S();
  std::fclose(s.f);
  s.f = nullptr;
  std::error_code ec;
  std::filesystem::rename(s.path, s.oldPath, ec);
  if (ec) std::filesystem::remove(s.path, ec);  // never let the file grow past its cap
  if (!OpenCurrent()) Fail("cannot start a new " + s.path);
}

}  // namespace

bool OpenInDataDir(const std::string& dir, std::size_t capBytes) {
  Close();
  Sink& s = S();
  s.warned = false;
  s.cap = capBytes < 256 ? 256 : capBytes;
  if (dir.empty()) return false;
  s.path = (std::filesystem::path(dir) / "analytics.jsonl").string();
  s.oldPath = (std::filesystem::path(dir) / "analytics.old.jsonl").string();
  if (OpenCurrent()) return true;
  Fail("cannot write " + s.path);
  s.path.clear();
  return false;
}

void Close() {
  Sink& s = S();
  if (s.f) std::fclose(s.f);
  s.f = nullptr;
  s.path.clear();
  s.size = 0;
}

std::string Line(std::string_view time, std::string_view event, std::string_view placement, std::string_view step) {
  std::string out = "{\"time\":\"";
  Escape(out, time);
  out += "\",\"event\":\"";
  Escape(out, event);
  out += "\",\"placement\":\"";
  Escape(out, placement);
  out += "\",\"step\":\"";
  Escape(out, step);
  out += "\"}";
  return out;
}

void Report(std::string_view event, std::string_view placement, std::string_view step) {
  Sink& s = S();
  engine::Log::Info("Ad report: " + std::string(event) + " " + std::string(placement) + " " + std::string(step));
  if (!s.f) return;
  std::string line = Line(engine::WallClock::Format(engine::WallClock::Now()), event, placement, step);
  line += '\n';
  // With a cap of 256 and 200 bytes in the file, an 80-byte line rotates first. The size > 0 test
  // lets a line longer than the cap go into an empty file instead of rotating it.
  if (s.size > 0 && s.size + line.size() > s.cap) {
    Rotate();
    if (!s.f) return;
  }
  // Flushing each line makes a full disk show up here rather than at some later write.
  if (std::fwrite(line.data(), 1, line.size(), s.f) != line.size() || std::fflush(s.f) != 0) {
    Fail("cannot append to " + s.path + " (disk full?)");
    return;
  }
  s.size += line.size();
  ++s.written;
}

const std::string& path() { return S().path; }
long written() { return S().written; }

}  // namespace AdsAnalytics

BW_STATIC_RESET(AdsAnalytics) {
  AdsAnalytics::Close();
  AdsAnalytics::S().written = 0;
}
