#pragma once
// The real home scene, loaded at a set date and time, with the platform's way out
// (opening a web page, quitting) recorded instead of done.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformFakes.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/scenes/SceneTable.h"
#include "engine/ui/Button.h"

namespace hometest {

inline double At(const std::string& localTime) {
  double t = 0;
  engine::WallClock::Parse(localTime, &t);
  return t;
}

inline void SetDate(const std::string& localTime) {
  engine::WallClock::SetFixed(At(localTime));
  engine::WallClock::FollowGameTime(true);
}

inline std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

struct Home {
  engine::RecordingUrlOpener& urls = engine::Platform::Use<engine::RecordingUrlOpener>();
  engine::RecordingQuit& quits = engine::Platform::Use<engine::RecordingQuit>();

  explicit Home(const std::string& date = "2026-12-24T10:00:00") {
    SetDate(date);
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow("MainScene");
    engine::Engine::RunFrames(1);
  }
  static engine::GameObject* Get(const std::string& path) { return engine::GameObject::Find(path, true); }
  static bool Active(const std::string& path) {
    engine::GameObject* g = Get(path);
    return g && g->activeInHierarchy();
  }
  // A press on a button as a finger gives it: its click listeners.
  static void Press(const std::string& path) {
    engine::GameObject* g = Get(path);
    ASSERT_NE(g, nullptr) << path;
    auto* b = g->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    if (b->IsInteractable()) b->onClick.Invoke();
  }
  static void Back() {
    engine::Input::FeedKeyPress(engine::KeyCode::Escape);
    engine::Engine::RunFrames(1);
  }
  // The gift panel is up and the first visit's input block has lifted.
  static void PastFirstVisit() { engine::Engine::Advance(1.8); }
};

}  // namespace hometest
