// The popup manager, its panels and the back-key stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/MascotBuilder.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"

using namespace engine;

namespace {

using Stack = std::vector<std::string>;

// A scene with a "Canvas" holding the manager, a blocking layer and two popups.
struct PopUpScene {
  MenuManager* mm = nullptr;
  GameObject* settings = nullptr;
  GameObject* message = nullptr;
  Graphic* block = nullptr;

  explicit PopUpScene(const char* sceneName = "Room") {
    // The builder captures this, so the struct must stay alive and in place for as long as its
    // scene may be loaded. Loading the scene runs Build, which fills the four pointers above. The
    // two frames that follow let the new objects start before a test touches them.
    SceneManager::Register(sceneName, -1, [this](Scene&) { Build(); });
    SceneManager::LoadSceneNow(sceneName);
    Engine::RunFrames(2);
  }
  // Builds a closed panel in the shape the manager expects: the panel itself, with an
  // "AnimationHolder" child that the animation scales. The value returned, holder->parent(), is
  // the panel and not the holder.
  static GameObject* Panel(const char* name, GameObject* popups, bool withAnimation = true) {
    GameObject* p = scenekit::UiObject(name, popups, {0, 0}, {100, 100}, false);
    GameObject* holder = scenekit::UiObject("AnimationHolder", p, {0, 0}, {800, 600});
    // Without an animator no animation event can report that the panel has opened or closed, which
    // is the situation the fallback test needs.
    if (withAnimation) p->AddComponent<Animator>()->runtimeAnimatorController = Menu::PopUpController();
    p->AddComponent<Menu>();
    return holder->parent();
  }
  void Build() {
    EscapeButtonManager::CreateInScene();
    GameObject* canvas = scenekit::ScreenCanvas("Canvas");
    mm = canvas->AddComponent<MenuManager>();
    GameObject* popups = scenekit::UiObject("PopUps", canvas, {0, 0}, {1920, 1080});
    settings = Panel("PopUpSettings", popups);
    message = Panel("PopUpMessage", popups);
    // The object names matter here: MessagePopUpSetsItsTexts reads the labels back through the
    // paths Body/HeaderHolder/TextHeader and Body/ContentHolder/TextBG/TextMessage.
    GameObject* body = scenekit::UiObject("Body", message->FindChild("AnimationHolder"), {0, 0}, {10, 10});
    scenekit::UiText(scenekit::UiObject("TextHeader", scenekit::UiObject("HeaderHolder", body, {}, {}), {}, {}), "", 40,
                     Color::white());
    GameObject* bg = scenekit::UiObject("TextBG", scenekit::UiObject("ContentHolder", body, {}, {}), {}, {});
    scenekit::UiText(scenekit::UiObject("TextMessage", bg, {}, {}), "", 40, Color::white());
    block = scenekit::BlockAllLayer(canvas, false)->GetComponent<Graphic>();
  }
  // Feeding the key changes nothing by itself; the frame that follows is what lets the back-key
  // manager see it.
  void Back() {
    Input::FeedKeyPress(KeyCode::Escape);
    Engine::RunFrames(1);
  }
};

TEST(PopUpMenuTest, OpenBlocksUntilTheAnimationEndsAndCloseSwitchesThePanelOff) {
  PopUpScene s;
  s.mm->ShowPopUpMenu(s.settings);
  EXPECT_TRUE(s.settings->activeSelf());
  EXPECT_EQ(MenuManager::activeMenu, "PopUpSettings");
  EXPECT_TRUE(s.block->raycastTarget);
  // An entry is the name of the function to call, a "*" and the name of the panel to pass to it.
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, (Stack{"ClosePopUpMenuEsc*PopUpSettings"}));
  // The extra 0.05 seconds carries the clock past the end of the animation, so the check doesn't
  // hang on the very last frame.
  Engine::Advance(Menu::kOpenSeconds + 0.05);
  EXPECT_FALSE(s.block->raycastTarget) << "MenuOpened lifted the block";
  EXPECT_FLOAT_EQ(s.settings->FindChild("AnimationHolder")->transform()->localScale().x, 1.0f);

  s.mm->ClosePopUpMenu(s.settings);
  // The bookkeeping is undone at once, while the panel stays on and the block stays up until the
  // closing animation has run. Switching the panel off here would cut that animation short.
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
  EXPECT_TRUE(s.block->raycastTarget);
  Engine::Advance(Menu::kCloseSeconds + 0.05);
  EXPECT_FALSE(s.settings->activeSelf());
  EXPECT_FALSE(s.block->raycastTarget);
}

TEST(PopUpMenuTest, ClosingAnotherPanelLeavesTheRecordedOneAlone) {
  PopUpScene s;
  s.mm->ShowPopUpMenu(s.settings);
  // The message panel was not open, so closing it must neither clear activeMenu nor take the
  // back-key entry that belongs to the settings.
  s.mm->ClosePopUpMenu(s.message);
  EXPECT_EQ(MenuManager::activeMenu, "PopUpSettings");
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
}

// The block must lift even when no animation event ever comes: a panel without an
// animator, and a panel switched off half-way through its opening.
TEST(PopUpMenuTest, TheBlockNeverOutlivesItsFallback) {
  PopUpScene s;
  GameObject* bare = PopUpScene::Panel("PopUpBare", s.settings->parent(), false);
  // The bare panel was added after the scene's own first frames, so it gets one of its own before
  // it is shown.
  Engine::RunFrames(1);
  s.mm->ShowPopUpMenu(bare);
  Engine::Advance(Menu::kBlockFallback + 0.05);
  EXPECT_FALSE(s.block->raycastTarget);
  s.mm->ClosePopUpMenu(bare);
  Engine::Advance(Menu::kBlockFallback + 0.05);
  EXPECT_FALSE(bare->activeSelf()) << "the close finished without its event";

  s.mm->ShowPopUpMenu(s.settings);
  Engine::RunFrames(3);
  s.settings->SetActive(false);
  // No frame runs between switching the panel off and this check, so the block has to be lifted by
  // the switching off itself and not by a later timer.
  EXPECT_FALSE(s.block->raycastTarget);
}

TEST(PopUpMenuTest, MessagePopUpSetsItsTexts) {
  PopUpScene s;
  auto text = [&](const char* path) {
    return s.message->FindChild(std::string("AnimationHolder/Body/") + path)->GetComponent<Text>()->text;
  };
  // Setting the title on its own doesn't open the panel; ShowPopUpDialog does, and it also
  // replaces the "Hi" left here.
  s.mm->ShowPopUpMessageTitleText("Hi");
  EXPECT_FALSE(s.message->activeSelf());
  s.mm->ShowPopUpDialog("Title", "Body text");
  EXPECT_TRUE(s.message->activeSelf());
  EXPECT_EQ(text("HeaderHolder/TextHeader"), "Title");
  EXPECT_EQ(text("ContentHolder/TextBG/TextMessage"), "Body text");
}

TEST(PopUpMenuTest, LoadSceneByName) {
  PopUpScene s;
  s.mm->LoadScene("");
  EXPECT_TRUE(Log::Contains("Can't load scene: Level name to set"));
  s.mm->LoadSceneAsync("NoSuchScene");
  EXPECT_TRUE(Log::Contains("Can't load scene: "));
  // Two seconds give an asynchronous load time to take effect, so the check below shows that the
  // unknown name left the room in place.
  Engine::Advance(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Room");
}

// ---- back key ----

TEST(EscapeButtonTest, BackClosesThePopUpOnTopThenRestsTwoSeconds) {
  PopUpScene s;
  s.mm->ShowPopUpMenu(s.settings);
  Engine::Advance(0.5);
  s.mm->ShowPopUpMenu(s.message);
  Engine::Advance(0.5);
  s.Back();
  // The log line holds the number of entries before the pop, then the entry being handled: two
  // panels are open, and the message is on top.
  EXPECT_TRUE(Log::Contains("2    ClosePopUpMenuEsc*PopUpMessage"));
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, (Stack{"ClosePopUpMenuEsc*PopUpSettings"}));
  Engine::Advance(0.5);
  s.Back();  // within the rest: ignored
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
  // 0.5 + 1.6 seconds is just past the two-second rest counted from the first press. The ignored
  // press must not start the rest afresh, or only 1.6 seconds would have passed and the third
  // press would be ignored too.
  Engine::Advance(1.6);
  s.Back();
  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
  Engine::Advance(0.5);
  EXPECT_FALSE(s.settings->activeSelf());
  EXPECT_FALSE(s.message->activeSelf());
}

// Entries whose panel is gone, closed already, or has no manager to answer still leave.
TEST(EscapeButtonTest, AnEntryWithoutItsPanelIsStillPopped) {
  PopUpScene s;
  auto* esc = EscapeButtonManager::instance.get();
  ASSERT_NE(esc, nullptr);
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpSettings");  // panel closed
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "NoSuchPanel");
  // HandleBackKey is called directly, twice in a row, because the two-second rest applies to key
  // presses and would swallow the second one. The newest entry, NoSuchPanel, goes first.
  esc->HandleBackKey();
  esc->HandleBackKey();
  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
  EXPECT_FALSE(s.block->raycastTarget) << "a closed panel is not animated again";

  s.mm->gameObject()->SetActive(false);  // no "Canvas" to answer
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpSettings");
  esc->HandleBackKey();
  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
}

TEST(EscapeButtonTest, PlainEntriesGoToTheCameraAndOnlyALonePauseStays) {
  PopUpScene s;
  auto* esc = EscapeButtonManager::instance.get();
  EscapeButtonManager::AddEscapeButonFunction("btnPauseClick");
  esc->HandleBackKey();
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, (Stack{"btnPauseClick"}));
  // The stack is now pause, ShowPanel*Shop, pause. Two presses take off the upper two, and the
  // first pause stays because it is alone again.
  EscapeButtonManager::AddEscapeButonFunction("ShowPanel", "Shop");
  EscapeButtonManager::AddEscapeButonFunction("btnPauseClick");
  esc->HandleBackKey();  // not the only entry: popped
  esc->HandleBackKey();
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, (Stack{"btnPauseClick"}));
  EscapeButtonManager::bDisableEsc = true;
  // The earlier press on the lone pause may have logged this same text, so the log is emptied to
  // make the check below speak for the disabled press only.
  Log::Clear();
  esc->HandleBackKey();
  EXPECT_FALSE(Log::Contains("1    btnPauseClick"));
}

TEST(EscapeButtonTest, EveryLoadRebuildsTheStackAndTheHomeStartsWithExitGame) {
  PopUpScene room;
  EscapeButtonManager::AddEscapeButonFunction("Something");
  // The earlier scene structs stay in scope while the next scene loads, as their builders point
  // into them. "Something" must not survive the load: the home starts with its own single entry,
  // and "Other" starts with none.
  PopUpScene home("MainScene");
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, (Stack{"ExitGame"}));
  EXPECT_EQ(FindObjectsOfType<EscapeButtonManager>(true).size(), 1u) << "one persistent back key";
  PopUpScene other("Other");
  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
}

TEST(MascotTest, PosesSwitchOneAtATime) {
  GameObject* canvas = scenekit::ScreenCanvas("Canvas");
  GameObject* d = BuildDodedCharacter(canvas);
  ASSERT_GE(d->childCount(), mascot::kPoseCount);
  EXPECT_TRUE(d->GetChild(mascot::kNormal)->activeSelf());
  // The loop starts at 1 because the normal pose is child 0, the one pose that shows at first.
  for (int i = 1; i < d->childCount(); ++i) EXPECT_FALSE(d->GetChild(i)->activeSelf());
  mascot::ShowPose(d, mascot::kGo);
  EXPECT_TRUE(d->GetChild(mascot::kGo)->activeSelf());
  EXPECT_FALSE(d->GetChild(mascot::kNormal)->activeSelf());
  mascot::ShowPose(d, 99);  // past the poses: nothing changes
  EXPECT_TRUE(d->GetChild(mascot::kGo)->activeSelf());
  // This child comes after the poses, so ShowPose has to stop at the pose count. If it went
  // through all the children, it would switch the sparkle off along with the other poses.
  GameObject* extra = scenekit::UiObject("Sparkle", d, {0, 0}, {10, 10});  // not a pose
  mascot::ShowPose(d, mascot::kHappy);
  EXPECT_TRUE(extra->activeSelf());
}

}  // namespace
