#include "engine/core/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {
std::vector<LogLine>& Lines() {
  static std::vector<LogLine> lines;
  return lines;
}
bool g_echo = true;
LogLevel g_minEcho = LogLevel::Info;
constexpr size_t kMaxLines = 20000;
}  // namespace

void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& lines = Lines();
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.push_back({level, std::string(text)});
  if (g_echo && level >= g_minEcho) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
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

}  // namespace engine
