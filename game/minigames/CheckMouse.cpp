/*
 * Tracks whether the claw's control pad is held and, on release, lets ClawMachineHandler
 * straighten the handle.
 */
#include "game/minigames/CheckMouse.h"

#include "engine/core/Log.h"
#include "game/minigames/ClawMachineHandler.h"

void CheckMouse::OnMouseDown() {
  engine::Log::Info("Mouse Down");
  Mouse_Down = true;
}

void CheckMouse::OnMouseUp() {
  engine::Log::Info("Mouse Up");
  Mouse_Down = false;
  if (ClawMachineHandler* c = ClawMachineHandler::Instance.get()) c->ReleaseHandle();
}
