#pragma once
// Fills its image from empty to full in twenty frames.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class FillUpFast : public engine::Behaviour {
  BW_COMPONENT(FillUpFast)
 public:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::Image> image_;
};
