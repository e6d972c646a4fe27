#pragma once
// A path in the temporary folder that belongs to this test run alone: several test runs
// share the machine's folder, and a fixed name would have them read each other's files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path OwnTempPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

}  // namespace testsupport
