#pragma once
// Shared helpers for the start-up and loading tests.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

inline std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

inline int ErrorLines() {
  int n = 0;
  for (const auto& l : engine::Log::Captured())
    if (l.level == engine::LogLevel::Error) ++n;
  return n;
}
