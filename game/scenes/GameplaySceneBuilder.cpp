// The wash salon ("Gameplay"), put together from the builders of its areas: the salon
// (SalonBuilder), the tools (WashToolBuilders), the HUD (WashHud) and the garage's panels
// (GaragePanels). Here the controller and the staging are created and the buttons that
// join them are bound.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/garage/GaragePanels.h"
#include "game/shell/Curtain.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/SalonBuilder.h"
#include "game/wash/Tutorial.h"
#include "game/wash/VehicleTemplates.h"
#include "game/wash/WashHud.h"
#include "game/wash/WashTools.h"
#include "game/wash/tools/WashToolBuilders.h"

using namespace engine;
using namespace scenekit;

void BuildGameplayScene(Scene&) {
  DefineSortingLayers();
  RegisterVehicleTemplates();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  MainCamera(5.4f, Color::Hex(0xc9f0fb));

  SalonParts salon = BuildSalon();
  std::vector<GameObject*> toolRoots = BuildWashTools();

  // ---- the controller (before the staging: the staging reaches it on entry) ----
  GameObject* ctl = GameObject::Create("GameplayController");
  Gameplay* gp = ctl->AddComponent<Gameplay>();
  Ref<Gameplay> gpRef = gp;
  auto* fanfare = ctl->AddComponent<AudioSource>();
  fanfare->clip = SynthLibrary::Get("fanfare");
  fanfare->volume = 0.6f;
  gp->levelCompeteSound = fanfare;
  if (GameObject* splash = GameObject::Find("Tools2/WaterHose/Nozzle/splash", true))
    gp->splace_collider = splash->GetComponent<CircleCollider2D>();

  WashHud hud = BuildWashHud(*gp);
  // The garage's panels over the salon: the controller pages them and takes them to and fro.
  SalonHooks hooks;
  hooks.home = [gpRef] {
    if (gpRef) gpRef->btnHomeClicked();
  };
  hooks.previous = [gpRef] {
    if (gpRef) gpRef->privious_panle();
  };
  hooks.next = [gpRef] {
    if (gpRef) gpRef->Next_panle();
  };
  if (gp->total_coins) hooks.coinCounter = gp->total_coins->gameObject()->parent();
  GaragePanels garage = BuildGaragePanels(hooks);
  gp->OfferPanleCanvce = garage.offer;
  gp->carSelectionpanle = garage.choice;
  for (GameObject* panel : garage.garages) gp->garage_panles.push_back(panel);

  // ---- the staging ----
  GameObject* staging = GameObject::Create("MoveVehicle");
  auto* mv = staging->AddComponent<MoveVehicle>();
  for (int i = 0; i < wash::kVehicleCount; ++i) mv->VEHICLES.push_back(VehicleTemplatePath(i));
  for (GameObject* b : hud.buttons) mv->buttons.push_back(b);
  WireStaging(*mv, salon);
  for (GameObject* g : toolRoots) mv->salonTools.push_back(g);
  mv->IndicatorArrow = hud.needle;
  Ref<MoveVehicle> mvRef = mv;
  hud.pedal->OnDown.AddListener([mvRef] {
    if (mvRef) mvRef->btnGasPedalPressed();
  });
  hud.pedal->OnUp.AddListener([mvRef] {
    if (mvRef) mvRef->btnGasPedalReleased();
  });
  // ---- the helping hand, the input block and the curtain ----
  Tutorial::BuildInScene();
  GameObject* blockCanvas = ScreenCanvas("BlockCanvas", 500);
  BlockAllLayer(blockCanvas, true);
  CreateCurtain();
}
