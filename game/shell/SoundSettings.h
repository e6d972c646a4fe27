#pragma once
// The home scene's sound, music and vibration buttons ("SoundOn", "MusicOn",
// "Vibration"). The scene objects "SoundOnOff", "MusicOnOff" and "VibrationOnOff" carry
// an Image each: the "off" mark, shown while that switch is off.
#include "engine/core/Behaviour.h"

class SoundSettings : public engine::Behaviour {
  BW_COMPONENT(SoundSettings)

 public:
  SoundSettings();

  // An object with a music source that follows the music switch (optional).
  engine::Ref<engine::GameObject> music;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void SoundOnOff();
  void MusicOnOff();
  void VibrationOnOff();
  void Vibrate();
  // The off marks from what the player hears (see SoundState.h).
  void ShowMarks();
};
