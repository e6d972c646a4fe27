#pragma once
// Rinsing, on the hose's spray ("splash"): every foam bubble the spray touches pops away.
// Stars for the hose come at 20, 40, 80 and 85 bubbles and at the last one, which ends
// the rinse and offers the plan's next tool.
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UIEvent.h"

class WaterHose;

class bubblesChang : public engine::Behaviour {
  BW_COMPONENT(bubblesChang)
 public:
  // Raised when the rinse layer finishes its task (the wash controller listens).
  static engine::UIEvent<> Tools_setting;
  static engine::Ref<bubblesChang> ins;

  engine::Ref<engine::GameObject> bubblesHolder;
  engine::Ref<WaterHose> waterHose;
  int count_no = 0;
  // Where a rinsed bubble pops: a few bubbles fly off with a soft pop (both optional).
  engine::Ref<engine::ParticleSystem> popParticles;
  engine::Ref<engine::AudioSource> popSound;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void SetDirtComplete();

 private:
  void PopEffect(engine::GameObject* bubble);
};
