// The machine and toy shop ("ShopScene"): the four machines on show (the locked ones
// behind their padlocks and prices "Lock1".."Lock3", gone once bought; an open one opens
// at a tap), the toy shelf with every machine's toys (a tap trades a toy for coins), the
// coin bar, and the way back.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/LoadingManager.h"
#include "game/minigames/MachineShop.h"
#include "game/minigames/MiniKit.h"
#include "game/minigames/ShelfBuilder.h"
#include "game/minigames/ShelveManager.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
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

  // The machines on show. An open one opens at a tap, through the balloons as from the
  // lobby; one still to buy wears its padlock and its coin price, and a tap on it shakes
  // the padlock with the error sound.
  auto leaving = std::make_shared<bool>(false);
  std::vector<Ref<GameObject>> machines;
  for (int m = 2; m <= 5; ++m) {
    auto lock = std::make_shared<Ref<GameObject>>();
    GameObject* machine = clawkit::WorldButton(
        "ShowMachine" + std::to_string(m), nullptr, minikit::ArtPath("machine_" + std::to_string(m)), {360, 508},
        {(m - 3.5f) * 4.2f, -0.6f, 0}, "Vehicle", 0, [m, leaving, lock] {
          if (*leaving) return;
          if (MachineShop::IsLocked(m)) {
            minikit::PlayClip("error", 0.5f);
            if (GameObject* l = lock->get()) {
              DOKill(l->transform(), true);
              DOPunchScale(l->transform(), {0.25f, 0.25f, 0}, 0.5f);
            }
            return;
          }
          *leaving = true;
          LoadingManager::_SceneNumber = m;
          minikit::GoTo("LoadingScene");
        });
    DOLocalMoveY(machine->transform(), -0.45f, 1.1f + 0.15f * m).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    machines.push_back(machine);
    if (m <= 4) {
      // "Lock1".."Lock3" go away once their machine is bought, price and all.
      GameObject* holder = GameObject::Create("Lock" + std::to_string(m - 1), machine);
      *lock = holder;
      GameObject* pad = SpriteObject("Padlock", minikit::ArtPath("lock"), {160, 192}, {0, 0.4f, 0}, "Vehicle", 2, holder);
      DOLocalRotate(pad->transform(), {0, 0, 6}, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
      GameObject* tag = SpriteObject("PriceTag", minikit::ArtPath("price_tag"), {260, 104}, {0, -1.45f, 0}, "Vehicle", 3,
                                     holder);
      SpriteObject("Coin", "ui/home/coin.svg", {78, 78}, {-0.7f, 0.02f, 0}, "Vehicle", 4, tag);
      clawkit::Label("Price", tag, std::to_string(MachineShop::kPrices[m - 2]), 56, {0.35f, 0, 0}, "Vehicle", 4);
    }
  }

  CoinBarParts coins = BuildCoinBar({0, 4.5f, 0});
  (void)coins;
  ShelfParts shelf = BuildShelf({2, 3, 4, 5}, {8.2f, 4.3f, 0});
  GameObject* back = clawkit::WorldButton("btnBack", nullptr, "wash/ui_tool_home.svg", {170, 170}, {-8.3f, 4.3f, 0},
                                          "UI", clawkit::kHudOrder, [] { minikit::GoTo("ClawMachineSelection"); });
  shelf.manager->_DisableBtn = {back};
  for (const Ref<GameObject>& m : machines) shelf.manager->_DisableBtn.push_back(m);
  BackKeyButton::Mark(back);
  // The shelf is what this scene is for: it opens by itself a moment after arriving.
  Ref<ShelveManager> mgr = shelf.manager;
  DOLocalMoveX(back->transform(), -8.3f, 0.8f).OnComplete([mgr] {
    if (mgr) mgr->OpenShop();
  });
}
