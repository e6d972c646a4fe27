/*
 * Checks the switches for sound, music and vibration, along with small components that hold or
 * start sounds of their own. SoundSettings works with the SoundManager and the SoundOn, MusicOn
 * and Vibration keys, while setting keeps separate audio and vibrationN keys and acts on the
 * listener volume. Each screen has a fixture that creates its scene objects when declared; its
 * Start then adds the component, fills in its fields and runs a frame so that the component starts
 * with them. Stored values meant to affect start-up must therefore be set first. The tests press
 * buttons by calling their methods, then compare keys, images, sources and recorded buzzes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformFakes.h"
#include "engine/ui/Image.h"
#include "game/shell/BgSoundController.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/TitleSound.h"
#include "game/shell/setting.h"
#include "game/shell/sound_controler_main_menu.h"
#include "SoundTestSupport.h"

using namespace engine;

namespace {

using soundtest::Loudest;
using soundtest::StartManager;

// ---- home settings ----

struct HomeSettings {
  // Members are initialised in the order they are declared, so the manager starts before the marks
  // exist. It applies the stored switches as it starts, which is why tests set SoundOn and MusicOn
  // before declaring this fixture.
  SoundManager* sm = StartManager();
  Image* soundMark = Mark("SoundOnOff");
  Image* musicMark = Mark("MusicOnOff");
  Image* vibrationMark = Mark("VibrationOnOff");
  AudioSource* extraMusic = nullptr;
  SoundSettings* settings = nullptr;

  // The marks are never handed to SoundSettings, which has to find them by name, so these object
  // names must match the ones it looks for.
  static Image* Mark(const char* name) { return GameObject::Create(name)->AddComponent<Image>(); }
  void Start() {
    GameObject* holder = GameObject::Create("MenuMusic");
    extraMusic = holder->AddComponent<AudioSource>();
    settings = GameObject::Create("Settings")->AddComponent<SoundSettings>();
    // Assigned before the first frame, so the extra music is already in place when the component
    // starts.
    settings->music = holder;
    Engine::RunFrames(1);
  }
};

// Covers all four pairs because each mark must follow its own switch. With sound 0 and music 1,
// for instance, only the sound mark is shown, since a mark stands for "off".
TEST(SoundSettings, StartShowsTheOffMarksOfTheStoredSwitches) {
  struct Case {
    int soundOn, musicOn;
  } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    ProgramStart();
    SCOPED_TRACE(std::to_string(c.soundOn) + std::to_string(c.musicOn));
    Keys::SoundOn.Set(c.soundOn);
    Keys::MusicOn.Set(c.musicOn);
    HomeSettings f;
    f.Start();
    EXPECT_EQ(f.soundMark->enabled(), c.soundOn == 0);
    EXPECT_EQ(f.musicMark->enabled(), c.musicOn == 0);
  }
}

TEST(SoundSettings, SoundButtonTogglesMutesAndStores) {
  HomeSettings f;
  f.Start();
  f.settings->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(Keys::SoundOn.Get(), 0);
  // The -1 default would expose a missing key, so this shows that music is stored as on and that
  // the sound button left it alone.
  EXPECT_EQ(Keys::MusicOn.Get(-1), 1);
  EXPECT_TRUE(f.soundMark->enabled());
  EXPECT_TRUE(f.sm->ButtonClick->mute);
  f.sm->Play_Sound(f.sm->Star);
  EXPECT_FALSE(f.sm->Star->isPlaying());  // a muted effect does not play

  // Turning sound back on has to lift the mutes before the click is played, because a muted source
  // would not start.
  f.settings->SoundOnOff();
  EXPECT_EQ(Keys::SoundOn.Get(), 1);
  EXPECT_FALSE(f.soundMark->enabled());
  EXPECT_FALSE(f.sm->ButtonClick->mute);
  EXPECT_TRUE(f.sm->ButtonClick->isPlaying());  // the click answers the press
}

TEST(SoundSettings, MusicButtonFadesAndFollowsTheExtraMusic) {
  HomeSettings f;
  f.Start();
  f.settings->MusicOnOff();
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_EQ(Keys::MusicOn.Get(), 0);
  EXPECT_TRUE(f.musicMark->enabled());
  EXPECT_TRUE(f.extraMusic->mute);
  // Fifteen frames outlast a fade that takes 0.1 a frame from a level of at most 1. Stop_Music
  // does nothing while musicOn is 0, so a button that cleared the switch first could not begin the
  // fade through it.
  Engine::RunFrames(15);
  EXPECT_FALSE(f.sm->gameplayMusic->isPlaying());  // the fade ran although the switch went off

  f.settings->MusicOnOff();
  EXPECT_EQ(Keys::MusicOn.Get(), 1);
  EXPECT_FALSE(f.musicMark->enabled());
  EXPECT_FALSE(f.extraMusic->mute);
  EXPECT_TRUE(f.sm->gameplayMusic->isPlaying());
}

// The selection sound is not handed to the settings either; it is reached through the scene and
// the object name. Music is stored as off before the fixture is built, so a single press turns it
// on.
TEST(SoundSettings, MusicBackOnInTheSelectionScenePlaysItsSound) {
  SceneManager::Register("SelectCar", -1, [](Scene&) {
    auto* s = GameObject::Create("selectionsnd")->AddComponent<AudioSource>();
    s->clip = MakeClip("t", std::vector<float>(1000, 0.1f));
  });
  SceneManager::LoadSceneNow("SelectCar");
  Keys::MusicOn.Set(0);
  HomeSettings f;
  f.Start();
  f.settings->MusicOnOff();
  EXPECT_TRUE(GameObject::Find("selectionsnd")->GetComponent<AudioSource>()->isPlaying());
}

// The Vibration key runs the opposite way to SoundOn and MusicOn: 0 lets the device buzz and 1
// turns it off, which is also when the mark is shown.
TEST(SoundSettings, VibrationButtonAndVibrate) {
  HomeSettings f;
  f.Start();
  auto& vib = Platform::Use<RecordingVibration>();
  f.settings->Vibrate();
  EXPECT_EQ(vib.calls.size(), 1u);
  EXPECT_TRUE(Log::Contains(" Vibration On "));

  f.settings->VibrationOnOff();
  EXPECT_EQ(Keys::Vibration.Get(), 1);
  EXPECT_TRUE(f.vibrationMark->enabled());
  f.settings->Vibrate();
  // The manager has its own buzz method reading the same key, so one unchanged count covers both
  // ways of asking.
  f.sm->VibrationFunction_Tumsk();
  EXPECT_EQ(vib.calls.size(), 1u);
  EXPECT_TRUE(Log::Contains(" Vibration Off "));

  f.settings->VibrationOnOff();
  EXPECT_EQ(Keys::Vibration.Get(), 0);
  EXPECT_FALSE(f.vibrationMark->enabled());

  Keys::Vibration.Set(7);  // an unknown value is left alone
  f.settings->VibrationOnOff();
  EXPECT_EQ(Keys::Vibration.Get(), 7);
}

// No manager and no marks are created here. The presses must still store their switches: with
// nothing stored, sound and music count as on, so one press of each leaves 0. The missing image is
// reported in the log.
TEST(SoundSettings, MissingMarksAndManagerAreSkipped) {
  auto* s = GameObject::Create("Settings")->AddComponent<SoundSettings>();
  Engine::RunFrames(1);
  s->SoundOnOff();
  s->MusicOnOff();
  s->VibrationOnOff();
  EXPECT_EQ(Keys::SoundOn.Get(), 0);
  EXPECT_EQ(Keys::MusicOn.Get(), 0);
  EXPECT_TRUE(Log::Contains("SoundSettings: no image on SoundOnOff"));
}

// ---- in-game settings ----

struct GameSettings {
  SpriteRef off = MakeSprite("ui/off.svg", {100, 100});
  SpriteRef on = MakeSprite("ui/on.svg", {100, 100});
  Image* audioImage = GameObject::Create("Audio")->AddComponent<Image>();
  Image* vibrationImage = GameObject::Create("Vib")->AddComponent<Image>();
  // Created inactive, so that finding it active later shows that OpenSettingPanleFunc opened it.
  GameObject* panel = GameObject::Create("SettingPanle", nullptr, false);
  setting* s = nullptr;

  // The sprites and images are assigned after the component is added but before the frame that
  // starts it, because starting already chooses a sprite for each button from the stored switches.
  void Start() {
    s = GameObject::Create("Settings")->AddComponent<setting>();
    // The off sprite comes first in both pairs, in line with 0 for off and 1 for on in the keys.
    s->audioOnOff = {off, on};
    s->vibrationOnOff = {off, on};
    s->Audio_button_image = audioImage;
    s->vibration_button_image = vibrationImage;
    s->SettingPanle = panel;
    Engine::RunFrames(1);
  }
};

// Reading with a default of -1 tells a key that was really written as 1 from one that is merely
// absent and treated as on.
TEST(setting, FirstStartWritesBothSwitchesOn) {
  GameSettings f;
  f.Start();
  EXPECT_EQ(Keys::audio.Get(-1), 1);
  EXPECT_EQ(Keys::vibrationN.Get(-1), 1);
  EXPECT_EQ(f.audioImage->sprite, f.on);
  EXPECT_EQ(f.vibrationImage->sprite, f.on);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
  f.s->OpenSettingPanleFunc();
  EXPECT_TRUE(f.panel->activeSelf());
}

// This switch works on the listener volume, above the separate sound and music switches, so it
// must silence everything without changing either of those keys.
TEST(setting, AudioOffSilencesEvenWithSoundAndMusicOn) {
  SoundManager* sm = StartManager();
  GameSettings f;
  f.Start();
  sm->Play_Sound(sm->WaterHose);
  // The first block is mixed and dropped, and the peak comes from the next. It must be above 0, or
  // the silence checked after the switch would prove nothing.
  Loudest(2048);
  ASSERT_GT(Loudest(2048), 0.0f);

  f.s->ON_Off_Audio();
  EXPECT_EQ(Keys::audio.Get(), 0);
  EXPECT_EQ(f.audioImage->sprite, f.off);
  EXPECT_EQ(Keys::SoundOn.Get(), 1);
  EXPECT_EQ(Keys::MusicOn.Get(), 1);
  Loudest(4096);  // past the gain ramp
  EXPECT_EQ(Loudest(2048), 0.0f);

  f.s->ON_Off_Audio();
  EXPECT_EQ(Keys::audio.Get(), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
}

TEST(setting, StoredAudioOffIsAppliedAtStart) {
  Keys::audio.Set(0);
  Keys::vibrationN.Set(0);
  GameSettings f;
  f.Start();
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
  EXPECT_EQ(f.audioImage->sprite, f.off);
  EXPECT_EQ(f.vibrationImage->sprite, f.off);
}

// Only an absent key or exactly 1 gives the 12 ms buzz; 2 counts as off. The recorder is shared by
// the cases and has to be emptied for each one, and the key is deleted first so that -1 really
// tests its absence.
TEST(setting, VibrationOnlyWhileVibrationNIsOne) {
  auto& vib = Platform::Use<RecordingVibration>();
  struct Case {
    int stored;  // -1 = absent
    std::vector<long> expected;
  } cases[] = {{-1, {12}}, {1, {12}}, {0, {}}, {2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    vib.calls.clear();
    Keys::vibrationN.Delete();
    if (c.stored >= 0) Keys::vibrationN.Set(c.stored);
    setting::Vibration_func_vosk();
    EXPECT_EQ(vib.calls, c.expected);
  }
}

// Turning vibration off is silent and turning it on answers with one buzz. A buzz that tests the
// key, as Vibration_func_vosk does, can only come after the new value is written.
TEST(setting, VibrationButtonGivesFeedbackWhenTurnedOn) {
  GameSettings f;
  f.Start();
  auto& vib = Platform::Use<RecordingVibration>();
  f.s->ON_Off_Vibration();
  EXPECT_EQ(Keys::vibrationN.Get(), 0);
  EXPECT_EQ(f.vibrationImage->sprite, f.off);
  EXPECT_TRUE(vib.calls.empty());
  f.s->ON_Off_Vibration();
  EXPECT_EQ(Keys::vibrationN.Get(), 1);
  EXPECT_EQ(f.vibrationImage->sprite, f.on);
  EXPECT_EQ(vib.calls, std::vector<long>{12});
}

TEST(setting, ContinuousBuzzRunsEveryFrameUntilStopped) {
  GameSettings f;
  f.Start();
  auto& vib = Platform::Use<RecordingVibration>();
  f.s->Vibration_function_Loop();
  Engine::RunFrames(5);
  // The range leaves room for a buzz or two around the start call besides one for each of the 5
  // frames. The exact number is kept, because after stopVib it must not grow at all.
  const size_t during = vib.calls.size();
  EXPECT_GE(during, 5u);
  EXPECT_LE(during, 7u);
  for (long ms : vib.calls) EXPECT_EQ(ms, 6);

  f.s->stopVib();
  Engine::RunFrames(5);
  EXPECT_EQ(vib.calls.size(), during);

  // The next press buzzes again, and a double start keeps one buzz a frame.
  f.s->Vibration_function_Loop();
  // Two loops running side by side would give about 8 buzzes in 4 frames, which the upper bound of
  // 5 rules out.
  f.s->Vibration_function_Loop();
  vib.calls.clear();
  Engine::RunFrames(4);
  EXPECT_GE(vib.calls.size(), 3u);
  EXPECT_LE(vib.calls.size(), 5u);

  Keys::vibrationN.Set(0);  // switched off while buzzing
  // These frames give the running loop time to notice the switch. Their buzzes are cleared away,
  // and the 3 frames that follow must be silent.
  Engine::RunFrames(2);
  vib.calls.clear();
  Engine::RunFrames(3);
  EXPECT_TRUE(vib.calls.empty());
}

// ---- small holders and hooks ----

TEST(BgSoundController, OnlyTheFirstSurvivesReloads) {
  // Every load of Home builds another controller, so the second visit brings a rival to the one
  // kept from the first. The newcomer must give way and leave instance pointing at the original.
  SceneManager::Register("Home", -1, [](Scene&) { GameObject::Create("BgMusic")->AddComponent<BgSoundController>(); });
  SceneManager::Register("Other", -1, [](Scene&) {});
  SceneManager::LoadSceneNow("Home");
  BgSoundController* first = BgSoundController::instance;
  ASSERT_NE(first, nullptr);
  SceneManager::LoadSceneNow("Other");
  SceneManager::LoadSceneNow("Home");
  // The frame lets the removal of the duplicate take effect before the controllers are counted.
  Engine::RunFrames(1);
  EXPECT_EQ(BgSoundController::instance.get(), first);
  EXPECT_EQ(FindObjectsOfType<BgSoundController>().size(), 1u);
}

TEST(TitleSound, EachAnimationCallPlaysItsSource) {
  auto clip = MakeClip("t", std::vector<float>(1000, 0.1f));
  auto* title = GameObject::Create("Title")->AddComponent<TitleSound>();
  // This list and the names in calls run in parallel: entry i here is the source that call i must
  // play. The names differ slightly, as with Baloon1 and Baloon11, so a new entry has to go at the
  // same place in both.
  Ref<AudioSource> TitleSound::*fields[] = {&TitleSound::_OpenBoard, &TitleSound::Baloon1, &TitleSound::Baloon2,
                                            &TitleSound::word1,      &TitleSound::word2,   &TitleSound::word3,
                                            &TitleSound::openGift,   &TitleSound::titleEnd};
  const char* calls[] = {"OpenBoard", "Baloon11", "Baloon12", "word11", "word12", "word13", "OpenGift", "TitleEnd"};
  for (auto f : fields) {
    auto* src = GameObject::Create("s", title->gameObject())->AddComponent<AudioSource>();
    src->clip = clip;
    title->*f = src;
  }
  for (size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(calls[i]);
    // Called by name, as an animation would do it, so this also fails if a method cannot be
    // reached under that name.
    ASSERT_TRUE(title->CallMethod(calls[i]));
    // Checks all eight sources each time, so a call that starts a second source fails too. The
    // source is stopped afterwards so that the next call begins in silence.
    for (size_t j = 0; j < std::size(fields); ++j) EXPECT_EQ((title->*fields[j])->isPlaying(), j == i);
    (title->*fields[i])->Stop();
  }
  title->word1 = nullptr;
  title->word11();  // a missing source is skipped
}

TEST(sound_controler_main_menu, AVoiceFirstAfterOneSecondThenEveryThree) {
  Random::InitState(7);
  auto clip = MakeClip("v", std::vector<float>(100000, 0.1f));
  auto* menu = GameObject::Create("Pets")->AddComponent<sound_controler_main_menu>();
  for (int i = 0; i < 3; ++i) {
    auto* src = GameObject::Create("pet", menu->gameObject())->AddComponent<AudioSource>();
    src->clip = clip;
    menu->pet_voice.push_back(src);
  }
  auto playing = [&] {
    int n = 0;
    for (auto& v : menu->pet_voice) n += v->isPlaying() ? 1 : 0;
    return n;
  };
  Engine::Advance(0.9);
  EXPECT_EQ(playing(), 0);
  Engine::Advance(0.2);
  EXPECT_EQ(playing(), 1);
  // Voices are stopped by hand so that a long clip still running is not taken for a new one. The
  // clock stands at 1.1 s; 2.7 more gives 3.8, before the next voice is due at 4, and another 0.4
  // gives 4.2, just after it.
  for (auto& v : menu->pet_voice) v->Stop();
  Engine::Advance(2.7);
  EXPECT_EQ(playing(), 0);
  Engine::Advance(0.4);
  EXPECT_EQ(playing(), 1);
}

TEST(sound_controler_main_menu, PicksEveryVoiceAndSkipsAnEmptyList) {
  Random::InitState(3);
  auto* menu = GameObject::Create("Pets")->AddComponent<sound_controler_main_menu>();
  menu->Sound_control();  // nothing to play
  auto clip = MakeClip("v", std::vector<float>(10, 0.1f));
  std::vector<int> hits(4, 0);
  for (int i = 0; i < 4; ++i) {
    auto* src = GameObject::Create("pet", menu->gameObject())->AddComponent<AudioSource>();
    src->clip = clip;
    menu->pet_voice.push_back(src);
  }
  // With 4 voices, 200 rounds give about 50 picks each, so asking for more than 20 leaves a wide
  // margin. The fixed seed makes the picks repeatable.
  for (int round = 0; round < 200; ++round) {
    menu->Sound_control();
    for (int i = 0; i < 4; ++i)
      if (menu->pet_voice[i]->isPlaying()) {
        ++hits[i];
        // Stopped at once, so the next round counts only the voice it picks itself.
        menu->pet_voice[i]->Stop();
      }
  }
  for (int h : hits) EXPECT_GT(h, 20);
}

}  // namespace
