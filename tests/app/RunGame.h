// Running the real program from a test: its exit code and what it printed, and a fresh
// folder per test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace rungame {

struct RunResult {
  int code;  // the exit code; -1 when the program died of a signal
  std::string output;
};

// An empty folder named after the running test.
inline std::filesystem::path TempDir(const std::string& prefix) {
  std::filesystem::path d = std::filesystem::temp_directory_path() /
                            (prefix + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

// `streams` is what the shell keeps: "2>&1" for both, "2>/dev/null" for standard output.
inline RunResult RunGame(const std::string& args, const char* streams = "2>&1") {
  const std::string cmd = std::string("'") + BW_BINARY + "' " + args + " " + streams;
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace rungame
