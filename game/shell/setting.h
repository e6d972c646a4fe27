#pragma once
// The in-game settings panel: audio (the global listener volume, which silences every
// source regardless of the sound and music switches) and vibration, stored as "audio"
// and "vibrationN". Also the vibration calls of the wash tools.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"

class setting : public engine::Behaviour {
  BW_COMPONENT(setting)

 public:
  setting();

  // Index 0 = the "off" look, 1 = the "on" look.
  std::vector<engine::SpriteRef> audioOnOff;
  std::vector<engine::SpriteRef> vibrationOnOff;
  engine::Ref<engine::Image> Audio_button_image;
  engine::Ref<engine::Image> vibration_button_image;
  engine::Ref<engine::GameObject> SettingPanle;
  static bool StopVibrate;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void OpenSettingPanleFunc();
  void ON_Off_Audio();
  void ON_Off_Vibration();
  // A 12 ms buzz when "vibrationN" is 1 (every star, the polisher, soap and bubbles).
  static void Vibration_func_vosk();
  // Starts / stops a continuous buzz (6 ms every frame) while "vibrationN" is 1.
  void Vibration_function_Loop();
  void stopVib();

  static constexpr long kFeedbackMs = 12;
  static constexpr long kLoopMs = 6;

 private:
  engine::Routine waitVibra();
  void ShowAudio(bool on);
  void ShowVibration(bool on);
};
