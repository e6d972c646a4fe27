#include "game/wash/tools/WaterHose.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/wash/Tutorial.h"

using namespace engine;

WaterHose::WaterHose() {
  RegisterCoroutine("DeactivateWaterHose", &WaterHose::DeactivateWaterHose);
  RegisterMethod("Activate", &WaterHose::Activate);
  RegisterMethod("Deactivate", &WaterHose::Deactivate);
}

void WaterHose::Start() {
  if (spritesCompressor.empty())
    for (GameObject* g : GameObject::FindGameObjectsWithTag("T2"))
      if (auto* sr = g->GetComponent<SpriteRenderer>()) spritesCompressor.emplace_back(sr);
  SetVisible(false);
}

void WaterHose::Activate() {
  StopCoroutine("DeactivateWaterHose");
  bEnableDrag = true;
  if (GameObject* p = gameObject()->parent()) p->SetActive(true);
  gameObject()->SetActive(true);
  SetVisible(true);
  EnableCollider(true);
}

void WaterHose::Deactivate() {
  GameObject* p = gameObject()->parent();
  if (p && p->activeInHierarchy() && isActiveAndEnabled()) StartCoroutine("DeactivateWaterHose");
}

void WaterHose::SetVisible(bool visible) {
  StopCoroutine("DeactivateWaterHose");
  for (auto& r : spritesCompressor)
    if (r) r->SetEnabled(visible);
}

bool WaterHose::InUse() const {
  return !spritesCompressor.empty() && spritesCompressor[0] && spritesCompressor[0]->enabled();
}

void WaterHose::EnableCollider(bool on) {
  if (auto* c = gameObject()->GetComponent<CircleCollider2D>()) c->SetEnabled(on);
}

Routine WaterHose::DeactivateWaterHose() {
  EnableCollider(false);
  bEnableDrag = false;
  bDrag = false;
  Tutorial::bPause = true;
  // Hide last: SetVisible stops this very sequence, so nothing may follow it.
  for (auto& r : spritesCompressor)
    if (r) r->SetEnabled(false);
  co_return;
}
