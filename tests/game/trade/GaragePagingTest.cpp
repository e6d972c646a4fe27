// Paging the garage's vehicle choice: the salon moves its panels, the trade keeps the
// paging buttons and the unlock row in step with the panel on show.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/progress/Keys.h"
#include "game/scenes/SceneTable.h"
#include "game/wash/Gameplay.h"
#include "support/SalonFixture.h"

namespace {

using namespace engine;

Button* ButtonOf(const char* name) {
  GameObject* g = GameObject::Find(name, true);
  return g ? g->GetComponent<Button>() : nullptr;
}

bool Active(GameObject* g) { return g && g->activeSelf(); }

TEST(GaragePaging, ButtonsAndUnlockRowFollowThePanelOnShow) {
  testsupport::StartGarageDay();
  RegisterGameScenes();
  // The second garage is open and the third is out of reach.
  Keys::garage2.Set(1);
  testsupport::StoreGarage(100);
  SceneManager::LoadSceneNow("Gameplay");
  Engine::RunFrames(2);
  Cars_controler_scritp* c = Cars_controler_scritp::ins;
  Gameplay* gp = Gameplay::Instance;
  ASSERT_TRUE(c && gp);
  Button* prev = ButtonOf("btnPreviousGarage");
  Button* next = ButtonOf("btnNextGarage");
  ASSERT_TRUE(prev && next);
  ASSERT_EQ(gp->count, 1);

  struct Step {
    Button* press;
    int shown;
    bool prevOn, nextOn, lockedRow;
  } steps[] = {
      {prev, 0, false, true, false},  // the first garage: no way further back, no unlock here
      {next, 1, true, true, true},    // the highest open garage: its unlock row, out of reach
      {next, 2, true, true, false},
  };
  for (const Step& s : steps) {
    s.press->onClick.Invoke();
    EXPECT_EQ(gp->count, s.shown);
    EXPECT_EQ(prev->interactable, s.prevOn) << s.shown;
    EXPECT_EQ(next->interactable, s.nextOn) << s.shown;
    EXPECT_EQ(Active(c->NextGarageUnlock_Unactive.get()), s.lockedRow) << s.shown;
    EXPECT_FALSE(Active(c->NextGrageUnlock_btn.get())) << s.shown;
  }
  // Past the last panel the strip stops, and so does its button.
  for (int i = 0; i < 12; ++i) next->onClick.Invoke();
  EXPECT_EQ(gp->count, 9);
  EXPECT_FALSE(next->interactable);
  EXPECT_TRUE(prev->interactable);
  Engine::Advance(0.5f);
  EXPECT_NEAR(gp->garage_panles[9]->transform()->localPosition().x, 0, 0.01f);
}

}  // namespace
