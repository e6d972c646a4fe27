#pragma once
// The engine's log: levelled lines to standard error, plus an in-memory capture that
// tests and the script driver read ("expect log TEXT").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines written since the last Clear(), oldest first (bounded; the oldest drop off).
  static const std::vector<LogLine>& Captured();
  static bool Contains(std::string_view text);  // any captured line containing text
  static int Count(std::string_view text);       // captured lines equal to text
  static void Clear();
  // Standard error echo; on by default, tests may silence it.
  static void SetEcho(bool on);
  static void SetMinEchoLevel(LogLevel level);
};

}  // namespace engine
