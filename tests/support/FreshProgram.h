#pragma once
// Every test starts like a fresh run of the program.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace testsupport {

class FreshProgram : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::ProgramStart(); }
  void OnTestEnd(const ::testing::TestInfo&) override { engine::ProgramEnd(); }
};

inline int RunAllTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram);
  return RUN_ALL_TESTS();
}

}  // namespace testsupport
