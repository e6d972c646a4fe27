/*
 * Counts the claw arms that touch this object, told apart by the names LeftArm and RightArm,
 * freezing its body at the first contact and removing that body at the second.
 */
#include "game/minigames/ArmTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/iTween.h"

using namespace engine;

void ArmTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject* arm = other->gameObject();
  const bool left = arm->name == "LeftArm";
  if (!left && arm->name != "RightArm") return;
  iTween::Pause(arm);
  // With its collider off the same arm cannot enter again, so a count of 2 means both arms.
  if (auto* c = arm->GetComponent<PolygonCollider2D>()) c->SetEnabled(false);
  auto* rb = gameObject()->GetComponent<Rigidbody2D>();
  if (rb) rb->constraints = RigidbodyConstraints2D::FreezePosition | RigidbodyConstraints2D::FreezeRotation;
  ++count;
  Log::Info(std::string(left ? "stop left arm: " : "stop right arm: ") + std::to_string(count));
  if (count > 1) {
    Log::Info(left ? "DestroIn LeftARm #$##$" : "DestroIn RightARm #$##$");
    if (rb) Destroy(rb);
  }
}
