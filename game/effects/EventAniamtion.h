#pragma once
// Lets an animation switch two pipes on at its chosen moment (an animation event).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class EventAniamtion : public engine::Behaviour {
  BW_COMPONENT(EventAniamtion)
 public:
  engine::Ref<engine::GameObject> Pipe1, Pipe2;

  EventAniamtion();
  void PipeActive();
  void RemapRefs(const engine::CloneMap& m) override {
    m.Remap(Pipe1);
    m.Remap(Pipe2);
  }
};
