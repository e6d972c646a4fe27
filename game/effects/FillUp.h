#pragma once
// Fills its image from empty in two hundred frames.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class FillUp : public engine::Behaviour {
  BW_COMPONENT(FillUp)
 public:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::Image> image_;
};
