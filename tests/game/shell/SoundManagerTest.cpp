/*
 * Checks the SoundManager: how it is built, found again and kept across scene loads, and how its
 * switches, delays and fades act on its sources. StartManager returns a manager that has already
 * started, so stored switches must be set before it is called. The static soundOn and musicOn
 * values gate playback, and some tests set them directly to try the gate without the stored keys
 * or the mutes. Waits and fades advance with engine frames, while play positions advance when
 * audio is mixed, so tests run frames for the former and call Loudest for the latter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformFakes.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"
#include "SoundTestSupport.h"

using namespace engine;

namespace {

using soundtest::Loudest;
using soundtest::StartManager;

TEST(SoundManager, FactoryBuildsEveryNamedSourceWithItsOwnClip) {
  SoundManager* sm = StartManager();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_EQ(SoundManager::EffectNames().size(), 21u);
  // A set drops repeats, so its size equals the number of names only if no two effects share a
  // clip.
  std::set<const AudioClip*> clips;
  for (std::string_view name : SoundManager::EffectNames()) {
    SCOPED_TRACE(std::string(name));
    AudioSource* src = sm->EffectByName(name);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->gameObject()->name, name);
    EXPECT_EQ(src->gameObject()->parent(), sm->gameObject());
    ASSERT_NE(src->clip, nullptr);
    clips.insert(src->clip.get());
  }
  EXPECT_EQ(clips.size(), SoundManager::EffectNames().size());
  ASSERT_NE(sm->gameplayMusic, nullptr);
  EXPECT_TRUE(sm->gameplayMusic->loop);
  EXPECT_TRUE(sm->WaterHose->loop);
  EXPECT_FALSE(sm->ButtonClick->loop);

  // A later scene asking again gets the live manager, not a second one.
  EXPECT_EQ(SoundManager::CreateInScene(), sm->gameObject());
  EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);
}

// The second call comes while the scene is still being built, before the first manager has had a
// frame to start in, and it must still find that manager.
TEST(SoundManager, TwoCallsWhileASceneIsBuiltMakeOneManager) {
  SceneManager::Register("Home", -1, [](Scene&) {
    SoundManager::CreateInScene();
    SoundManager::CreateInScene();
  });
  SceneManager::LoadSceneNow("Home");
  Engine::RunFrames(1);
  EXPECT_EQ(FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST(SoundManager, FirstStartWritesSoundOnAndPlaysMusic) {
  SoundManager* sm = StartManager();
  EXPECT_EQ(Keys::SoundOn.Get(-1), 1);
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_TRUE(sm->gameplayMusic->isPlaying());
  // The base level is taken from the music source itself; later fades are measured against it.
  EXPECT_FLOAT_EQ(sm->BaseMusicVolume, sm->gameplayMusic->volume);
}

// With music stored as off, the music is simply never started; its mute flag stays clear because
// the sound switch mutes only the effects.
TEST(SoundManager, StoredSwitchesAreAppliedAtStart) {
  Keys::SoundOn.Set(0);
  Keys::MusicOn.Set(0);
  SoundManager* sm = StartManager();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_FALSE(sm->gameplayMusic->isPlaying());
  EXPECT_TRUE(sm->Correct->mute);
  EXPECT_FALSE(sm->gameplayMusic->mute);  // muting effects leaves the music alone
}

TEST(SoundManager, SoundSwitchGatesEveryEffect) {
  SoundManager* sm = StartManager();
  // Each case plays through its entry point and names the source it should reach.
  const std::pair<const char*, std::function<AudioSource*(SoundManager*)>> sources[] = {
      {"ButtonClick", [](SoundManager* s) { s->Play_ButtonClick(); return s->ButtonClick.get(); }},
      {"Error", [](SoundManager* s) { s->Play_Error(); return s->Error.get(); }},
      {"Correct", [](SoundManager* s) { s->Play_TaskCompleted(); return s->Correct.get(); }},
      {"WaterHose", [](SoundManager* s) { s->Play_Sound(s->WaterHose); return s->WaterHose.get(); }},
      {"CarDrive", [](SoundManager* s) { s->Play_CarDrive(); return s->CarDrive.get(); }},
  };
  for (int on : {0, 1}) {
    SoundManager::soundOn = on;
    for (const auto& [name, play] : sources) {
      SCOPED_TRACE(std::string(name) + (on ? " on" : " off"));
      AudioSource* src = play(sm);
      EXPECT_EQ(src->isPlaying(), on == 1);
      // Ends the sound before the next case, so a source left running cannot pass for one that was
      // just started.
      src->Stop();
    }
  }
  sm->Play_Sound(nullptr);  // a missing source is skipped
  // The loop above ended with soundOn at 1, so only the missing clip can keep this source from
  // playing.
  sm->WaterHose->clip = nullptr;
  sm->Play_Sound(sm->WaterHose);
  EXPECT_FALSE(sm->WaterHose->isPlaying());
}

TEST(SoundManager, PlaySoundDoesNotRestartARunningSource) {
  SoundManager* sm = StartManager();
  sm->Play_Sound(sm->Sponge);
  // Mixing audio moves the play position forward. A restart by the second Play_Sound would take it
  // back to 0, below the time noted here.
  Loudest(4410);
  const float t = sm->Sponge->time();
  ASSERT_GT(t, 0.05f);
  sm->Play_Sound(sm->Sponge);
  EXPECT_GE(sm->Sponge->time(), t);
  sm->Stop_Sound(sm->Sponge);
  EXPECT_FALSE(sm->Sponge->isPlaying());
}

TEST(SoundManager, PopUpSoundsWaitTheirTime) {
  SoundManager* sm = StartManager();
  sm->Play_PopUpHide(0.0f);
  Engine::RunFrames(1);
  EXPECT_TRUE(sm->PopUpHide->isPlaying());
  // Clips are short: look in the frame the wait ends.
  sm->Play_PopUpShow(0.5f);
  // The clock stops at 0.45 s, short of the 0.5 s wait, and then at 0.52 s, just past it.
  Engine::Advance(0.45);
  EXPECT_FALSE(sm->PopUpShow->isPlaying());
  Engine::Advance(0.07);
  EXPECT_TRUE(sm->PopUpShow->isPlaying());

  SoundManager::soundOn = 0;
  // Stopped first so that the earlier play is not counted. The new 0.1 s wait then runs out with
  // sound off and must end in silence.
  sm->PopUpShow->Stop();
  sm->Play_PopUpShow(0.1f);
  Engine::Advance(0.3);
  EXPECT_FALSE(sm->PopUpShow->isPlaying());
}

// SetSound has to keep three things in step: the stored key, the static switch and the mute flag
// of each effect.
TEST(SoundManager, MuteAndUnmuteAllActOnTheChildren) {
  SoundManager* sm = StartManager();
  sm->SetSound(false);
  EXPECT_EQ(Keys::SoundOn.Get(), 0);
  EXPECT_EQ(SoundManager::soundOn, 0);
  for (std::string_view n : SoundManager::EffectNames()) EXPECT_TRUE(sm->EffectByName(n)->mute) << n;
  sm->SetSound(true);
  EXPECT_EQ(SoundManager::soundOn, 1);
  for (std::string_view n : SoundManager::EffectNames()) EXPECT_FALSE(sm->EffectByName(n)->mute) << n;
}

TEST(SoundManager, MusicFadesOutThenStopsAndKeepsItsLevel) {
  SoundManager* sm = StartManager();
  const float base = sm->BaseMusicVolume;
  // The level must be above 0.2 so that the first step of 0.1 leaves the music quieter but still
  // playing.
  ASSERT_GT(base, 0.2f);
  sm->Stop_Music();
  Engine::RunFrames(1);
  EXPECT_LT(sm->gameplayMusic->volume, base);
  EXPECT_TRUE(sm->gameplayMusic->isPlaying());
  Engine::RunFrames(12);  // 0.1 a frame from at most 1
  EXPECT_FALSE(sm->gameplayMusic->isPlaying());
  // The level is put back after the stop; otherwise the next play would start at the faded volume.
  EXPECT_FLOAT_EQ(sm->gameplayMusic->volume, base);
}

TEST(SoundManager, StopMusicWithMusicOffDoesNothing) {
  SoundManager* sm = StartManager();
  // Only the static switch is changed, so the music is still running when the stop is asked for.
  // The 15 frames would be enough for a whole fade.
  SoundManager::musicOn = 0;
  sm->Stop_Music();
  Engine::RunFrames(15);
  EXPECT_TRUE(sm->gameplayMusic->isPlaying());
  EXPECT_FLOAT_EQ(sm->gameplayMusic->volume, sm->BaseMusicVolume);
}

// Music switched off and straight back on: the fade must not stop the music afterwards.
TEST(SoundManager, PlayMusicDuringAFadeKeepsTheMusic) {
  SoundManager* sm = StartManager();
  sm->Stop_Music();
  // Two frames leave the fade partway. The 20 after Play_Music would let a fade that was not
  // cancelled finish and stop the music.
  Engine::RunFrames(2);
  sm->Play_Music();
  Engine::RunFrames(20);
  EXPECT_TRUE(sm->gameplayMusic->isPlaying());
  EXPECT_FLOAT_EQ(sm->gameplayMusic->volume, sm->BaseMusicVolume);
}

TEST(SoundManager, CarDriveFadesQuicklyAndOverlappingFadesRestoreTheirOwnLevel) {
  SoundManager* sm = StartManager();
  sm->Play_CarDrive();
  sm->Stop_CarDrive();
  // Three frames are enough here, where steps of 0.1 from full volume would need ten.
  Engine::RunFrames(3);
  EXPECT_FALSE(sm->CarDrive->isPlaying());
  EXPECT_FLOAT_EQ(sm->CarDrive->volume, 1.0f);

  // Each fade remembers the level it found at its start. The first began at 0.8 and the second at
  // the lower mid, so whichever ends last decides the final volume.
  sm->Fuel->volume = 0.8f;
  sm->Fuel->Play();
  sm->FadeOut(sm->Fuel, 0.1f);
  Engine::RunFrames(2);
  const float mid = sm->Fuel->volume;
  sm->FadeOut(sm->Fuel, 0.1f);  // remembers the lowered level
  Engine::RunFrames(20);
  EXPECT_FALSE(sm->Fuel->isPlaying());
  EXPECT_FLOAT_EQ(sm->Fuel->volume, mid);  // the later fade ended last
}

TEST(SoundManager, VibrationSwitchDecidesTheBuzz) {
  SoundManager* sm = StartManager();
  struct Case {
    int stored;
    size_t buzzes;
    const char* log;
  } cases[] = {{0, 1, " Vibrations On "}, {1, 0, " Vibrations Off "}, {2, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Installed anew for each case: the case after the one that buzzed expects a count of 0, so
    // the recorder must start empty.
    auto& vib = Platform::Use<RecordingVibration>();
    Log::Clear();
    Keys::Vibration.Set(c.stored);
    sm->VibrationFunction_Tumsk();
    EXPECT_EQ(vib.calls.size(), c.buzzes);
    // The case for 2 has no message of its own, so it checks that neither the "On" nor the "Off"
    // text was logged.
    if (c.log) EXPECT_EQ(Log::Count(c.log), 1);
    else EXPECT_FALSE(Log::Contains("Vibrations"));
  }
}

TEST(SoundManager, InstanceFindsAManagerWhenTheSlotIsEmpty) {
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  SoundManager* sm = StartManager();
  // Clearing the slot while the manager is alive forces Instance to search for it rather than
  // return a remembered pointer.
  SoundManager::instance = nullptr;
  EXPECT_EQ(SoundManager::Instance(), sm);
  Destroy(sm->gameObject());
  // The destroyed object needs a frame to go away before Instance can be expected to find nothing.
  Engine::RunFrames(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
}

// The manager is made while A is loaded, so loading B would take it away with the rest of the
// scene if it were not kept. The music must also still be playing afterwards.
TEST(SoundManager, ManagerSurvivesASceneLoad) {
  SceneManager::Register("A", -1, [](Scene&) {});
  SceneManager::Register("B", -1, [](Scene&) {});
  SceneManager::LoadSceneNow("A");
  SoundManager* sm = StartManager();
  SceneManager::LoadSceneNow("B");
  Engine::RunFrames(1);
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_TRUE(sm->gameplayMusic->isPlaying());
}

}  // namespace
