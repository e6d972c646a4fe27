/*
 * Turns two arms towards z 14 and z -11 at constant speed over two seconds, and pauses the tweens
 * of whatever object enters this object's trigger, after logging its name.
 */
#include "game/minigames/TestClaw.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/iTween.h"

using namespace engine;

void TestClaw::Start() {
  if (Arm1) iTween::RotateTo(Arm1.get(), iTween::Hash("z", 14, "time", 2, "looptype", "none", "easetype", "linear"));
  if (Arm2) iTween::RotateTo(Arm2.get(), iTween::Hash("z", -11, "time", 2, "looptype", "none", "easetype", "linear"));
}

void TestClaw::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  Log::Info("other Name: " + other->gameObject()->name);
  iTween::Pause(other->gameObject());
}
