#include "game/wash/MoveVehicle.h"

#include "engine/core/Statics.h"

engine::Ref<MoveVehicle> MoveVehicle::instance;
int MoveVehicle::ref_val = 0;
int MoveVehicle::wheelsCount = 2;
bool MoveVehicle::bMoveDown = false;
bool MoveVehicle::bTestDrive = false;
float MoveVehicle::MoveDownTime = 3;

BW_STATIC_RESET(MoveVehicle) {
  MoveVehicle::instance.reset();
  MoveVehicle::ref_val = 0;
  MoveVehicle::wheelsCount = 2;
  MoveVehicle::bMoveDown = false;
  MoveVehicle::bTestDrive = false;
  MoveVehicle::MoveDownTime = 3;
}

void MoveVehicle::Awake() {
  if (!instance) instance = this;
}
