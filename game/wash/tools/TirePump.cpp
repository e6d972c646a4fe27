#include "game/wash/tools/TirePump.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

TirePump::TirePump() { RegisterMethod("DisableTirePump", &TirePump::DisableTirePump); }

void TirePump::DisableTirePump() {
  bPumping = false;
  bEnableDrag = true;
  bDrag = false;
  gameObject()->SetActive(false);
  for (const char* n : {"np2", "np1"})
    if (GameObject* g = GameObject::Find(n, true))
      if (auto* img = g->GetComponent<Image>()) img->SetEnabled(false);
}
