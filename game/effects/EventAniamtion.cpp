/*
 * Registers PipeActive under its name for animation events; an unset pipe is skipped.
 */
#include "game/effects/EventAniamtion.h"

using namespace engine;

EventAniamtion::EventAniamtion() { RegisterMethod("PipeActive", &EventAniamtion::PipeActive); }

void EventAniamtion::PipeActive() {
  if (Pipe1) Pipe1->SetActive(true);
  if (Pipe2) Pipe2->SetActive(true);
}
