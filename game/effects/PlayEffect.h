#pragma once
// Starts an effect object from the beginning, whatever it is made of: a particle system
// is played, an animated burst of pictures is replayed from its first state.
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"

inline void PlayEffect(engine::GameObject* g) {
  if (!g) return;
  g->SetActive(true);
  if (auto* ps = g->GetComponent<engine::ParticleSystem>()) ps->Play();
  if (auto* a = g->GetComponent<engine::Animator>())
    if (a->HasState("Burst")) a->Play("Burst");
}
