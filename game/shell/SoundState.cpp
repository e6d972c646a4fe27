#include "game/shell/SoundState.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundSettings.h"

using namespace engine;

namespace soundstate {

namespace {

int Step(const Keys::IntKey& k) { return std::clamp(k.Get(), 0, kSteps); }
bool Silenced() { return Keys::audio.Get() == 0; }

SoundSettings* HomeSwitches() { return FindObjectOfType<SoundSettings>(true); }

// A step of 0 left by an older corner would make "on" silent: on always means audible.
void AtLeastOneStep(const Keys::IntKey& k) {
  if (Step(k) == 0) k.Set(kSteps);
}

void FlipMusic() {
  // The home's switches flip their own marks and the home's music with the state.
  if (SoundSettings* ss = HomeSwitches()) return ss->MusicOnOff();
  SoundManager* sm = SoundManager::Instance();
  if (SoundManager::musicOn == 1) {
    if (sm) sm->Stop_Music();
    SoundManager::musicOn = 0;
  } else {
    SoundManager::musicOn = 1;
    if (sm) sm->Play_Music();
  }
  StoreMusicOn(SoundManager::musicOn == 1);
}

void FlipEffects() {
  if (SoundSettings* ss = HomeSwitches()) return ss->SoundOnOff();
  SoundManager* sm = SoundManager::Instance();
  SoundManager::soundOn = SoundManager::soundOn == 1 ? 0 : 1;
  if (sm) SoundManager::soundOn == 1 ? sm->UnmuteAllSounds() : sm->MuteAllSounds();
  StoreEffectsOn(SoundManager::soundOn == 1);
}

// The selection's "all sound" button silences the listener. Bringing one kind of sound
// back lifts it; the other kind is switched off first so it stays as silent as it looked.
void LiftSilence(bool forMusic) {
  if (!Silenced()) return;
  if (forMusic) {
    if (SoundManager::soundOn == 1) FlipEffects();
  } else {
    if (SoundManager::musicOn == 1) FlipMusic();
  }
  StoreWholeSound(true);
  AudioListener::volume = 1.0f;
}

}  // namespace

int MusicLevel() { return SoundManager::musicOn == 1 && !Silenced() ? Step(Keys::MusicVolume) : 0; }
int EffectsLevel() { return SoundManager::soundOn == 1 && !Silenced() ? Step(Keys::SoundVolume) : 0; }

void SetMusicOn(bool on) {
  if (on) {
    LiftSilence(true);
    AtLeastOneStep(Keys::MusicVolume);
    ApplyVolumes();
  }
  if ((SoundManager::musicOn == 1) != on) FlipMusic();
  if (SoundSettings* ss = HomeSwitches()) ss->ShowMarks();
  PlayerPrefs::Save();
}

void SetEffectsOn(bool on) {
  if (on) {
    LiftSilence(false);
    AtLeastOneStep(Keys::SoundVolume);
    ApplyVolumes();
  }
  if ((SoundManager::soundOn == 1) != on) FlipEffects();
  if (SoundSettings* ss = HomeSwitches()) ss->ShowMarks();
  PlayerPrefs::Save();
}

void SetMusicLevel(int level) {
  level = std::clamp(level, 0, kSteps);
  if (level > 0) Keys::MusicVolume.Set(level);
  SetMusicOn(level > 0);
}

void SetEffectsLevel(int level) {
  level = std::clamp(level, 0, kSteps);
  if (level > 0) Keys::SoundVolume.Set(level);
  SetEffectsOn(level > 0);
}

void ApplyVolumes() {
  // The whole-game silence holds from the start too, not only once the selection is open,
  // so what is shown is what is heard.
  AudioListener::volume = Silenced() ? 0.0f : 1.0f;
  AudioListener::musicVolume = static_cast<float>(Step(Keys::MusicVolume)) / kSteps;
  AudioListener::effectsVolume = static_cast<float>(Step(Keys::SoundVolume)) / kSteps;
}

void StoreSwitches() {
  Keys::SoundOn.Set(SoundManager::soundOn);
  Keys::MusicOn.Set(SoundManager::musicOn);
  PlayerPrefs::Save();
}

void StoreMusicOn(bool on) { Keys::MusicOn.Set(on ? 1 : 0); }
void StoreEffectsOn(bool on) { Keys::SoundOn.Set(on ? 1 : 0); }

void MakeMusicAudible() { AtLeastOneStep(Keys::MusicVolume); }
void MakeEffectsAudible() { AtLeastOneStep(Keys::SoundVolume); }

void StoreWholeSound(bool on) { Keys::audio.Set(on ? 1 : 0); }

void KeepSwitchDefaults() {
  Keys::audio.SetIfAbsent(1);
  Keys::vibrationN.SetIfAbsent(1);
}

void StoreVibration(int stored) { Keys::Vibration.Set(stored); }
void StoreToolVibration(bool on) { Keys::vibrationN.Set(on ? 1 : 0); }

void SetVibrationOn(bool on) {
  Keys::Vibration.Set(on ? 0 : 1);
  Keys::vibrationN.Set(on ? 1 : 0);
  PlayerPrefs::Save();
}

void SetQuietStart(bool on) {
  Keys::quietStart.Set(on ? 1 : 0);
  PlayerPrefs::Save();
}

bool ApplyQuietStart() {
  if (Keys::quietStart.Get() != 1 || Keys::MusicOn.Get() == 0) return false;
  Keys::MusicOn.Set(0);
  return true;
}

}  // namespace soundstate
