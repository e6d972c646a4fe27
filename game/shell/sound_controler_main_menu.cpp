/*
 * Plays a randomly picked pet voice at a fixed interval, using a repeating Invoke that calls
 * Sound_control by its registered name.
 */
#include "game/shell/sound_controler_main_menu.h"

#include "engine/core/Random.h"

using namespace engine;

sound_controler_main_menu::sound_controler_main_menu() {
  RegisterMethod("Sound_control", &sound_controler_main_menu::Sound_control);
}

void sound_controler_main_menu::RemapRefs(const CloneMap& m) {
  for (auto& r : pet_voice) m.Remap(r);
}

void sound_controler_main_menu::Start() { InvokeRepeating("Sound_control", 1.0, 3.0); }

void sound_controler_main_menu::Sound_control() {
  if (pet_voice.empty()) return;
  // The index must stay below the size: three voices allow 0 to 2. A pick without a clip leaves
  // that turn silent, with no second draw.
  AudioSource* s = pet_voice[Random::Range(0, static_cast<int>(pet_voice.size()))];
  if (s && s->clip) s->Play();
}
