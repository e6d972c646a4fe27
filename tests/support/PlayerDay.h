#pragma once
// The game as a player finds it on a test's day: the same seed and the same morning every
// time, no drawing device, and every scene of the program registered. A test that opens
// scenes the way the program does starts from here.
#include "app/App.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace testsupport {

inline void StartPlayerDay() {
  engine::Random::InitState(7);
  double now = 0;
  engine::WallClock::Parse("2026-12-24T10:00:00", &now);
  engine::WallClock::SetFixed(now);
  engine::WallClock::FollowGameTime(true);
  engine::Renderer::InitNull();
  app::RegisterScenes();
}

}  // namespace testsupport
