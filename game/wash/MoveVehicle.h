#pragma once
// Vehicle staging of the wash scene. For now only the statics the wash controller reads;
// the staging itself (templates, plans, the lift) comes with its own work.
#include "engine/core/Behaviour.h"

class MoveVehicle : public engine::Behaviour {
  BW_COMPONENT(MoveVehicle)
 public:
  static engine::Ref<MoveVehicle> instance;
  // The visit's tool plan: 0, 1 or 2 (vehicle index modulo 3).
  static int ref_val;
  // Wheels the wheel-brush and tyre reports are filtered by.
  static int wheelsCount;
  static bool bMoveDown;
  static bool bTestDrive;
  static float MoveDownTime;

  void Awake() override;
};
