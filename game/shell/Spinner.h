#pragma once
// Spins its object about one axis: the angle starts at `speed` and drops by `multiple`
// degrees per second (the salon fans, the loading screen's wheels).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Spinner : public engine::Behaviour {
  BW_COMPONENT(Spinner)
 public:
  enum class Axis { X, Y, Z };
  Axis axis = Axis::Z;
  float multiple = 200;
  float speed = 0;

  void Start() override;
  void Update() override;

 private:
  float angle_ = 0;
};
