#pragma once
// Pet voices of the home scene: one random voice every 3 s, the first after 1 s.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class sound_controler_main_menu : public engine::Behaviour {
  BW_COMPONENT(sound_controler_main_menu)

 public:
  sound_controler_main_menu();

  std::vector<engine::Ref<engine::AudioSource>> pet_voice;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;
  void Sound_control();
};
