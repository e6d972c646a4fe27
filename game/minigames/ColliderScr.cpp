/*
 * Reports a toy tagged MovedToy to GamePlayManager at its first contact with a ToyDestroyCollider,
 * then destroys it; taken_ is set first, so further contacts report nothing.
 */
#include "game/minigames/ColliderScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics3D.h"
#include "game/minigames/GamePlayManager.h"

using namespace engine;

void ColliderScr::OnTriggerEnter(Collider3D* other) {
  if (!other) return;
  Log::Info("working");
  if (taken_ || !gameObject()->CompareTag("MovedToy") || !other->gameObject()->CompareTag("ToyDestroyCollider")) return;
  taken_ = true;
  if (GamePlayManager* gm = GamePlayManager::Instance.get()) gm->OnToyInChute(gameObject());
  Destroy(gameObject());
}
