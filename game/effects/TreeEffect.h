#pragma once
// Two pictures that take turns, a second each (a door that opens and shuts, a tree
// that sways between two poses).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TreeEffect : public engine::Behaviour {
  BW_COMPONENT(TreeEffect)
 public:
  engine::Ref<engine::GameObject> Go1, Go2;

  TreeEffect();
  void Start() override;
  void DoorOpenActive();
  void DoorLeftActive();
  void RemapRefs(const engine::CloneMap& m) override {
    m.Remap(Go1);
    m.Remap(Go2);
  }
};
