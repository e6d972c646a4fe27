#pragma once
// Rinsing, on the hose's spray ("splash"): every foam bubble the spray touches pops away.
// The spray reports its count to the wash controller (the hose's stars at the counts in
// the tool table) and the last bubble, which ends the rinse.
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

class bubblesChang : public engine::Behaviour {
  BW_COMPONENT(bubblesChang)
 public:
  static engine::Ref<bubblesChang> ins;

  engine::Ref<engine::GameObject> bubblesHolder;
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
