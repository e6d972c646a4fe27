#pragma once
// The selection scene as the game builds it, with the scenes it leads to standing in as
// empty ones, and taps and drags fed through the input layer like a finger.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ItemsSlider.h"
#include "game/garage/SelectCar.h"
#include "game/garage/Shop.h"
#include "game/scenes/SceneBuilders.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"

namespace selectiontest {

using namespace engine;

class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Register("MainScene", 1, nullptr);
    SceneManager::Register("SelectCar", 2, BuildSelectCarScene);
    SceneManager::Register("Gameplay", 3, nullptr);
  }
  // Opens the selection and lets its first second (input blocked) pass.
  void Open(bool settle = true) {
    Log::Clear();
    SceneManager::LoadSceneNow("SelectCar");
    Engine::RunFrames(1);
    slider = FindObjectOfType<ItemsSlider>();
    ASSERT_NE(slider, nullptr);
    if (settle) Engine::Advance(1.1);
  }
  static void SetStars(int stars) { Keys::Data1.Set(GameData::EncodeStars(stars)); }
  static int StoredStars() {
    int s = -1;
    GameData::DecodeStars(Keys::Data1.Get(), &s);
    return s;
  }
  static std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
  static GameObject* Obj(const std::string& path) { return GameObject::Find(path, true); }
  static bool Active(const std::string& path) {
    GameObject* g = Obj(path);
    return g && g->activeInHierarchy();
  }
  static std::string TextOf(GameObject* g) {
    auto* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  static bool ImageOn(GameObject* g) {
    auto* img = g ? g->GetComponent<Image>() : nullptr;
    return img && img->enabled();
  }
  static bool Blocking() {
    GameObject* b = Obj("Canvas/BlockAll");
    auto* g = b ? b->GetComponent<Graphic>() : nullptr;
    return g && g->raycastTarget;
  }
  // Screen centre of an object, in reference pixels.
  static Vec2 Centre(const std::string& path) {
    Rect r;
    GameObject* g = Obj(path);
    EXPECT_TRUE(g && Canvas::ScreenRectOf(g, r)) << path;
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  static void TapAt(Vec2 p) {
    Input::FeedPointerDown(p);
    Engine::RunFrames(1);
    Input::FeedPointerUp(p);
    Engine::RunFrames(1);
  }
  static void Tap(const std::string& path) { TapAt(Centre(path)); }
  // The centre vehicle (the middle of the screen, a little above).
  static void TapCentreVehicle() { TapAt({960, 560}); }
  // Press, move to `to` in `steps` frames, release.
  static void Drag(Vec2 from, Vec2 to, int steps) {
    Input::FeedPointerDown(from);
    Engine::RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Engine::RunFrames(1);
    }
    Input::FeedPointerUp(to);
    Engine::RunFrames(1);
  }
  static void Back() {
    Input::FeedKeyPress(KeyCode::Escape);
    Engine::RunFrames(1);
  }
  GameObject* Panel(int i) const { return slider->ItemPanels[static_cast<size_t>(i)].get(); }
  float CentreX() const { return Panel(1)->transform()->position().x; }

  ItemsSlider* slider = nullptr;
};

}  // namespace selectiontest
