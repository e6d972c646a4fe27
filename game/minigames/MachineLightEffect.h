#pragma once
// The blinking bulbs of a machine: bright for half a second, dim for a second, again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sprite.h"

class MachineLightEffect : public engine::Behaviour {
  BW_COMPONENT(MachineLightEffect)
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> _LightObj;
  engine::SpriteRef _Light, _DimLight;

  void Start() override;
  engine::Routine Blink();
  void RemapRefs(const engine::CloneMap& m) override {
    for (auto& r : _LightObj) m.Remap(r);
  }
};
