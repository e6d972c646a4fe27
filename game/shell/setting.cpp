/*
 * Turns button presses into stored switches, matching pictures and, for audio, the global listener
 * volume; Start restores all of these from the stored values. The continuous buzz is a separate
 * chain: waitVibra buzzes, waits briefly and starts itself again until the switch is off or
 * stopVib ends it.
 */
#include "game/shell/setting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "game/progress/Keys.h"
#include "game/shell/Vibration.h"
#include "game/shell/SoundState.h"

using namespace engine;

bool setting::StopVibrate = false;

BW_STATIC_RESET(setting) { setting::StopVibrate = false; }

setting::setting() {
  RegisterMethod("OpenSettingPanleFunc", &setting::OpenSettingPanleFunc);
  RegisterMethod("ON_Off_Audio", &setting::ON_Off_Audio);
  RegisterMethod("ON_Off_Vibration", &setting::ON_Off_Vibration);
  RegisterMethod("Vibration_function_Loop", &setting::Vibration_function_Loop);
  RegisterMethod("stopVib", &setting::stopVib);
  RegisterCoroutine("waitVibra", &setting::waitVibra);
}

void setting::RemapRefs(const CloneMap& m) {
  m.Remap(Audio_button_image);
  m.Remap(vibration_button_image);
  m.Remap(SettingPanle);
}

static void ShowLook(Image* img, const std::vector<SpriteRef>& looks, bool on) {
  const size_t i = on ? 1 : 0;
  // A missing image or a list too short leaves the picture as it was: with one sprite, "on" asks
  // for index 1 and is skipped.
  if (img && i < looks.size()) img->sprite = looks[i];
}

void setting::ShowAudio(bool on) { ShowLook(Audio_button_image, audioOnOff, on); }
void setting::ShowVibration(bool on) { ShowLook(vibration_button_image, vibrationOnOff, on); }

void setting::Start() {
  StopVibrate = false;
  // Must come before the reads below: absent switches are written as on, so a first run finds 1
  // and starts audible.
  soundstate::KeepSwitchDefaults();
  const bool audioOn = Keys::audio.Get() == 1;
  ShowAudio(audioOn);
  AudioListener::volume = audioOn ? 1.0f : 0.0f;
  ShowVibration(Keys::vibrationN.Get() == 1);
}

void setting::OpenSettingPanleFunc() {
  if (SettingPanle) SettingPanle->SetActive(true);
}

void setting::ON_Off_Audio() {
  // Any stored value other than 1 counts as off, so a press then turns the sound on.
  const bool on = Keys::audio.Get() != 1;
  soundstate::StoreWholeSound(on);
  ShowAudio(on);
  AudioListener::volume = on ? 1.0f : 0.0f;
}

void setting::ON_Off_Vibration() {
  if (Keys::vibrationN.Get() == 1) {
    soundstate::StoreToolVibration(false);
    ShowVibration(false);
  } else {
    soundstate::StoreToolVibration(true);
    Vibration::Vibrate(kFeedbackMs);  // the child feels that it is on again
    ShowVibration(true);
  }
}

void setting::Vibration_func_vosk() {
  if (Keys::vibrationN.Get() == 1) Vibration::Vibrate(kFeedbackMs);
}

void setting::Vibration_function_Loop() {
  // A new press starts a fresh buzz: clear the stop left by the last release, and keep a
  // single chain running so two presses do not buzz twice per frame.
  StopVibrate = false;
  StopCoroutine("waitVibra");
  StartCoroutine("waitVibra");
}

void setting::stopVib() {
  // The flag outlasts the stopped coroutine: a pass that still begins ends at its first check,
  // until the next press clears it.
  StopVibrate = true;
  StopCoroutine("waitVibra");
}

Routine setting::waitVibra() {
  // Checked on each pass, so switching vibration off also ends a running chain.
  if (Keys::vibrationN.Get() != 1 || StopVibrate) co_return;
  Vibration::Vibrate(kLoopMs);
  co_await WaitForSeconds(0.00025);
  StartCoroutine("waitVibra");
}
