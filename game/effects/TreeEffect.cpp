/*
 * Swaps two pictures by colour alone: the one out of turn goes clear but its object stays active.
 * Each method Invokes the other by name, which is why the constructor registers both.
 */
#include "game/effects/TreeEffect.h"

#include "game/kit/MotionKit.h"

using namespace engine;
using namespace motion;

TreeEffect::TreeEffect() {
  RegisterMethod("DoorOpenActive", &TreeEffect::DoorOpenActive);
  RegisterMethod("DoorLeftActive", &TreeEffect::DoorLeftActive);
}

void TreeEffect::Start() { DoorOpenActive(); }

void TreeEffect::DoorOpenActive() {
  SetColour(Go1.get(), OpaqueWhite());
  SetColour(Go2.get(), ClearWhite());
  Invoke("DoorLeftActive", 1);
}

void TreeEffect::DoorLeftActive() {
  SetColour(Go2.get(), OpaqueWhite());
  SetColour(Go1.get(), ClearWhite());
  Invoke("DoorOpenActive", 1);
}
