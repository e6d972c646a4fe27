/*
 * Runs the game's own scenes from program start to the wash. The splash tests cover the start
 * counter, the logo's timeline and the tap that skips it; the table test loads every listed scene
 * and looks for its camera, canvas and art files; the last two cover the loading scene's show and
 * its hand-over. There is no fixture, so each test registers the scenes itself before loading one.
 * Waits within a test add up, so changing one shifts every later check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "LoadingTestSupport.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/scenes/SceneTable.h"
#include "game/shell/DownArrowEffect.h"
#include "game/shell/FillUpFast.h"
#include "game/shell/Loading.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SplashScene.h"

using namespace engine;

namespace {

TEST(SplashSceneTest, CountsAppStarts) {
  struct Case {
    int stored;  // -1: key absent
    int expected;
  };
  // A missing key counts as zero starts and gives 1, and 4 gives 5. INT_MAX must stay as it is,
  // since adding 1 would overflow a signed int.
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{4, 5}, Case{INT_MAX, INT_MAX}}) {  // a full counter stays full
    SCOPED_TRACE(c.stored);
    ProgramStart();
    if (c.stored >= 0) PlayerPrefs::SetInt("appStartedNumber", c.stored);
    // Set to something other than 0 so that the check at the end proves the splash resets it.
    SoundManager::LoadingHandler = 1;
    RegisterGameScenes();
    SceneManager::LoadSceneNow("SplashScene");
    Engine::RunFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), c.expected);
    ASSERT_NE(SplashScene::instance, nullptr);
    EXPECT_EQ(SplashScene::instance->appStartedNumber, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 1);
    EXPECT_EQ(SoundManager::LoadingHandler, 0);
  }
}

TEST(SplashSceneTest, LogoAssemblesAndHandsOverToTheHomeScene) {
  RegisterGameScenes();
  SceneManager::LoadSceneNow("SplashScene");
  // The second argument lets Find return objects that are switched off, so a piece can be read
  // before it is shown.
  auto pos = [](const char* n) { return GameObject::Find(n, true)->transform()->position(); };

  // The checks fall at 2.1, 4.1, 6.7 and 7.3 s after the scene is loaded.
  Engine::Advance(2.1);
  EXPECT_NEAR(pos("Pink-Arrow").x, -1.55f, 1e-3);
  EXPECT_NEAR(pos("Blue-Arrow").y, -0.016f, 1e-3);
  EXPECT_TRUE(GameObject::Find("Pink-Angular-Line")->GetComponent<Image>()->enabled());

  Engine::Advance(2.0);  // the lines have settled and filled, the bars are stretching
  EXPECT_NEAR(pos("Blue-Angular-Line").x, 1.2f, 1e-3);
  for (const char* n : {"Pink-Angular-Line", "Blue-Angular-Line"}) {
    GameObject* line = GameObject::Find(n);
    EXPECT_TRUE(line->GetComponent<FillUpFast>()->enabled());
    EXPECT_EQ(line->GetComponent<Image>()->fillAmount, 1.0f);
  }

  Engine::Advance(2.6);  // the name has grown in and begins to breathe
  // Found without the inactive flag, so a result also means that the face has been switched on.
  GameObject* face = GameObject::Find("FacialParent");
  ASSERT_NE(face, nullptr) << "the face is shown";
  EXPECT_NEAR(face->transform()->position().y, -1.0f, 1e-3);
  EXPECT_NE(GameObject::Find("Open-Eye")->GetComponent<DownArrowEffect>(), nullptr);
  EXPECT_FLOAT_EQ(GameObject::Find("Kids")->transform()->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(GameObject::Find("Pink-Straight-Line")->transform()->localScale().y, 1.0f);
  EXPECT_LT(GameObject::Find("NameParent")->transform()->localScale().x, 1.0f) << "the name breathes";
  EXPECT_EQ(ActiveScene(), "SplashScene");

  // Once the logo has played, not later.
  Engine::Advance(0.6);
  EXPECT_EQ(ActiveScene(), "MainScene");
  EXPECT_EQ(SceneManager::NameOfBuildIndex(1), "MainScene");
}

TEST(SplashSceneTest, ATapSkipsToTheHomeAtOnceAndOnlyOnce) {
  RegisterGameScenes();
  // All three moments lie before the splash would leave by itself, which the test above places
  // between 6.7 and 7.3 s.
  for (double at : {0.0, 0.4, 5.0}) {
    SCOPED_TRACE(at);
    SceneManager::LoadSceneNow("SplashScene");
    Engine::RunFrames(1);
    Engine::Advance(at);
    EXPECT_EQ(ActiveScene(), "SplashScene");
    // The press alone triggers the skip: the home scene is active while the pointer is still down.
    Input::FeedPointerDown({960, 540});
    Engine::RunFrames(2);
    EXPECT_EQ(ActiveScene(), "MainScene");
    Input::FeedPointerUp({960, 540});
    Engine::RunFrames(2);
    // The lifted finger lands on the home and presses nothing there.
    EXPECT_EQ(ActiveScene(), "MainScene");
    Engine::Advance(9.0);  // the splash's own hand-over never fires a second time
    EXPECT_EQ(ActiveScene(), "MainScene");
  }
}

// Every sprite and image of the scene names an SVG that exists.
void ExpectArtExists(const std::string& scene) {
  GameObject::ForEach([&](GameObject* g) {
    std::string path;
    if (auto* sr = g->GetComponent<SpriteRenderer>(); sr && sr->sprite) path = sr->sprite->path;
    if (auto* img = g->GetComponent<Image>(); img && img->sprite) path = img->sprite->path;
    // Objects without a sprite, or with one that has no path, have no file to look for.
    if (!path.empty()) {
      EXPECT_TRUE(std::filesystem::exists(engine::AssetPath(path))) << scene << ": " << path;
    }
    return true;
  });
}

TEST(SceneTableTest, EveryTableSceneLoadsWithCameraCanvasAndArt) {
  SceneManager::ResetRegistry();  // registrations outlive a program start
  RegisterGameScenes();
  for (const GameSceneInfo& s : GameSceneTable()) {
    SCOPED_TRACE(s.name);
    // If two scenes shared a position, the lookup could return only one of their names and the
    // other scene would fail here.
    EXPECT_EQ(SceneManager::NameOfBuildIndex(s.buildIndex), s.name) << "build positions are unique";
    // Cleared for each scene, so that the errors counted below come from this one.
    Log::Clear();
    SceneManager::LoadSceneNow(s.name);
    Engine::RunFrames(3);
    EXPECT_EQ(ActiveScene(), s.name);
    EXPECT_EQ(ErrorLines(), 0);
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_FALSE(FindObjectsOfType<Canvas>().empty());
    EXPECT_TRUE(s.build) << "every scene of the table is a finished screen, not a stand-in";
    ExpectArtExists(s.name);
  }
  for (int i : {0, 1, 2}) EXPECT_FALSE(SceneManager::NameOfBuildIndex(i).empty()) << i;
}

TEST(LoadingTest, EngineRevsAndWheelsSpeedUpOnSchedule) {
  RegisterGameScenes();
  SceneManager::LoadSceneNow("GameplayLoading");
  Loading* l = FindObjectOfType<Loading>();
  ASSERT_NE(l, nullptr);
  l->SceneLoadTime = 0.5f;  // Start has not run yet
  // Left on, it would open the wash after about 1.5 s, as the next test shows, long before the
  // last step at 6.3 s.
  GameObject::Find("LoadingScript")->SetActive(false);  // stay here, this is about the show
  Engine::RunFrames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("ClickSound"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
  struct Step {
    double at;
    float pitch, multiple;
  };
  double now = 0;
  for (Step s : {Step{0.4, 1.0f, 200}, Step{0.6, 1.3f, 500}, Step{1.6, 1.5f, 500}, Step{3.3, 2.0f, 500},
                 Step{6.3, 2.5f, 700}}) {
    // The times in the table count from the start, while Advance takes a difference: 0.4, then
    // 0.2, 1.0, 1.7 and 3.0 s. The first two rows lie on either side of the 0.5 s set above, where
    // the first change comes.
    Engine::Advance(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_FLOAT_EQ(l->enginesound->pitch, s.pitch);
    for (auto& w : l->z) EXPECT_FLOAT_EQ(w->multiple, s.multiple);
  }
}

TEST(LoadingTest, LoadingSceneOpensTheWashASecondAfterItStarts) {
  RegisterGameScenes();
  SceneManager::asyncLoadSeconds = 0.5;
  SceneManager::LoadSceneNow("GameplayLoading");
  // One second of waiting plus the 0.5 s load makes 1.5 s; the checks at 1.4 and 1.7 s lie on
  // either side.
  Engine::Advance(1.4);
  EXPECT_EQ(ActiveScene(), "GameplayLoading");
  Engine::Advance(0.3);
  EXPECT_EQ(ActiveScene(), "Gameplay");
}

}  // namespace
