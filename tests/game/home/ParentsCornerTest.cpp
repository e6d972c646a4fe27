#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/Keys.h"
#include "game/shell/ParentalGate.h"
#include "game/home/ParentsCorner.h"
#include "game/home/PlayTime.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundState.h"
#include "tests/game/home/HomeTestSupport.h"

using namespace engine;
using hometest::Home;

namespace {

// The home past its first-visit popups, with the gear popup and the parents' corner at hand.
struct Corner {
  Home home;
  Corner() {
    Home::PastFirstVisit();
    if (Home::Active("DailyReward")) Home::Press("Collect");
    Engine::Advance(2.5);
    if (Home::Active("PrivacyNotice")) Home::Press("Later");
    Engine::Advance(0.5);
  }
  static void Open() {
    Home::Press("ParentsButton");
    Engine::Advance(0.5);
    ParentalGate* gate = ParentalGate::Find();
    ASSERT_TRUE(gate && gate->isAsking());
    for (char d : std::to_string(gate->answer())) gate->PressDigit(d - '0');
    Engine::Advance(0.6);
    ASSERT_TRUE(Home::Active("ParentsCorner"));
  }
  static int Pips(const char* level) {
    int n = 0;
    for (int i = 1; i <= ParentsCorner::kSteps; ++i)
      n += Home::Active(std::string(level) + "/Pip" + std::to_string(i)) ? 1 : 0;
    return n;
  }
  static bool OffMark(const char* mark) { return Home::Get(mark)->GetComponent<Image>()->enabled(); }
};

// A child's mute in the gear popup is what the parents' corner shows, and its "+" brings
// the sound back (and the gear popup then shows it on).
TEST(ParentsCornerTest, AChildsMuteShowsInTheCornerAndPlusBringsSoundBack) {
  PlayerPrefs::SetInt("privacy", 1);
  Corner c;
  Home::Press("SettingsButton");
  Engine::Advance(0.5);
  Home::Press("SoundButton");
  Home::Press("MusicButton");
  ASSERT_EQ(SoundManager::soundOn, 0);
  ASSERT_EQ(SoundManager::musicOn, 0);
  Home::Press("PopUpSettings/AnimationHolder/Body/Close");
  Engine::Advance(0.6);
  Corner::Open();
  EXPECT_EQ(Corner::Pips("SoundLevel"), 0);
  EXPECT_EQ(Corner::Pips("MusicLevel"), 0);

  Home::Press("SoundPlus");
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 1);
  EXPECT_EQ(Corner::Pips("SoundLevel"), 1);
  EXPECT_FALSE(SoundManager::instance->ButtonClick->mute) << "effects audible again";
  EXPECT_FALSE(Corner::OffMark("SoundOnOff"));
  Home::Press("MusicPlus");
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_TRUE(SoundManager::instance->gameplayMusic->isPlaying());
  EXPECT_FALSE(Corner::OffMark("MusicOnOff"));

  // And the other way: a grown-up's volume down to nothing is the child's off mark.
  Home::Press("MusicMinus");
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(Corner::OffMark("MusicOnOff"));
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 1) << "the step is kept for when music comes back";
}

// The selection's "all sound" switch silences the whole game: the corner shows nothing
// to hear, and bringing one kind back leaves the other as silent as it looked.
TEST(ParentsCornerTest, AWholeGameSilenceShowsAsZeroAndLiftsOneKindAtATime) {
  PlayerPrefs::SetInt("privacy", 1);
  Corner c;
  PlayerPrefs::SetInt("audio", 0);
  ParentsCorner::ApplyVolumes();  // as the program does at start
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f) << "silent from the start, as shown";
  Corner::Open();
  EXPECT_EQ(Corner::Pips("SoundLevel"), 0);
  EXPECT_EQ(Corner::Pips("MusicLevel"), 0);
  Home::Press("SoundPlus");
  EXPECT_EQ(PlayerPrefs::GetInt("audio"), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
  EXPECT_GT(soundstate::EffectsLevel(), 0);
  EXPECT_EQ(soundstate::MusicLevel(), 0);
  EXPECT_EQ(Corner::Pips("MusicLevel"), 0);
}

TEST(ParentsCornerTest, ASwitchOnNeverComesBackSilent) {
  // An older corner could store a step of 0 with the switch on.
  PlayerPrefs::SetInt("SoundVolume", 0);
  PlayerPrefs::SetInt("SoundOn", 0);
  PlayerPrefs::SetInt("privacy", 1);
  Corner c;
  Home::Press("SettingsButton");
  Engine::Advance(0.5);
  Home::Press("SoundButton");
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundVolume"), ParentsCorner::kSteps);
  EXPECT_FLOAT_EQ(AudioListener::effectsVolume, 1.0f);
}

TEST(ParentsCornerTest, TheSettingsAreStoredAndSurviveStartingAgain) {
  PlayerPrefs::SetInt("privacy", 1);
  PlayerPrefs::SetInt("TotalEarnCoins", 700);
  Corner c;
  Corner::Open();
  Home::Press("QuietSwitch");
  Home::Press("PlayLimit");
  Home::Press("PlayLimit");
  Home::Press("PlayKind");
  EXPECT_EQ(PlayerPrefs::GetInt("quietStart"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("playLimit"), 20);
  EXPECT_EQ(PlayerPrefs::GetInt("playLimitSitting"), 1);
  EXPECT_EQ(Home::Get("PlayLimit/Text")->GetComponent<Text>()->text, "20 min");
  EXPECT_EQ(Home::Get("PlayKind/Text")->GetComponent<Text>()->text, "a sitting");
  PlayerPrefs::SetInt("playSeconds", 300);
  Home::Press("StartAgain");
  Engine::Advance(0.4);
  Home::Press("EraseYes");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalEarnCoins"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("quietStart"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("playLimit"), 20);
  EXPECT_EQ(PlayerPrefs::GetInt("playSeconds"), 300) << "starting again gives no play time back";
}

TEST(ParentsCornerTest, TheFamilyLineNamesTheProbeAddress) {
  EXPECT_EQ(ParentsCorner::FamilyLineText("203.0.113.9"), "Off: may connect to 203.0.113.9 (ad settings)");
  PlayerPrefs::SetInt("privacy", 1);
  Corner c;
  Corner::Open();
  EXPECT_NE(Home::Get("FamilyLine")->GetComponent<Text>()->text.find("127.0.0.1"), std::string::npos);
}

// Bedtime: the run starts with the music off and the effects on, and says so everywhere.
TEST(ParentsCornerTest, AQuietStartBeginsWithTheMusicOff) {
  PlayerPrefs::SetInt("quietStart", 1);
  PlayerPrefs::SetInt("privacy", 1);
  Corner c;
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn"), 0);
  EXPECT_FALSE(SoundManager::instance->gameplayMusic->isPlaying());
  Home::Press("SettingsButton");
  Engine::Advance(0.5);
  EXPECT_TRUE(Corner::OffMark("MusicOnOff"));
  EXPECT_FALSE(Corner::OffMark("SoundOnOff"));
}

// Time runs out while a grown-up is in the corner: the rest waits until the corner closes.
TEST(ParentsCornerTest, TheRestWaitsWhileAGrownUpIsInTheCorner) {
  PlayerPrefs::SetInt("privacy", 1);
  PlayerPrefs::SetInt("playLimit", 10);
  PlayerPrefs::SetInt("playSeconds", 560);
  PlayerPrefs::SetString("playDay", "2026-12-24");
  Corner c;
  Corner::Open();
  Engine::Advance(60);
  EXPECT_TRUE(PlayTime::TimeUp());
  EXPECT_FALSE(Home::Get("RestYawn"));
  EXPECT_EQ(hometest::ActiveScene(), "MainScene");
  Home::Press("ParentsCorner/AnimationHolder/Body/Close");
  Engine::Advance(1);
  EXPECT_TRUE(Home::Get("RestYawn"));
  Engine::Advance(playtime::kYawnSeconds + 0.5);
  EXPECT_EQ(hometest::ActiveScene(), "RestTime");
}

}  // namespace
