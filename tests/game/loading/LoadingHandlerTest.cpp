/*
 * Follows a loading screen from an empty bar to the next scene. The scene is built by
 * LoadingScreen from the settings in g_setup, and the fixture then fetches the handler so that
 * tests can watch its bar, captions and button. FillBar runs frames until the bar is full, and the
 * waits after it are measured from that moment. Besides the two ways into the target scene, the
 * tests cover a handler that must not load and a target that does not exist.
 */
#include <gtest/gtest.h>

#include "LoadingTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/kit/SceneKit.h"
#include "game/shell/LoadingHandeler_Ume.h"

using namespace engine;

namespace {

struct HandlerSetup {
  bool crossPromotion = false;
  SceneUnlocking mode = SceneUnlocking::FromSceneIndex;
};
// Global because a scene builder receives nothing but the scene. SetUp resets it, so a test must
// change it in its own body and before Open.
HandlerSetup g_setup;

// A loading screen: bar, percentage, captions, and the handler on a button.
void LoadingScreen(Scene&) {
  GameObject* canvas = scenekit::ScreenCanvas("Canvas");
  GameObject* bar = scenekit::UiObject("Bar", canvas, {0, 0}, {800, 60});
  auto* fill = scenekit::UiImage(bar, "ui/loading_bar_fill.svg");
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  auto* text = scenekit::UiText(scenekit::UiObject("Percent", canvas, {0, -80}, {300, 60}), "", 40, Color::white());
  GameObject* loadingCaption = scenekit::UiObject("Loading", canvas, {0, 100}, {300, 60});
  GameObject* tap = scenekit::UiObject("TapToContinue", canvas, {0, 100}, {300, 60}, false);

  // Created switched off and activated only at the end, so that all fields are filled in before
  // the handler comes alive.
  GameObject* handlerObj = scenekit::UiObject("Handler", canvas, {0, 0}, {1920, 1080}, false);
  handlerObj->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  handlerObj->AddComponent<Button>();
  auto* h = handlerObj->AddComponent<LoadingHandeler_Ume>();
  h->IsForCrossPromotion = g_setup.crossPromotion;
  h->sceneUnloking = g_setup.mode;
  // Index and name lead to the same scene, so a test can switch the mode and still expect
  // "Target".
  h->sceneIndex = 1;
  h->sceneName = "Target";
  h->slider = fill;
  h->sliderText = text;
  h->loadingObject = loadingCaption;
  h->TapToContinueObject = tap;
  handlerObj->SetActive(true);
}

class LoadingHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_setup = {};
    SceneManager::asyncLoadSeconds = 1.0;
    SceneManager::Register("Start", 0, LoadingScreen);
    SceneManager::Register("Target", 1, nullptr);
  }
  void Open() {
    SceneManager::LoadSceneNow("Start");
    handler = GameObject::Find("Handler")->GetComponent<LoadingHandeler_Ume>();
  }
  // Frames until the bar is full (bounded); returns the time it happened.
  double FillBar() {
    // At most 1200 frames, so a bar that never fills ends in a failed check and not in an endless
    // loop.
    for (int i = 0; i < 60 * 20 && handler->slider->fillAmount < 1; ++i) {
      std::string before = handler->sliderText->text;
      Engine::RunFrames(1);
      // The handler belongs to "Start"; once another scene is active, its text must not be read
      // any more.
      if (ActiveScene() != "Start") break;
      // The text starts out empty, and std::stoi throws on that. On "42%" it reads 42 and stops at
      // the sign, so the two numbers can be compared: the percentage may stand still but not fall.
      if (!before.empty()) {
        EXPECT_LE(std::stoi(before), std::stoi(handler->sliderText->text));
      }
    }
    return Time::unscaledTime;
  }
  LoadingHandeler_Ume* handler = nullptr;
};

TEST_F(LoadingHandlerTest, UntouchedHandlerFinishesThirteenSecondsAfterTheBarIsFull) {
  Open();
  EXPECT_FALSE(handler->loadingButton->interactable);
  FillBar();
  ASSERT_EQ(handler->slider->fillAmount, 1.0f) << "clamped, not past full";
  EXPECT_EQ(handler->sliderText->text, "100%");

  Engine::Advance(3.1);
  EXPECT_TRUE(handler->loadingButton->interactable);
  EXPECT_FALSE(GameObject::Find("Loading", true)->activeSelf());
  EXPECT_TRUE(GameObject::Find("TapToContinue", true)->activeSelf());

  // 3.1 + 9.7 = 12.8 s is still too early, and the next 0.4 s reaches 13.2 s, which puts the
  // change around 13 s.
  Engine::Advance(9.7);  // 12.8 s after full
  EXPECT_EQ(ActiveScene(), "Start");
  Engine::Advance(0.4);
  EXPECT_EQ(ActiveScene(), "Target");
}

TEST_F(LoadingHandlerTest, PressingTheReadyButtonLoadsAtOnce) {
  g_setup.mode = SceneUnlocking::FromSceneString;
  Open();
  FillBar();
  Engine::Advance(3.1);
  handler->loadingButton->onClick.Invoke();
  Engine::RunFrames(1);
  EXPECT_EQ(ActiveScene(), "Target");
}

TEST_F(LoadingHandlerTest, CrossPromotionHandlerLoadsNothing) {
  g_setup.crossPromotion = true;
  Open();
  Engine::Advance(20);
  EXPECT_EQ(ActiveScene(), "Start");
  // A null here shows that no load was even begun, which the scene name alone could not tell.
  EXPECT_EQ(handler->sceneToLoad, nullptr);
}

TEST_F(LoadingHandlerTest, UnknownTargetStopsWithAWarning) {
  g_setup.mode = SceneUnlocking::FromSceneString;
  // Registers "Start" again with a builder that changes the target. The name is replaced after
  // LoadingScreen has switched the handler on, so the test relies on the handler reading it later
  // than that.
  SceneManager::Register("Start", 0, [](Scene& s) {
    LoadingScreen(s);
    GameObject::Find("Handler")->GetComponent<LoadingHandeler_Ume>()->sceneName = "Nowhere";
  });
  Open();
  Engine::Advance(20);
  EXPECT_EQ(ActiveScene(), "Start");
  EXPECT_TRUE(Log::Contains("not available"));
}

}  // namespace
