#pragma once
// The engine system that steps both physics worlds every fixed step and then delivers
// trigger and collision callbacks. Created on first use.
#include "engine/core/Engine.h"

namespace engine {

class PhysicsSystem : public EngineSystem {
 public:
  static PhysicsSystem& Instance();

  const char* SystemName() const override { return "Physics"; }
  int Order() const override { return 0; }
  void FixedStep() override;
  void Reset() override;  // drops both worlds and everything in them

  // One step of both worlds with dt (FixedStep uses Time::fixedDeltaTime).
  void Simulate(float dt);

  int velocityIterations = 8;
  int positionIterations = 3;
  long stepCount() const { return steps_; }

 private:
  PhysicsSystem() = default;
  long steps_ = 0;
};

}  // namespace engine
