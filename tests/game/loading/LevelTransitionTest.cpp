/*
 * Checks when the curtain hides a scene change, when it blocks input and when it opens again. Each
 * test starts in scene "A", makes one or more requests to the curtain and steps the engine clock
 * to moments around the expected change. The blocking layer belongs to whichever scene is active,
 * whereas the curtain outlives a load, so the fixture's pointer stays usable after "A" is gone.
 */
#include <gtest/gtest.h>

#include "LoadingTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/shell/Curtain.h"
#include "game/kit/SceneKit.h"
#include "game/shell/LevelTransition.h"

using namespace engine;

namespace {

// Each scene has a blocking layer (switched off) and its own curtain.
void CurtainScene(Scene&) {
  GameObject* canvas = scenekit::ScreenCanvas("Canvas");
  scenekit::BlockAllLayer(canvas, false);
  CreateCurtain();
}

// The layer is looked up on each call because a load replaces it. False can also mean that the
// scene has no such layer.
bool Blocking() {
  GameObject* b = GameObject::Find("BlockAll", true);
  return b && b->GetComponent<Graphic>()->raycastTarget;
}

class LevelTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A short load keeps the waits below governed by the curtain's own timing.
    SceneManager::asyncLoadSeconds = 0.2;
    for (const char* n : {"A", "B", "C", "MainScene"}) SceneManager::Register(n, -1, CurtainScene);
    SceneManager::LoadSceneNow("A");
    Engine::RunFrames(2);
    lt = LevelTransition::Instance();
    ASSERT_NE(lt, nullptr);
  }
  LevelTransition* lt = nullptr;
};

TEST_F(LevelTransitionTest, SecondHideWithinTheWaitIsIgnoredAndTheCurtainPersists) {
  lt->HideScene("B");
  EXPECT_TRUE(lt->bLoadScene);
  EXPECT_TRUE(Blocking()) << "input is blocked at once";
  Engine::Advance(1.0);
  // One second in, the load of "B" is still pending, so this request is dropped rather than
  // queued: two seconds later "B" is active, not "C".
  lt->HideScene("C");
  Engine::Advance(2.0);
  EXPECT_EQ(ActiveScene(), "B");
  EXPECT_FALSE(lt->bLoadScene);

  // The first curtain survived the load; the one "B" brought removed itself.
  Engine::RunFrames(2);
  EXPECT_EQ(LevelTransition::Instance(), lt);
  EXPECT_EQ(FindObjectsOfType<LevelTransition>(true).size(), 1u);

  // With the wait over, the next request goes through.
  lt->HideScene("C");
  Engine::Advance(3.0);
  EXPECT_EQ(ActiveScene(), "C");
  EXPECT_EQ(LevelTransition::Instance(), lt);
}

TEST_F(LevelTransitionTest, CurtainClosesForTheLoadAndOpensByItselfAfterwards) {
  Animator* anim = lt->gameObject()->GetComponent<Animator>();
  GameObject* left = lt->gameObject()->FindChild("Left");
  // Read before the request, as the reference for both later checks: more than 500 to the right
  // when closed, and exactly back here when open.
  const float openX = left->transform()->localPosition().x;
  lt->HideScene("B");
  Engine::Advance(1.5);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Close"));
  EXPECT_GT(left->transform()->localPosition().x, openX + 500) << "the left half covers the screen";
  Engine::Advance(4.0);
  EXPECT_EQ(ActiveScene(), "B");
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Open"));
  EXPECT_FLOAT_EQ(left->transform()->localPosition().x, openX);
}

TEST_F(LevelTransitionTest, HideAndShowOpensAgainAndUnblocks) {
  Animator* anim = lt->gameObject()->GetComponent<Animator>();
  lt->HideAndShowScene();
  EXPECT_TRUE(Blocking());
  // The checks fall at 1.0, 2.2 and 3.2 s: closed, opening but still blocking, then free. Input
  // comes back only after the opening has begun.
  Engine::Advance(1.0);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Close"));
  Engine::Advance(1.2);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Opening"));
  EXPECT_TRUE(Blocking());
  Engine::Advance(1.0);
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(ActiveScene(), "A");
}

TEST_F(LevelTransitionTest, HideAndShowDuringAPendingLoadKeepsTheLoad) {
  lt->HideScene("B");
  Engine::Advance(0.5);
  lt->HideAndShowScene();
  Engine::Advance(3.0);
  EXPECT_EQ(ActiveScene(), "B");
  EXPECT_FALSE(lt->bLoadScene);
}

TEST_F(LevelTransitionTest, ShowSceneUnblocksLaterOnTheHomeScene) {
  struct Case {
    const char* scene;
    double blockedAt, freeAt;
  };
  // The wait is one second on an ordinary scene and six on the home scene. Each row checks 0.1 s
  // before and 0.1 s after that moment.
  for (const Case& c : {Case{"A", 0.9, 1.1}, Case{"MainScene", 5.9, 6.1}}) {
    SCOPED_TRACE(c.scene);
    if (ActiveScene() != c.scene) {
      SceneManager::LoadSceneNow(c.scene);
      Engine::RunFrames(2);
    }
    LevelTransition* t = LevelTransition::Instance();
    t->ShowScene();
    EXPECT_TRUE(Blocking());
    Engine::Advance(c.blockedAt);
    EXPECT_TRUE(Blocking());
    Engine::Advance(c.freeAt - c.blockedAt);
    EXPECT_FALSE(Blocking());
  }
}

}  // namespace
