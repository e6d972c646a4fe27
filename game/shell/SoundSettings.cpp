/*
 * Handles presses on the home scene's switches: each handler changes the shared state, the audible
 * result, the "off" mark and the stored key together. The sound and music handlers are also what
 * soundstate calls to flip a switch while this component exists, so they must keep doing all four.
 * Start loads the stored switches into SoundManager's statics before the marks are drawn from
 * them.
 */
#include "game/shell/SoundSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/Keys.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundState.h"
#include "game/shell/Vibration.h"

using namespace engine;

namespace {

// The "off" mark of a switch: the Image on the named scene object.
void ShowOffMark(const char* objectName, bool show) {
  GameObject* g = GameObject::Find(objectName, true);
  Image* img = g ? g->GetComponent<Image>() : nullptr;
  if (!img) {
    Log::Warning(std::string("SoundSettings: no image on ") + objectName);
    return;
  }
  // Only the Image is switched, so the object itself stays as it is.
  img->SetEnabled(show);
}

}  // namespace

SoundSettings::SoundSettings() {
  RegisterMethod("SoundOnOff", &SoundSettings::SoundOnOff);
  RegisterMethod("MusicOnOff", &SoundSettings::MusicOnOff);
  RegisterMethod("VibrationOnOff", &SoundSettings::VibrationOnOff);
  RegisterMethod("Vibrate", &SoundSettings::Vibrate);
}

void SoundSettings::RemapRefs(const CloneMap& m) { m.Remap(music); }

void SoundSettings::Start() {
  SoundManager::musicOn = Keys::MusicOn.Get();
  SoundManager::soundOn = Keys::SoundOn.Get();
  ShowMarks();
}

void SoundSettings::ShowMarks() {
  // What the player hears, so a grown-up's volume of 0 shows as off here too.
  ShowOffMark("SoundOnOff", soundstate::EffectsLevel() == 0);
  ShowOffMark("MusicOnOff", soundstate::MusicLevel() == 0);
}

// Switching off is silent, while switching on plays a click as proof that effects are back.
void SoundSettings::SoundOnOff() {
  SoundManager* sm = SoundManager::Instance();
  if (SoundManager::soundOn == 1) {
    SoundManager::soundOn = 0;
    if (sm) sm->MuteAllSounds();
    ShowOffMark("SoundOnOff", true);
  } else {
    SoundManager::soundOn = 1;
    // A stored step of 0 is raised to the full kSteps first, so that ApplyVolumes passes an
    // effects volume of 1 to the listener before the click plays.
    soundstate::MakeEffectsAudible();  // on is audible
    soundstate::ApplyVolumes();
    if (sm) {
      sm->UnmuteAllSounds();
      sm->Play_ButtonClick();
    }
    ShowOffMark("SoundOnOff", false);
  }
  soundstate::StoreSwitches();
}

void SoundSettings::MusicOnOff() {
  SoundManager* sm = SoundManager::Instance();
  if (sm) sm->Play_ButtonClick();
  AudioSource* musicSource = music ? music->GetComponent<AudioSource>() : nullptr;
  if (SoundManager::musicOn == 1) {
    if (sm) sm->Stop_Music();  // fades while the switch is still on
    SoundManager::musicOn = 0;
    ShowOffMark("MusicOnOff", true);
    // The optional scene source is muted at once, without the manager's fade, and keeps its place
    // until it is unmuted.
    if (musicSource) musicSource->mute = true;
  } else {
    SoundManager::musicOn = 1;
    soundstate::MakeMusicAudible();
    soundstate::ApplyVolumes();
    // Needs musicOn to be 1 already, since Play_Music returns early otherwise; it also cancels a
    // fade left by a quick off and on.
    if (sm) sm->Play_Music();
    ShowOffMark("MusicOnOff", false);
    if (musicSource) musicSource->mute = false;
    if (SceneManager::GetActiveScene()->name() == "SelectCar")
      if (GameObject* g = GameObject::Find("selectionsnd", true))
        if (auto* src = g->GetComponent<AudioSource>()) src->Play();
  }
  soundstate::StoreSwitches();
}

// The key is inverted, with 0 for on: a press at 0 stores 1 and shows the mark, and a press at 1
// does the reverse.
void SoundSettings::VibrationOnOff() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  const int v = Keys::Vibration.Get();
  if (v == 0) {
    soundstate::StoreVibration(1);
    ShowOffMark("VibrationOnOff", true);
  } else if (v == 1) {
    soundstate::StoreVibration(0);
    ShowOffMark("VibrationOnOff", false);
  }
}

void SoundSettings::Vibrate() {
  const int v = Keys::Vibration.Get();
  if (v == 0) {
    Log::Info(" Vibration On ");
    Vibration::Vibrate();
  } else if (v == 1) {
    Log::Info(" Vibration Off ");
  }
}
