#pragma once
// The arm test bench: swings two arms shut and stops each where it meets something.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider2D;
}

class TestClaw : public engine::Behaviour {
  BW_COMPONENT(TestClaw)
 public:
  engine::Ref<engine::GameObject> Arm1, Arm2;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void RemapRefs(const engine::CloneMap& m) override {
    m.Remap(Arm1);
    m.Remap(Arm2);
  }
};
