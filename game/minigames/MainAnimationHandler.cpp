/*
 * Finds the mascot by name at each call and swaps its fifth child for its sixth; with fewer than
 * six children nothing changes.
 */
#include "game/minigames/MainAnimationHandler.h"

#include "engine/core/GameObject.h"

using namespace engine;

MainAnimationHandler::MainAnimationHandler() {
  RegisterMethod("Enable_Normal_Doded", &MainAnimationHandler::Enable_Normal_Doded);
}

void MainAnimationHandler::Enable_Normal_Doded() {
  GameObject* doded = GameObject::Find("DodedCharacter");
  if (!doded || doded->childCount() < 6) return;
  doded->GetChild(4)->SetActive(false);
  doded->GetChild(5)->SetActive(true);
}
