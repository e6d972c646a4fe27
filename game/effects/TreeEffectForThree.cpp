/*
 * Runs a ring of three methods, each Invoking the next by its registered name a second later, with
 * the third leading back to the first. The pictures change by colour and stay active; Go4 is
 * switched on and off as an object.
 */
#include "game/effects/TreeEffectForThree.h"

#include "game/kit/MotionKit.h"

using namespace engine;
using namespace motion;

TreeEffectForThree::TreeEffectForThree() {
  RegisterMethod("DoorOpenActive", &TreeEffectForThree::DoorOpenActive);
  RegisterMethod("DoorLeftActive", &TreeEffectForThree::DoorLeftActive);
  RegisterMethod("DoorLeftActive2", &TreeEffectForThree::DoorLeftActive2);
}

void TreeEffectForThree::Start() { DoorOpenActive(); }

void TreeEffectForThree::DoorOpenActive() {
  // Go4 is optional. Start comes through here too, so it is hidden from the first picture on.
  if (Go4) Go4->SetActive(false);
  SetColour(Go1.get(), OpaqueWhite());
  SetColour(Go2.get(), ClearWhite());
  SetColour(Go3.get(), ClearWhite());
  Invoke("DoorLeftActive", 1);
}

void TreeEffectForThree::DoorLeftActive() {
  SetColour(Go2.get(), OpaqueWhite());
  SetColour(Go1.get(), ClearWhite());
  SetColour(Go3.get(), ClearWhite());
  Invoke("DoorLeftActive2", 1);
}

void TreeEffectForThree::DoorLeftActive2() {
  SetColour(Go3.get(), OpaqueWhite());
  if (Go4) Go4->SetActive(true);
  SetColour(Go2.get(), ClearWhite());
  SetColour(Go1.get(), ClearWhite());
  Invoke("DoorOpenActive", 1);
}
