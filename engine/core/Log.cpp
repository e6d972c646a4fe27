/*
 * Each log call ends up in Write, which stores the line in a bounded in-memory list, hands it to
 * the log file if one is open, and last decides whether standard error shows it. The echo settings
 * touch neither the capture nor the file. All of this state is shared by the whole process, and
 * lines reach the disk only after OpenFile has succeeded.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {
// Built on first use, so a line logged while another source file's statics are being initialised
// finds a constructed list.
std::vector<LogLine>& Lines() {
  static std::vector<LogLine> lines;
  return lines;
}
bool g_echo = true;
LogLevel g_minEcho = LogLevel::Notice;
constexpr size_t kMaxLines = 20000;

struct LogFile {
  std::FILE* f = nullptr;
  std::string path;
  size_t cap = Log::kDefaultFileCap;
  size_t written = 0;
};
LogFile g_file;

const char* Tag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Notice: return "notice";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// Starts a new file once this line would not fit; the full one becomes the previous file.
void Rotate(size_t need) {
  // With a cap of 100 and 90 written, a need of 10 still fits and 11 rotates. An empty file stays,
  // since rotating it would replace the previous file with nothing.
  if (g_file.written == 0 || g_file.written + need <= g_file.cap) return;
  std::fclose(g_file.f);
  std::error_code ec;
  fs::rename(g_file.path, Log::PreviousFilePath(g_file.path), ec);
  // Should the move fail, start over in place rather than grow past the cap.
  g_file.f = std::fopen(g_file.path.c_str(), "w");
  g_file.written = 0;
  if (g_file.f) std::setvbuf(g_file.f, nullptr, _IOLBF, 0);
}

void ToFile(LogLevel level, std::string_view text) {
  if (!g_file.f) return;
  const char* tag = Tag(level);
  // "[tag] " + text + "\n"; a single line never takes more than the whole cap.
  const size_t frame = std::char_traits<char>::length(tag) + 4;
  // With a cap of 20 and the tag "info", frame is 8, so the text keeps its first 12 bytes.
  if (frame + text.size() > g_file.cap) text = text.substr(0, g_file.cap > frame ? g_file.cap - frame : 0);
  const size_t need = frame + text.size();
  Rotate(need);
  if (!g_file.f) return;
  std::fprintf(g_file.f, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  g_file.written += need;
}
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Notice(std::string_view t) { Write(LogLevel::Notice, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& lines = Lines();
  // Drops the oldest 10000 lines at once, so the shift is paid rarely rather than on every line.
  // Iterators into Captured() do not survive it.
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.push_back({level, std::string(text)});
  ToFile(level, text);
  // The comparison relies on LogLevel being declared from least to most severe.
  if (g_echo && level >= g_minEcho) {
    if (level == LogLevel::Notice)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    else
      std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
  }
}

const std::vector<LogLine>& Log::Captured() { return Lines(); }

bool Log::Contains(std::string_view text) {
  for (const auto& l : Lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& l : Lines())
    if (l.text == text) ++n;
  return n;
}

void Log::Clear() { Lines().clear(); }
void Log::SetEcho(bool on) { g_echo = on; }
void Log::SetMinEchoLevel(LogLevel level) { g_minEcho = level; }

bool Log::OpenFile(const std::string& path, size_t maxBytes) {
  // The old file is closed first, so a failed open leaves file logging off.
  CloseFile();
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  std::setvbuf(f, nullptr, _IOLBF, 0);  // a crash keeps every line written before it
  g_file.f = f;
  g_file.path = path;
  g_file.cap = maxBytes;
  const auto size = fs::file_size(p, ec);
  // Append mode keeps what is already there, so its size counts towards the cap.
  g_file.written = ec ? 0 : static_cast<size_t>(size);
  return true;
}

void Log::CloseFile() {
  if (g_file.f) std::fclose(g_file.f);
  g_file = LogFile{};
}

std::string Log::PreviousFilePath(const std::string& path) {
  fs::path p(path);
  return p.replace_filename(p.stem().string() + ".old" + p.extension().string()).string();
}

}  // namespace engine
