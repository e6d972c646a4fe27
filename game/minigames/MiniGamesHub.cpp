/*
 * Sends the hub's three buttons and the back key through Leave, which starts loading the chosen
 * scene. After the first request leaving_ stays set, so later taps are ignored while the load
 * runs.
 */
#include "game/minigames/MiniGamesHub.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/shell/EscapeButtonManager.h"

using namespace engine;

MiniGamesHub::MiniGamesHub() {
  RegisterMethod("OnClickClawMachines", &MiniGamesHub::OnClickClawMachines);
  RegisterMethod("OnClickBunnyShop", &MiniGamesHub::OnClickBunnyShop);
  RegisterMethod("OnClickHome", &MiniGamesHub::OnClickHome);
  RegisterMethod("btnBackClick", &MiniGamesHub::btnBackClick);
}

// The string must match the name registered in the constructor.
void MiniGamesHub::Start() { EscapeButtonManager::AddEscapeButonFunction("btnBackClick"); }

void MiniGamesHub::OnClickClawMachines() { Leave("ClawMachineSelection"); }
void MiniGamesHub::OnClickBunnyShop() { Leave(kBunnyShopScene); }
void MiniGamesHub::OnClickHome() { Leave("MainScene"); }

void MiniGamesHub::Leave(const std::string& scene) {
  if (leaving_) return;  // the first door tapped wins
  leaving_ = true;
  Log::Info("Mini_Games: opening " + scene);
  SceneManager::LoadSceneAsync(scene);
}
