// The machine and toy shop ("ShopScene"): the four machines on show (the locked ones
// behind their padlocks "Lock1".."Lock3", gone once bought), the toy shelf with every
// machine's toys (a tap trades a toy for coins), the coin bar, and the way back.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/MiniKit.h"
#include "game/minigames/ShelfBuilder.h"
#include "game/minigames/ShelveManager.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/BackKeyButton.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/MusicPieces.h"

using namespace engine;
using namespace scenekit;

void BuildShopScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  MainCamera(5.4f, Color::Hex(0x5b3fa8));
  SpriteObject("Background", minikit::ArtPath("arcade_bg"), {1920, 1080}, {0, 0, 0}, "Background", 0);
  ParticleSystem* sparkles = Burst("ShopSparkles", {0, 1.5f, 0}, ParticlePresets::Sparkles, true);
  sparkles->shape.radius = 8;

  // The mini-games share one piece: it plays on from scene to scene.
  MusicPieces::AddSceneMusic("ShopMusic", MusicPieces::kClaw, SoundManager::musicOn == 1);

  // The machines on show; a padlock hangs on each one still to buy.
  for (int m = 2; m <= 5; ++m) {
    GameObject* machine = SpriteObject("ShowMachine" + std::to_string(m), minikit::ArtPath("machine_" + std::to_string(m)),
                                       {360, 508}, {(m - 3.5f) * 4.2f, -0.6f, 0}, "Vehicle", 0);
    DOLocalMoveY(machine->transform(), -0.45f, 1.1f + 0.15f * m).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    if (m <= 4) {
      GameObject* lock = SpriteObject("Lock" + std::to_string(m - 1), minikit::ArtPath("lock"), {160, 192}, {0, 0.4f, 0},
                                      "Vehicle", 2, machine);
      DOLocalRotate(lock->transform(), {0, 0, 6}, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
  }

  CoinBarParts coins = BuildCoinBar({0, 4.5f, 0});
  (void)coins;
  ShelfParts shelf = BuildShelf({2, 3, 4, 5}, {8.2f, 4.3f, 0});
  GameObject* back = clawkit::WorldButton("btnBack", nullptr, "wash/ui_tool_home.svg", {170, 170}, {-8.3f, 4.3f, 0},
                                          "UI", clawkit::kHudOrder, [] { minikit::GoTo("ClawMachineSelection"); });
  shelf.manager->_DisableBtn = {back};
  BackKeyButton::Mark(back);
  // The shelf is what this scene is for: it opens by itself a moment after arriving.
  Ref<ShelveManager> mgr = shelf.manager;
  DOLocalMoveX(back->transform(), -8.3f, 0.8f).OnComplete([mgr] {
    if (mgr) mgr->OpenShop();
  });
}
