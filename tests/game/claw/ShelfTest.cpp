// The toy shelf and the coin bar as the claw scenes and the shop build them: toys put
// on and traded off the shelf, what a trade pays, damaged stored counts, and the button
// lock behind the shelf.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics3D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/ShelfBuilder.h"
#include "game/minigames/ShelveManager.h"
#include "game/progress/Keys.h"

namespace {
using namespace engine;

class Shelf : public ::testing::Test {
 protected:
  void Open() {
    SceneManager::Register("ShelfTest", -1, [](Scene&) {
      BuildCoinBar({-4.8f, 4.6f, 0});
      ShelfParts s = BuildShelf({2}, {-8.3f, -3.9f, 0});
      GameObject* a = clawkit::WorldButton("ButtonA", nullptr, "claw/close.svg", {150, 150}, {0, -3, 0}, "UI", 10, {});
      GameObject* b = clawkit::WorldButton("ButtonB", nullptr, "claw/close.svg", {150, 150}, {2, -3, 0}, "UI", 10, {});
      b->GetComponent<BoxCollider>()->SetEnabled(false);  // already off before any lock
      s.manager->_DisableBtn = {a, b};
    });
    SceneManager::LoadSceneNow("ShelfTest");
    Engine::RunFrames(2);
    shelf = ShelveManager::Instance.get();
    ASSERT_NE(shelf, nullptr);
  }
  static float AlphaOf(int n) {
    return ShelveManager::Instance->_ShelveBunny[n - 1]->GetChild(0)->GetComponent<SpriteRenderer>()->color.a;
  }
  static bool BoxOn(const char* name) { return GameObject::Find(name, true)->GetComponent<BoxCollider>()->enabled(); }
  ShelveManager* shelf = nullptr;
};

TEST_F(Shelf, ToysGoOnAndTradeOffForFiveCoinsEach) {
  Keys::Coins.Set(7);
  Open();
  EXPECT_EQ(shelf->_ShelveBunny.size(), 10u);
  EXPECT_EQ(shelf->_ShelveBunny[2]->name, ShelfSlotName(2, 3));
  EXPECT_EQ(Keys::ShelfSlot(ShelfSlotName(2, 3)).Get(-1), 0);  // written at start
  EXPECT_FLOAT_EQ(AlphaOf(3), 0.5f);

  shelf->AddBunnyToShelve(3);
  shelf->AddBunnyToShelve(3);
  EXPECT_EQ(shelf->CountOf(3), 2);
  EXPECT_FLOAT_EQ(AlphaOf(3), 1.0f);  // shown again at full colour

  shelf->GetBunnyFromShelve(3);
  Engine::Advance(2.0);
  EXPECT_EQ(shelf->CountOf(3), 1);
  EXPECT_EQ(Keys::Coins.Get(), 12);
  EXPECT_EQ(CoinHandler::Instance->visitWinnings(), 5);

  shelf->GetBunnyFromShelve(3);
  shelf->GetBunnyFromShelve(3);  // empty now: nothing happens
  Engine::Advance(2.0);
  EXPECT_EQ(shelf->CountOf(3), 0);
  EXPECT_EQ(Keys::Coins.Get(), 17);
  EXPECT_FLOAT_EQ(AlphaOf(3), 0.5f);
  // Saved as it happens: a crash now loses nothing.
  PlayerPrefs::Save();
  EXPECT_EQ(Keys::ShelfSlot(ShelfSlotName(2, 3)).Get(), 0);
}

TEST_F(Shelf, DamagedCountsAndSlotsOutsideTheShelfPayNothing) {
  Keys::Coins.Set(10);
  Keys::ShelfSlot(ShelfSlotName(2, 1)).Set(-4);
  PlayerPrefs::SetString(ShelfSlotName(2, 2), "lots");
  Open();
  for (int n : {1, 2, 0, 11, -3}) shelf->GetBunnyFromShelve(n);
  Engine::Advance(2.0);
  EXPECT_EQ(Keys::Coins.Get(), 10);
  EXPECT_EQ(shelf->CountOf(1), 0);
  shelf->AddBunnyToShelve(1);  // a damaged count starts again from nothing
  EXPECT_EQ(shelf->CountOf(1), 1);
  shelf->AddBunnyToShelve(42);
  Keys::ShelfSlot(ShelfSlotName(2, 5)).Set(2147483647);
  shelf->AddBunnyToShelve(5);
  EXPECT_EQ(shelf->CountOf(5), 2147483647);
}

TEST_F(Shelf, LocksNestAndTheLastReleaseRestoresTheButtons) {
  Open();
  shelf->OpenShop();
  EXPECT_FALSE(BoxOn("ButtonA"));
  EXPECT_EQ(Keys::StartToturial.Get(), 1);
  shelf->DisableBtn();  // a second lock on top
  shelf->EnableBtn();
  EXPECT_FALSE(BoxOn("ButtonA"));  // one lock still held
  shelf->CloseShop();
  Engine::Advance(0.6);
  EXPECT_TRUE(BoxOn("ButtonA"));
  EXPECT_FALSE(BoxOn("ButtonB"));  // off before the lock, off after it
  EXPECT_FALSE(GameObject::Find("ShelfPopUp", true)->activeSelf());
  // Closing twice, or with nothing locked, leaves everything as it was.
  shelf->CloseShop();
  shelf->EnableBtn();
  Engine::Advance(0.6);
  EXPECT_TRUE(BoxOn("ButtonA"));
  EXPECT_FALSE(BoxOn("ButtonB"));
}

}  // namespace
