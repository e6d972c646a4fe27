#pragma once
// The loading screen's show: two spinning wheels and an engine that revs up over a few
// seconds. It loads nothing itself.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/shell/Spinner.h"

class Loading : public engine::Behaviour {
  BW_COMPONENT(Loading)
 public:
  float SceneLoadTime = 1;
  std::vector<engine::Ref<Spinner>> z;  // the two wheels
  engine::Ref<engine::AudioSource> enginesound;

  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::Routine RevUp();
  void SetSpinners(float multiple);
  void SetPitch(float pitch);
};
