// The home scene's flows: the first visit, play, the back key, the settings, and a
// store full of values the game cannot use.
#include <gtest/gtest.h>

#include <climits>
#include <variant>

#include "HomeTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/garage/ItemsSlider.h"
#include "game/shell/DailyRewards.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/progress/GameData.h"
#include "game/shell/MainMenuButton.h"
#include "game/shell/MenuManager.h"
#include "game/shell/Rate.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using hometest::ActiveScene;
using hometest::Home;

namespace {

// The full-screen graphic swallows touches while it is a raycast target, so this flag tells
// whether the screen is blocked.
bool Blocking() { return Home::Get("Canvas/BlockAll")->GetComponent<Graphic>()->raycastTarget; }
// Both conditions matter: a hidden button can still count as interactable, and a visible one can
// be switched off.
bool PlayTakesPresses() {
  GameObject* g = Home::Get("PlayButton");
  return g->activeInHierarchy() && g->GetComponent<Button>()->IsInteractable();
}

// Nothing is stored, so the gift and the notice are both wanted. The gift has to be collected and
// gone before the notice is answered, and only the answer gives the play button back.
TEST(HomeSceneTest, FirstVisitOfAFirstStartShowsTheGiftAndThePrivacyNotice) {
  Home home;
  EXPECT_TRUE(Blocking());
  EXPECT_FALSE(Home::Active("PlayButton")) << "the notice holds the home's buttons";
  Home::PastFirstVisit();
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(Home::Active("DailyReward"));
  EXPECT_FALSE(Home::Active("PopUpRate"));
  EXPECT_TRUE(Log::Contains("appStartedNumber 0"));
  EXPECT_FALSE(MenuManager::bFirstLoadMainScene);
  Home::Press("Collect");
  // Leaves time for the count-up and for the gift's panel to go before the notice is pressed.
  Engine::Advance(2.5);
  Home::Press("Later");
  EXPECT_EQ(PlayerPrefs::GetInt("privacy"), 1);
  EXPECT_TRUE(PlayTakesPresses());
}

// Start 3 is a multiple of three with no rating stored, so the rate popup takes the place of the
// gift. The privacy key is set to keep the notice out of the way.
TEST(HomeSceneTest, TheThirdStartWithoutARatingAsksForOneInsteadOfTheGift) {
  PlayerPrefs::SetInt("appStartedNumber", 3);
  PlayerPrefs::SetInt("privacy", 1);
  {
    Home home;
    Home::PastFirstVisit();
    EXPECT_TRUE(Home::Active("PopUpRate"));
    EXPECT_FALSE(Home::Active("DailyReward"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpRate");
    Home::Press("PopUpRate/AnimationHolder/Body/NoThanks");
    // Declining stores the same value as rating does, so the popup counts as answered either way.
    EXPECT_EQ(PlayerPrefs::GetInt("alreadyRated"), 1);
  }
  // Declined for good: the next run's first visit offers the gift again.
  ProgramStart();
  PlayerPrefs::SetInt("appStartedNumber", 4);
  PlayerPrefs::SetInt("alreadyRated", 1);
  Home home;
  Home::PastFirstVisit();
  EXPECT_FALSE(Home::Active("PopUpRate"));
  EXPECT_TRUE(Home::Active("DailyReward"));
}

TEST(HomeSceneTest, PlayCheersTheChildOffToTheSelection) {
  PlayerPrefs::SetInt("privacy", 1);
  PlayerPrefs::SetString("VremeIzlaska", "2026-12-24T08:00:00");  // no gift today
  Home home;
  Home::PastFirstVisit();
  ItemsSlider::ActiveItemNo = 5;  // where the carousel was left last time
  ASSERT_TRUE(PlayTakesPresses());
  Home::Press("PlayButton");
  Home::Press("PlayButton");
  GameObject* doded = Home::Get("DodedCharacter");
  EXPECT_TRUE(doded->GetChild(5)->activeSelf());
  EXPECT_FALSE(doded->GetChild(0)->activeSelf());
  EXPECT_FALSE(Home::Active("SettingsButton"));
  EXPECT_TRUE(Blocking());
  Engine::Advance(0.6);
  EXPECT_EQ(ActiveScene(), "SelectCar");
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 1) << "the carousel opens on its first vehicle";
}

TEST(HomeSceneTest, AReturningChildCanPressPlayFromTheFirstFrame) {
  PlayerPrefs::SetInt("privacy", 1);
  PlayerPrefs::SetString("VremeIzlaska", "2026-12-24T08:00:00");  // no gift today, no rate request
  Home home;
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(PlayTakesPresses());
  EXPECT_FALSE(Home::Active("DailyReward"));
  Engine::Advance(1.8);
  EXPECT_FALSE(Blocking()) << "nothing blocks later either";
}

TEST(HomeSceneTest, BackOpensTheExitPopUpAndClosesItAgain) {
  PlayerPrefs::SetInt("privacy", 1);
  PlayerPrefs::SetInt("escbtn", 1);  // left over from a run that ended on the popup
  PlayerPrefs::SetString("VremeIzlaska", "2026-12-24T08:00:00");
  Home home;
  Home::PastFirstVisit();
  // Opening the home clears the leftover flag; otherwise the first back press could be taken for
  // one that closes a popup.
  EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 0);
  Home::Back();
  EXPECT_TRUE(Home::Active("PopUpExit"));
  EXPECT_FALSE(PlayTakesPresses());
  EXPECT_EQ(PlayerPrefs::GetInt("escbtn"), 1);
  // The back key rests for a while after each press, so the test waits before pressing again.
  Engine::Advance(2.1);
  Home::Back();
  Engine::Advance(0.5);
  EXPECT_FALSE(Home::Active("PopUpExit"));
  EXPECT_TRUE(PlayTakesPresses());

  // Closed with its own button, the popup opens again on the next press.
  Engine::Advance(2.1);
  Home::Back();
  Home::Press("PopUpExit/AnimationHolder/Body/No");
  Engine::Advance(2.1);
  Home::Back();
  EXPECT_TRUE(Home::Active("PopUpExit"));
  // The popup's own button has to take its entry off the stack as the back key does. One entry
  // after opening twice shows that the first did not stay behind.
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ExitGame"});
}

// One press does one thing: it closes the settings and must not open the exit popup in the same
// go.
TEST(HomeSceneTest, BackClosesTheOpenPopUpBeforeAnythingElse) {
  PlayerPrefs::SetInt("privacy", 1);
  PlayerPrefs::SetString("VremeIzlaska", "2026-12-24T08:00:00");
  Home home;
  Home::PastFirstVisit();
  Home::Press("SettingsButton");
  Engine::Advance(0.5);
  Home::Back();
  Engine::Advance(0.5);
  EXPECT_FALSE(Home::Active("PopUpSettings"));
  EXPECT_FALSE(Home::Active("PopUpExit"));
  EXPECT_EQ(MenuManager::activeMenu, "");
}

// The back key pressed all along a first start and the trip to the selection: the gift,
// the notice and the exit popup come and go, nothing is left blocked or stuck, and play
// still works.
TEST(HomeSceneTest, BackDuringEveryTransitionLeavesAWayOn) {
  Home home;
  // This pointer is good only while the home scene stands, which holds for the first loop. The
  // second loop asks for the instance again each time.
  EscapeButtonManager* esc = EscapeButtonManager::instance.get();
  ASSERT_NE(esc, nullptr);
  // Sixty presses 0.05 s apart cover three seconds, calling the handler directly instead of going
  // through the input layer.
  for (int i = 0; i < 60; ++i) {
    esc->HandleBackKey();
    Engine::Advance(0.05);
  }
  EXPECT_GT(GameData::TotalStars, 0) << "the back key took the gift";
  EXPECT_FALSE(Home::Active("DailyReward"));
  EXPECT_FALSE(Home::Active("PrivacyNotice"));
  Engine::Advance(2.5);
  EXPECT_FALSE(Blocking());
  // Whether the exit popup is open now depends on where the last accepted press fell, so both
  // outcomes are allowed for.
  if (Home::Active("PopUpExit")) Home::Press("PopUpExit/AnimationHolder/Body/No");
  Engine::Advance(0.5);
  ASSERT_TRUE(PlayTakesPresses());
  Home::Press("PlayButton");
  // Back pressed all through the way to the selection (once there, back means home again).
  for (int i = 0; i < 40 && ActiveScene() != "SelectCar"; ++i) {
    // The manager may be gone while the scenes change, hence the check. The loop gives the trip
    // two seconds and stops once the selection is there, since one more press would lead back
    // home.
    if (EscapeButtonManager::instance) EscapeButtonManager::instance->HandleBackKey();
    Engine::Advance(0.05);
  }
  EXPECT_EQ(ActiveScene(), "SelectCar");
}

TEST(HomeSceneTest, ComingBackFromTheGameShowsTheLoadingOverlayForAMoment) {
  PlayerPrefs::SetInt("privacy", 1);
  // These two values make the visit a return from the game instead of a first visit, and they must
  // be set before the home opens.
  SoundManager::LoadingHandler = 1;
  MenuManager::bFirstLoadMainScene = false;
  Home home;
  EXPECT_TRUE(Home::Active("Loading"));
  Engine::Advance(0.5);
  EXPECT_TRUE(Home::Active("Loading"));
  // The overlay is still up after 0.5 s and has to be gone after 1.3 s.
  Engine::Advance(0.8);
  EXPECT_FALSE(Home::Active("Loading"));
  // No departure is stored, so a first visit would have offered the gift; a return does not.
  EXPECT_FALSE(Home::Active("DailyReward"));
}

TEST(HomeSceneTest, OneVibrationSwitchForGrownUps) {
  PlayerPrefs::SetInt("privacy", 1);
  Home home;
  Home::PastFirstVisit();
  if (Home::Active("DailyReward")) Home::Press("Collect");
  Engine::Advance(2.5);
  Home::Press("SettingsButton");
  Engine::Advance(0.5);
  Image* mark = Home::Get("VibrationOnOff")->GetComponent<Image>();
  Home::Press("VibrationButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Vibration"), 1);
  // The two keys run opposite ways: Vibration 1 goes with vibrationN 0. Both must change on each
  // press, or the menu and the tools would disagree.
  EXPECT_EQ(PlayerPrefs::GetInt("vibrationN"), 0) << "the tools stop buzzing too";
  EXPECT_TRUE(mark->enabled());
  Home::Press("VibrationButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Vibration"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("vibrationN"), 1);
  EXPECT_FALSE(mark->enabled());
}

// Whatever a damaged or hand-edited store holds, the home opens and the child gets on
// to the selection.
TEST(HomeSceneTest, ValuesOfTheWrongKindDoNotStopPlay) {
  using V = std::variant<int, std::string>;
  // One bad value per case, with the other keys left absent, so a failure points to a single key.
  struct Bad {
    const char* key;
    V value;
  };
  const Bad cases[] = {
      {"appStartedNumber", std::string("lots")}, {"appStartedNumber", -7},     {"appStartedNumber", INT_MAX},
      {"alreadyRated", std::string("yes")},      {"alreadyRated", -1},         {"escbtn", std::string("1")},
      {"escbtn", 42},                            {"LevelReward", INT_MIN},     {"VremeIzlaska", 17},
      {"VremeIzlaska", std::string("")},         {"privacy", std::string("x")}, {"RateUs", std::string("?")},
      {"Vibration", 7},                          {"sounds", std::string("")},   {"coins", -50},
      {"coins", INT_MAX},                        {"Data1", std::string("garbage")}, {"rateUrlAndroid", 3},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.key);
    // The value is stored after the new start and before the home opens, so the home reads it
    // while it is being built.
    ProgramStart();
    if (auto* i = std::get_if<int>(&c.value)) PlayerPrefs::SetInt(c.key, *i);
    else PlayerPrefs::SetString(c.key, std::get<std::string>(c.value));
    Home home;
    Home::PastFirstVisit();
    // Which panels appear depends on the damaged value, so each is answered only if it is open.
    // The order follows the screen: rating or gift first, then the notice.
    if (Home::Active("PopUpRate")) Home::Press("PopUpRate/AnimationHolder/Body/NoThanks");
    if (Home::Active("DailyReward")) Home::Press("Collect");
    Engine::Advance(2.5);
    if (Home::Active("PrivacyNotice")) Home::Press("Later");
    Engine::Advance(0.5);
    ASSERT_TRUE(PlayTakesPresses());
    // Stored coins of -50 must not become the balance: even with a first gift of 10 on top, that
    // would leave -40.
    EXPECT_GE(GameData::TotalStars, 0);
    Home::Press("PlayButton");
    Engine::Advance(0.6);
    EXPECT_EQ(ActiveScene(), "SelectCar");
  }
}

}  // namespace

namespace {

std::string ArtOf(const std::string& path) {
  GameObject* g = Home::Get(path);
  auto* img = g ? g->GetComponent<Image>() : nullptr;
  return img && img->sprite ? img->sprite->path : "<none>";
}

}  // namespace

// The erase question: the button that erases wears the erase look, the one that keeps
// everything looks like going back; neither is the tick every other "yes" wears.
TEST(HomeSceneTest, EraseQuestionConfirmsWithTheEraseLookAndKeepsWithABackLook) {
  Home home;
  const std::string erase = ArtOf("StartAgainConfirm/Body/EraseYes");
  const std::string keep = ArtOf("StartAgainConfirm/Body/EraseNo");
  EXPECT_EQ(erase, ArtOf("StartAgain")) << "the same look as the button that asked";
  for (const std::string& art : {erase, keep}) {
    EXPECT_NE(art, "ui/home/btn_ok.svg");
    EXPECT_EQ(art.find("tick"), std::string::npos) << art;
    EXPECT_EQ(art.find("ok"), std::string::npos) << art;
  }
  EXPECT_NE(keep, erase);
}
