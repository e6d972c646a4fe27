/*
 * Passes its own enabling and disabling on to the backdrop, if one is set.
 */
#include "game/minigames/BackdropWhileOpen.h"

using namespace engine;

void BackdropWhileOpen::OnEnable() {
  if (backdrop) backdrop->SetActive(true);
}

void BackdropWhileOpen::OnDisable() {
  if (backdrop) backdrop->SetActive(false);
}
