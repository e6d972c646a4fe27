/*
 * Sends a tap on a claw machine either to the shop or to the loading scene. The tapped index
 * doubles as the scene number, stored in LoadingManager before LoadingScene is requested. Both
 * ways out share leaving_, so the first one taken blocks the other.
 */
#include "game/minigames/ClawMachineSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/minigames/LoadingManager.h"
#include "game/minigames/MachineShop.h"
#include "game/shell/EscapeButtonManager.h"

using namespace engine;

ClawMachineSelection::ClawMachineSelection() {
  RegisterMethod("OnClickMachine", &ClawMachineSelection::OnClickMachine);
  RegisterMethod("btnBackClick", &ClawMachineSelection::btnBackClick);
}

void ClawMachineSelection::Start() { EscapeButtonManager::AddEscapeButonFunction("btnBackClick"); }

void ClawMachineSelection::OnClickMachine(int index) {
  if (leaving_) return;
  // Only 2 to 5 are accepted; 1 or 6 is logged and dropped.
  if (index < 2 || index > 5) {
    Log::Info("ClawMachineSelection: no machine " + std::to_string(index));
    return;
  }
  if (MachineShop::IsLocked(index)) {
    // A locked machine is bought first, never opened through the balloons.
    if (MachineShop* shop = MachineShop::Instance.get()) shop->OnClickMachine(index);
    return;
  }
  leaving_ = true;
  LoadingManager::_SceneNumber = index;
  SceneManager::LoadSceneAsync("LoadingScene");
}

void ClawMachineSelection::btnBackClick() {
  if (leaving_) return;
  leaving_ = true;
  SceneManager::LoadSceneAsync("Mini_Games");
}
