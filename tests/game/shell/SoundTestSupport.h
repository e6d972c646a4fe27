#pragma once
// What the sound tests share: a started manager and the loudest sample the mixer makes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/shell/SoundManager.h"

namespace soundtest {

// A started manager, as a scene gets it.
inline SoundManager* StartManager() {
  engine::GameObject* go = SoundManager::CreateInScene();
  engine::Engine::RunFrames(1);
  return go->GetComponent<SoundManager>();
}

// The loudest sample of the next `frames` frames the mixer makes.
inline float Loudest(int frames) {
  engine::AudioMixer::Instance().Sync();
  std::vector<float> out(frames);
  engine::AudioMixer::Instance().Mix(out.data(), frames, 1);
  float m = 0;
  for (float x : out) m = std::max(m, std::fabs(x));
  return m;
}

}  // namespace soundtest
