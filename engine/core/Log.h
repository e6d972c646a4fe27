#pragma once
// The engine's log. Every line goes to an in-memory capture (tests and the script
// driver's "expect log TEXT" read it) and, once the program has opened one, to a
// size-capped log file in the data folder. The terminal gets only what a person
// sitting at it needs, unless the run is verbose.
//
// Which level a line takes decides who sees it:
//
//   Info     what the game and the engine are doing: every behaviour's trace line, scene
//            loads, the desktop's stand-in for vibration. Behaviour trace texts are Info
//            whatever level their description gives them (an error-level "this is the
//            place" is a trace, not a problem). Log file and capture only.
//   Notice   the few facts a user wants on the terminal: where progress is kept, which
//            renderer draws, how long the first frame took.
//   Warning  a problem of the program's own that the game works around.
//   Error    a problem of the program's own that loses something (progress, a window).
//
// The terminal (standard error) shows Notice and above; SetVerbose(true) (--verbose)
// shows everything. Lines keep their text exactly in the capture and in the file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Notice, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Notice(std::string_view text);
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
  // The lowest level the terminal shows (Notice by default).
  static void SetMinEchoLevel(LogLevel level);
  static void SetVerbose(bool on) { SetMinEchoLevel(on ? LogLevel::Info : LogLevel::Notice); }

  // From now on every line is also appended to the file at `path` (its folder is made
  // when missing). When the next line would take the file past maxBytes, the file is
  // moved to its previous-file name (replacing the one before) and a new one begins, so
  // the log never holds more than two caps on disk. False when the file cannot be opened.
  static constexpr size_t kDefaultFileCap = 1 << 20;
  static bool OpenFile(const std::string& path, size_t maxBytes = kDefaultFileCap);
  static void CloseFile();
  // "dir/log.txt" keeps its previous file as "dir/log.old.txt".
  static std::string PreviousFilePath(const std::string& path);
};

}  // namespace engine
