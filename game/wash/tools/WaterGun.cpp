#include "game/wash/tools/WaterGun.h"

#include "engine/core/GameObject.h"
#include "game/wash/Tutorial.h"

using namespace engine;

WaterGun::WaterGun() {
  RegisterCoroutine("DeactivateWaterHose", &WaterGun::DeactivateWaterHose);
  RegisterMethod("Activate", &WaterGun::Activate);
  RegisterMethod("Deactivate", &WaterGun::Deactivate);
}

void WaterGun::Start() {
  if (spritesCompressor.empty())
    for (GameObject* g : GameObject::FindGameObjectsWithTag("T1"))
      if (auto* sr = g->GetComponent<SpriteRenderer>()) spritesCompressor.emplace_back(sr);
  // Stowed until the controller hands it over (it may have done so already).
  if (!bEnableDrag || !gameObject()->parent() || !gameObject()->parent()->activeSelf()) SetVisible(false);
}

void WaterGun::Activate() {
  StopCoroutine("DeactivateWaterHose");
  bEnableDrag = true;
  if (GameObject* p = gameObject()->parent()) p->SetActive(true);
  gameObject()->SetActive(true);
  SetVisible(true);
}

void WaterGun::Deactivate() {
  GameObject* p = gameObject()->parent();
  if (p && p->activeInHierarchy() && isActiveAndEnabled()) StartCoroutine("DeactivateWaterHose");
}

void WaterGun::SetVisible(bool visible) {
  for (auto& r : spritesCompressor)
    if (r) r->SetEnabled(visible);
}

bool WaterGun::InUse() const {
  return !spritesCompressor.empty() && spritesCompressor[0] && spritesCompressor[0]->enabled();
}

Routine WaterGun::DeactivateWaterHose() {
  bEnableDrag = false;
  bDrag = false;
  Tutorial::bPause = true;
  SetVisible(false);
  transform()->SetPosition({0, 0, 0});
  co_await WaitForSeconds(1);
  if (GameObject* p = gameObject()->parent()) p->SetActive(false);
}
