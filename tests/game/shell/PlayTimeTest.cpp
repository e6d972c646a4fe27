/*
 * Tests the daily play limit from its arithmetic up to the scenes it drives. The first tests call
 * the counting rules directly, with a made-up clock and stored values. The later ones store a
 * count close to or at the limit, load real scenes and advance the engine, to see play give way to
 * the rest and the rest end by a grown-up's answer or a new morning. The wall clock is fixed and
 * the keys are stored before a scene loads, because the scenes start from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Keys.h"
#include "game/shell/ParentalGate.h"
#include "game/home/PlayTime.h"
#include "game/home/RestTime.h"
#include "game/wash/Gameplay.h"
#include "engine/audio/AudioSource.h"
#include "tests/game/home/HomeTestSupport.h"

using namespace engine;
using hometest::ActiveScene;
using hometest::At;
using hometest::Home;
using hometest::SetDate;

namespace {

// The day stored by StorePlayed and the "today" given to Roll are this same date; they have to
// change together.
constexpr const char* kMorning = "2026-12-24T10:00:00";

TEST(PlayTimeTest, TheCountGoesOnOrStartsAfresh) {
  const double now = At(kMorning);
  struct Case {
    const char* what;
    playtime::Count stored;
    bool perSitting;
    int seconds;  // what the rolled count holds
  };
  // Each stored count is seconds played, day, and time last seen. A day count restarts on a later
  // day, a sitting after a long enough break, and a break of exactly kSittingBreak is already long
  // enough. A clock set back by an hour or a day must not hand out fresh time, but a last-seen
  // time three days ahead is not believed and the count restarts.
  const Case cases[] = {
      {"the same day", {300, "2026-12-24", now - 60}, false, 300},
      {"the next day", {300, "2026-12-23", now - 60}, false, 0},
      {"a clock set back a day keeps the count", {300, "2026-12-25", now + 3600}, false, 300},
      {"a clock set back an hour in a sitting", {300, "2026-12-24", now + 3600}, true, 300},
      {"a short break in a sitting", {300, "2026-12-24", now - 600}, true, 300},
      {"a long break ends the sitting", {300, "2026-12-24", now - playtime::kSittingBreak}, true, 0},
      {"a long break does not end the day", {300, "2026-12-24", now - 4 * 3600}, false, 300},
      {"an unreadable day counts as today", {300, "24.12.2026", now - 60}, false, 300},
      {"no day is today", {300, "", now - 60}, false, 300},
      {"an unreadable time: the day decides", {300, "2026-12-24", NAN}, true, 300},
      {"a time far ahead", {300, "2026-12-24", now + 3 * 86400}, false, 0},
      {"a negative count", {-40, "2026-12-24", now - 60}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const playtime::Count r = playtime::Roll(c.stored, c.perSitting, "2026-12-24", now);
    EXPECT_EQ(r.seconds, c.seconds);
    // The last-seen time does not fall behind the present. This also catches an unreadable time
    // being passed on, since a comparison with NAN is false.
    EXPECT_GE(r.lastSeen, now);
  }
}

TEST(PlayTimeTest, OnlyTheOfferedLimitsCount) {
  // Pairs of stored value and minutes read back: a number that is not on offer, such as 15 or 600,
  // means no limit and is not rounded to a near one.
  const std::pair<int, int> cases[] = {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {45, 45}, {15, 0}, {-10, 0}, {600, 0}};
  for (auto [stored, minutes] : cases) {
    PlayerPrefs::SetInt("playLimit", stored);
    EXPECT_EQ(playtime::ReadLimit().minutes, minutes) << stored;
  }
  PlayerPrefs::SetString("playLimit", "lots");
  EXPECT_FALSE(playtime::ReadLimit().on()) << "unreadable means no limit";
  int m = 0;
  std::string seen;
  // Feeds each choice back in, starting from 0 for no limit, to walk the full circle.
  for (int i = 0; i < 5; ++i) seen += std::to_string(m = playtime::NextChoice(m)) + " ";
  EXPECT_EQ(seen, "10 20 30 45 0 ");
  // A value that is not among the choices goes to the first limit.
  EXPECT_EQ(playtime::NextChoice(17), 10);
}

TEST(PlayTimeTest, AVisitOrClawTurnFinishesFirst) {
  EXPECT_TRUE(PlayTime::InVisit("Machine3"));
  EXPECT_TRUE(PlayTime::InVisit("SplashScene"));
  EXPECT_TRUE(PlayTime::InVisit("Gameplay")) << "a wash in hand";
  for (const char* s : {"MainScene", "SelectCar", "Mini_Games", "ClawMachineSelection", "ShopScene", "BunnyShop"})
    EXPECT_FALSE(PlayTime::InVisit(s)) << s;
}

// In the salon only the garage's vehicle choice between two visits is not a wash in hand:
// the wash tells so to the keeper, which knows nothing of it else.
TEST(PlayTimeTest, TheSalonsVehicleChoiceIsNoWashInHand) {
  SetDate(kMorning);
  RegisterGameScenes();
  SceneManager::LoadSceneNow("Gameplay");
  Engine::RunFrames(2);
  ASSERT_NE(Gameplay::Instance, nullptr);
  EXPECT_TRUE(PlayTime::InVisit("Gameplay")) << "a wash under way";
  GameObject* choice = Gameplay::Instance->carSelectionpanle.get();
  ASSERT_NE(choice, nullptr);
  choice->SetActive(true);
  // The panel's own flag is not enough: under an inactive parent it would stay out of sight, and
  // the check below would not test a shown choice.
  ASSERT_TRUE(choice->activeInHierarchy());
  EXPECT_FALSE(PlayTime::InVisit("Gameplay")) << "between two visits";
  choice->SetActive(false);
  EXPECT_TRUE(PlayTime::InVisit("Gameplay"));
}

// Stores a ten-minute limit, so 600 seconds is the point where time is up. The last-seen time is
// the fixed morning itself, so that loading carries the count on.
void StorePlayed(int seconds, const char* day = "2026-12-24") {
  PlayerPrefs::SetInt("playLimit", 10);
  PlayerPrefs::SetInt("playSeconds", seconds);
  PlayerPrefs::SetString("playDay", day);
  PlayerPrefs::SetString("playLastSeen", std::to_string(static_cast<long long>(At(kMorning))));
}

// Time counts only with the game in front; when it is up the mascot yawns over the home,
// then the rest takes over, and a restart comes back to it.
TEST(PlayTimeTest, TheLimitEndsInTheRestAndOnlyFrontTimeCounts) {
  PlayerPrefs::SetInt("privacy", 1);
  StorePlayed(560);
  Home home(kMorning);
  Engine::Advance(10);
  const int before = PlayTime::PlayedSeconds();
  // 560 stored and 10 advanced make 570; one second of slack is left for the counting.
  EXPECT_GE(before, 569);
  Engine::SendApplicationPause(true);
  // Long enough to pass the limit if hidden time counted: 570 + 120 is 690.
  Engine::Advance(120);
  EXPECT_EQ(PlayTime::PlayedSeconds(), before) << "a hidden game counts nothing";
  EXPECT_EQ(ActiveScene(), "MainScene");
  Engine::SendApplicationPause(false);
  // Stops two seconds short of the limit: from 570 this advances 28 to 598, and the 3 seconds
  // below carry it over 600.
  Engine::Advance(600 - before - 2);
  EXPECT_FALSE(Home::Get("RestYawn"));
  Engine::Advance(3);
  EXPECT_TRUE(Home::Get("RestYawn")) << "the mascot yawns first";
  EXPECT_EQ(ActiveScene(), "MainScene");
  Engine::Advance(playtime::kYawnSeconds + 0.5);
  EXPECT_EQ(ActiveScene(), "RestTime");
  EXPECT_GE(PlayerPrefs::GetInt("playSeconds"), 600);

  // A restart on the same day goes back to the rest.
  ProgramStart();
  // Stored anew after the restart, with the limit already used up, so the home has only the yawn
  // to show before the rest.
  StorePlayed(600);
  Home again(kMorning);
  Engine::Advance(playtime::kYawnSeconds + 1);
  EXPECT_EQ(ActiveScene(), "RestTime");
}

// Puts the game straight into the rest with the limit used up. The clock, the stored count and the
// scene registration come before the load, and the one frame after it lets the scene's objects
// start.
struct Resting {
  Resting() {
    SetDate(kMorning);
    StorePlayed(600);
    RegisterGameScenes();
    SceneManager::LoadSceneNow("RestTime");
    Engine::RunFrames(1);
  }
};

// The rest stays; back does what the grown-ups' button does (the check), a wrong answer
// keeps it, a right one lets play go on for one more limit.
TEST(PlayTimeTest, TheRestStaysUntilAGrownUpLetsPlayGoOn) {
  Resting r;
  Engine::Advance(30);
  EXPECT_EQ(ActiveScene(), "RestTime");
  ParentalGate* gate = ParentalGate::Find();
  ASSERT_NE(gate, nullptr);
  Home::Back();
  EXPECT_TRUE(gate->isAsking()) << "back asks the grown-ups";
  Engine::Advance(2.5);
  Home::Back();
  EXPECT_FALSE(gate->isAsking()) << "back again closes the check";
  Engine::Advance(2.5);
  EXPECT_EQ(ActiveScene(), "RestTime");
  Home::Press("GrownUpsButton");
  ASSERT_TRUE(gate->isAsking());
  gate->PressDigit(0);
  gate->PressDigit(0);  // no sum of the check is 0
  Engine::Advance(2);
  EXPECT_EQ(ActiveScene(), "RestTime");
  Home::Press("GrownUpsButton");
  // Types the answer digit by digit from the left, so 12 would be pressed as 1 and then 2.
  for (char d : std::to_string(gate->answer())) gate->PressDigit(d - '0');
  Engine::Advance(2);
  EXPECT_EQ(ActiveScene(), "MainScene");
  // The count returns to 0, which gives a whole further limit and not just a moment before the
  // next rest.
  EXPECT_EQ(PlayerPrefs::GetInt("playSeconds"), 0);
  EXPECT_FALSE(PlayTime::TimeUp());
}

TEST(PlayTimeTest, TheLullabyRocksAFewRoundsAndThenTheNightIsSilent) {
  Resting r;
  AudioSource* tune = Home::Get("RestMusic")->GetComponent<AudioSource>();
  Engine::Advance(60);
  EXPECT_TRUE(tune->isPlaying());
  // With the 60 seconds above, this ends a minute after the tune and its fade are over. The
  // silence must not end the rest.
  Engine::Advance(RestTime::kLullabySeconds + RestTime::kLullabyFade);
  EXPECT_FALSE(tune->isPlaying());
  EXPECT_EQ(ActiveScene(), "RestTime");
}

TEST(PlayTimeTest, TheRestEndsWithTheNightAndNotWithTheClockSetBack) {
  Resting r;
  // The date differs from the day the rest began, so a plain "another day" check would let play
  // start again; only a later morning may do that.
  WallClock::SetFixed(At("2026-12-23T22:00:00"));  // set back to the evening before
  Engine::Advance(5);
  EXPECT_EQ(ActiveScene(), "RestTime");
  WallClock::SetFixed(At("2026-12-25T07:00:00"));
  Engine::Advance(3);
  EXPECT_EQ(ActiveScene(), "MainScene");
}

}  // namespace
