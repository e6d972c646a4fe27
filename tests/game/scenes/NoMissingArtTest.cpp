// Every scene of the game, loaded headless and played for a while: nothing it draws, and
// no picture any of its objects holds for later (a hidden popup, the road of the
// drive-out, a balloon's colours), may fall back to the renderer's magenta checker.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/input/ScreenRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/effects/BaloonEffect.h"
#include "game/scenes/SceneTable.h"
#include "support/PlayerDay.h"

using namespace engine;

namespace {

std::vector<std::string> AllScenes() {
  std::vector<std::string> names;
  for (const GameSceneInfo& s : GameSceneTable()) names.push_back(s.name);
  names.push_back("RewardBoxes");
  names.push_back("RewardStars");
  return names;
}

// Pictures held by the objects of the loaded scenes, shown or not.
void HeldPictures(std::set<std::string>& out) {
  auto add = [&out](const SpriteRef& s) {
    if (s && !s->path.empty()) out.insert(s->path);
  };
  GameObject::ForEach([&](GameObject* g) {
    for (auto* r : g->GetComponents<SpriteRenderer>()) add(r->sprite);
    for (auto* i : g->GetComponents<Image>()) add(i->sprite);
    for (auto* p : g->GetComponents<ParticleSystem>()) add(p->sprite);
    for (auto* b : g->GetComponents<BaloonEffect>())
      for (const SpriteRef& s : b->_baloonSprt) add(s);
    return true;
  });
}

class NoMissingArt : public ::testing::TestWithParam<std::string> {
 protected:
  // The scene as a player opens it: a fixed seed and day, no drawing device.
  static void OpenScene(const std::string& name) {
    Log::SetEcho(false);
    app::ConfigureEngine();
    testsupport::StartPlayerDay();
    SceneManager::LoadSceneNow(name);
  }
};

TEST_P(NoMissingArt, EveryPictureOfTheSceneLoads) {
  OpenScene(GetParam());

  std::set<std::string> pictures;
  HeldPictures(pictures);
  // Twelve seconds of play, every frame's draw list: openings, popups that drop in, the
  // splash handing over to the home.
  for (int frame = 0; frame < 12 * 60; ++frame) {
    Engine::RunFrames(1);
    // Particles record their count, not their picture: HeldPictures has those.
    for (const DrawCall& c : Renderer::DrawList())
      if ((c.kind == DrawKind::Sprite || c.kind == DrawKind::Image) && !c.detail.empty()) pictures.insert(c.detail);
    if (frame % 120 == 0) HeldPictures(pictures);
  }
  ASSERT_FALSE(pictures.empty());

  // Each picture through the very cache the renderer draws from.
  std::unique_ptr<SdlRenderBackend> shot = SdlRenderBackend::CreateOffscreen(64, 64);
  ASSERT_TRUE(shot);
  for (const std::string& p : pictures) {
    bool placeholder = false;
    shot->sprites().Get(p, 64, 64, &placeholder);
    EXPECT_FALSE(placeholder) << GetParam() << ": " << p << " draws as the missing-art checker";
  }
}

// A small finger needs a twelfth of the screen's height. On a 4:3 tablet the 16:9 frame is
// letterboxed to 0.533 of its size across a screen 768/1080 as high: a twelfth of that
// screen is 120 reference pixels.
TEST_P(NoMissingArt, EveryButtonOnScreenIsBigEnoughForASmallFinger) {
  OpenScene(GetParam());
  constexpr float kMin = 120;
  std::set<std::string> small;
  for (int frame = 0; frame < 12 * 60; frame += 30) {
    Engine::RunFrames(30);
    GameObject::ForEach([&](GameObject* g) {
      auto* b = g->GetComponent<Button>();
      if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return true;
      Rect r;
      if (!ScreenRectOf(g, r)) return true;
      if (r.width <= 1 || r.height <= 1) return true;  // squashed away, takes no taps
      if (r.width < kMin || r.height < kMin)
        small.insert(g->HierarchyPath() + " " + std::to_string(static_cast<int>(r.width)) + "x" +
                     std::to_string(static_cast<int>(r.height)));
      return true;
    }, false);
  }
  for (const std::string& s : small) ADD_FAILURE() << GetParam() << ": " << s;
}

INSTANTIATE_TEST_SUITE_P(Scenes, NoMissingArt, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
