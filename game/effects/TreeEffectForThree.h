#pragma once
// Three pictures that take turns, a second each; a fourth object shows with the third.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TreeEffectForThree : public engine::Behaviour {
  BW_COMPONENT(TreeEffectForThree)
 public:
  engine::Ref<engine::GameObject> Go1, Go2, Go3, Go4;

  TreeEffectForThree();
  void Start() override;
  void DoorOpenActive();
  void DoorLeftActive();
  void DoorLeftActive2();
  void RemapRefs(const engine::CloneMap& m) override {
    m.Remap(Go1);
    m.Remap(Go2);
    m.Remap(Go3);
    m.Remap(Go4);
  }
};
