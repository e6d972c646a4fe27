#pragma once
// The ticket house: when the mascot reaches it, its ticket button lights up; a tap sends
// three tickets jumping to the three waiting bunnies, which then play their ticket dance.
#include "engine/core/Behaviour.h"

class AnimationManager : public engine::Behaviour {
  BW_COMPONENT(AnimationManager)

 public:
  AnimationManager();

  void ReachOnTickHouse();
  void OnClickTickHouse();
  engine::Routine TickHouseEffect();

  static constexpr int kBunnies = 3;

 private:
  engine::Routine Again();
  bool running_ = false;
};
