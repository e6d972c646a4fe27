/*
 * Checks which log lines reach the terminal and the log file, and how the file stays within its
 * size cap. Echo, verbosity and the open file are static state shared by the whole process, so the
 * tests switch the settings back and the fixture closes the file. The file tests write through the
 * Log calls, close, then read the current and previous files from disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> ReadLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

struct LogFileTest : ::testing::Test {
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's directories.
    dir = fs::temp_directory_path() / ("bw-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    path = dir / "sub" / "log.txt";
  }
  void TearDown() override {
    // A failed ASSERT leaves the test early, perhaps with the file still open, so it is closed
    // here before its directory goes.
    Log::CloseFile();
    fs::remove_all(dir);
  }
  fs::path dir, path;
};
}  // namespace

TEST(LogTest, TerminalShowsNoticesAndProblemsUnlessVerbose) {
  Log::SetEcho(true);
  Log::Clear();
  auto terminal = [] {
    ::testing::internal::CaptureStderr();
    Log::Info("this is the place");
    Log::Notice("First frame after 9 ms");
    Log::Warning("Render: cannot render text");
    Log::Error("Progress cannot be saved");
    return ::testing::internal::GetCapturedStderr();
  };
  std::string quiet = terminal();
  EXPECT_EQ(quiet, "First frame after 9 ms\n[warning] Render: cannot render text\n[error] Progress cannot be saved\n");
  Log::SetVerbose(true);
  std::string verbose = terminal();
  Log::SetVerbose(false);
  EXPECT_EQ(verbose, "[info] this is the place\n" + quiet);
  // The capture holds everything either way, texts as written.
  EXPECT_EQ(Log::Count("this is the place"), 2);
  // Two passes of four calls, counting the Info line that the quiet pass kept off the terminal.
  EXPECT_EQ(Log::Captured().size(), 8u);
}

TEST_F(LogFileTest, FileGetsEveryLineAndRotatesAtItsCap) {
  Log::SetEcho(false);
  constexpr size_t kCap = 4096;
  ASSERT_TRUE(Log::OpenFile(path.string(), kCap));
  const int n = 1000;  // about 20 KiB of lines: several rotations
  for (int i = 0; i < n; ++i) Log::Info("line " + std::to_string(i));
  Log::CloseFile();
  Log::SetEcho(true);

  const fs::path old = Log::PreviousFilePath(path.string());
  EXPECT_EQ(old, dir / "sub" / "log.old.txt");
  EXPECT_LE(fs::file_size(path), kCap);
  EXPECT_LE(fs::file_size(old), kCap);
  EXPECT_GT(fs::file_size(old), kCap - 32);  // a rotation happens only when the next line does not fit
  // The two files hold the newest lines, in order and without a gap, ending with the last.
  std::vector<std::string> lines = ReadLines(old);
  for (auto& l : ReadLines(path)) lines.push_back(l);
  ASSERT_FALSE(lines.empty());
  // If 400 lines survived out of 1000, the oldest would be number 600; the loop below checks the
  // numbering from there.
  const int first = n - static_cast<int>(lines.size());
  EXPECT_GT(first, 0);
  for (size_t k = 0; k < lines.size(); ++k) ASSERT_EQ(lines[k], "[info] line " + std::to_string(first + k));
}

TEST_F(LogFileTest, ReopeningAppendsAndCountsWhatIsThere) {
  Log::SetEcho(false);
  constexpr size_t kCap = 200;
  ASSERT_TRUE(Log::OpenFile(path.string(), kCap));
  Log::Warning("first run");
  Log::CloseFile();
  ASSERT_TRUE(Log::OpenFile(path.string(), kCap));
  Log::Info("second run");
  Log::Info(std::string(500, 'x'));  // longer than the whole cap: clipped, the file still fits
  Log::CloseFile();
  Log::Info("not written: the file is closed");
  Log::SetEcho(true);

  // The short lines take 20 and 18 bytes. The clipped line does not fit behind them, so both move
  // to the previous file together.
  EXPECT_EQ(ReadLines(Log::PreviousFilePath(path.string())),
            (std::vector<std::string>{"[warning] first run", "[info] second run"}));
  auto current = ReadLines(path);
  ASSERT_EQ(current.size(), 1u);
  EXPECT_EQ(fs::file_size(path), kCap);
  EXPECT_EQ(current[0].rfind("[info] xxx", 0), 0u);
  // Nothing where the folder cannot be made.
  EXPECT_FALSE(Log::OpenFile((path / "inside-a-file" / "log.txt").string()));
}
