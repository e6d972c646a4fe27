/*
 * When the object named "Sponge" touches something tagged "ANCHOR", its sprite is shown and its
 * circle collider switched off, so a later contact does not repeat the work.
 */
#include "game/wash/tools/collidingBubbled.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"

using namespace engine;

void collidingBubbled::OnTriggerEnter2D(Collider2D* other) {
  Log::Info("in the function");
  if (!other || gameObject()->name != "Sponge") return;
  GameObject* anchor = other->gameObject();
  if (!anchor->CompareTag("ANCHOR")) return;
  if (auto* c = anchor->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
  if (auto* sr = anchor->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
  Log::Info("collidetin");
}
