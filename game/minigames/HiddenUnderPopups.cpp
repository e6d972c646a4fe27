#include "game/minigames/HiddenUnderPopups.h"

#include "engine/core/Sprite.h"

using namespace engine;

namespace {
void ShowPicture(GameObject* g, bool on) {
  if (auto* sr = g->GetComponent<SpriteRenderer>()) sr->SetEnabled(on);
}
}  // namespace

void HiddenUnderPopups::LateUpdate() {
  bool covered = false;
  for (Ref<GameObject>& p : popups)
    if (p && p->activeInHierarchy()) covered = true;
  ShowPicture(gameObject(), !covered);
}

// Switched off with its picture hidden, the hand would come back without it.
void HiddenUnderPopups::OnDisable() { ShowPicture(gameObject(), true); }
