/*
 * Switches listed objects off on enable and restores them on disable.
 */
#include "game/garage/HideWhileOpen.h"

using namespace engine;

void HideWhileOpen::OnEnable() {
  switchedOff_.clear();
  for (Ref<GameObject>& g : hidden)
    if (g && g->activeSelf()) {
      g->SetActive(false);
      // Only objects active until now are recorded, so closing leaves others off.
      switchedOff_.push_back(g);
    }
}

void HideWhileOpen::OnDisable() {
  for (Ref<GameObject>& g : switchedOff_)
    if (g) g->SetActive(true);
  switchedOff_.clear();
}
