#pragma once
// Empties its image from full in two hundred frames.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class FillDown : public engine::Behaviour {
  BW_COMPONENT(FillDown)
 public:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::Image> image_;
};
