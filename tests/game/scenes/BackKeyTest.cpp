// The back key on every scene of the game's table (a scene added later is covered too):
// where the screen has its own home or back button that a finger could press, back ends
// where that button ends; where it has none (or a popup holds it), back still answers,
// unless the screen moves on by itself. Each run starts the program afresh on the same
// seed, day and progress, so two runs differ only by what was pressed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics3D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ToolkitButton.h"
#include "game/scenes/SceneTable.h"
#include "game/progress/Keys.h"

using namespace engine;

namespace {

// The names the game gives a screen's own way home or back.
constexpr const char* kOwnWayBack[] = {"btnHome", "btnBack", "buket-back"};
constexpr double kSettle = 3.0, kAfter = 4.0;

enum class Press { Nothing, BackKey, OwnButton };

struct Outcome {
  std::string scene;
  std::string shown;  // every active object of the scene, by name
  bool pressedOwn = false;
  bool movesOn = false;  // left alone, the screen went on to another within ten more seconds
};

std::string Shown() {
  std::string out;
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    if (!g->activeInHierarchy()) return;
    out += g->name + "/" + std::to_string(g->transform()->localScale().x > 0.5f) + ";";
    for (const auto& c : g->children()) walk(c.get());
  };
  for (GameObject* r : SceneManager::GetActiveScene()->GetRootGameObjects()) walk(r);
  return out;
}

// The screen's own home or back button, pressed as a finger would; false when there is
// none a finger could press now.
bool PressOwnButton() {
  for (const char* name : kOwnWayBack) {
    GameObject* g = GameObject::Find(name, true);
    if (!g || !g->activeInHierarchy()) continue;
    if (auto* b = g->GetComponent<Button>(); b && b->enabled() && b->IsInteractable()) {
      b->onClick.Invoke();
      return true;
    }
    if (auto* t = g->GetComponent<ToolkitButton>(); t && t->enabled()) {
      if (auto* box = g->GetComponent<BoxCollider>(); box && !box->enabled()) continue;
      t->OnClick.Invoke();
      return true;
    }
  }
  return false;
}

Outcome Play(const std::string& scene, Press press) {
  ProgramStart();
  Random::InitState(7);
  WallClock::SetFixed(1'798'106'400);  // 2026-12-24, noon
  WallClock::FollowGameTime(true);
  Keys::privacy.Set(1);
  Keys::StartToturial.Set(1);  // not a first claw visit: its way back is open
  RegisterGameScenes();
  SceneManager::LoadSceneNow(scene);
  Engine::Advance(kSettle);
  Outcome o;
  if (SceneManager::GetActiveScene()->name() != scene) {
    o.scene = SceneManager::GetActiveScene()->name();
    o.movesOn = true;
    return o;
  }
  if (press == Press::BackKey) Input::FeedKeyPress(KeyCode::Escape);
  if (press == Press::OwnButton) o.pressedOwn = PressOwnButton();
  Engine::Advance(kAfter);
  o.scene = SceneManager::GetActiveScene()->name();
  o.shown = Shown();
  if (press == Press::Nothing) {
    Engine::Advance(10);
    o.movesOn = SceneManager::GetActiveScene()->name() != scene;
  }
  return o;
}

class BackKey : public ::testing::TestWithParam<std::string> {};

TEST_P(BackKey, DoesWhatTheScreensOwnWayBackDoesOrClosesWhatIsOpen) {
  const std::string scene = GetParam();
  const Outcome left = Play(scene, Press::Nothing);
  if (left.movesOn) GTEST_SKIP() << scene << " moves on by itself";
  const Outcome back = Play(scene, Press::BackKey);
  const Outcome own = Play(scene, Press::OwnButton);
  if (own.pressedOwn) {
    EXPECT_EQ(back.scene, own.scene) << "back on " << scene << " ends where its home or back button ends";
  }
  EXPECT_TRUE(back.scene != left.scene || back.shown != left.shown) << "back does nothing on " << scene;
}

std::vector<std::string> TableScenes() {
  std::vector<std::string> names;
  for (const GameSceneInfo& s : GameSceneTable()) names.push_back(s.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, BackKey, ::testing::ValuesIn(TableScenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
