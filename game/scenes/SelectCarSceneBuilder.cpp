// The vehicle selection ("SelectCar"), put together from the builders of its areas: the
// carousel with its unlock panel and loading screen (CarouselBuilder) and the top bar
// with its panels (SelectionHud). Here the controller, the popup manager, the shop, the
// helping hand and the input block are created.
#include "engine/core/Scene.h"
#include "game/effects/DecorBuilders.h"
#include "game/effects/Rotation.h"
#include "game/garage/CarouselBuilder.h"
#include "game/garage/SelectCar.h"
#include "game/garage/SelectionHud.h"
#include "game/garage/Shop.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MusicPieces.h"
#include "game/shell/SoundManager.h"
#include "game/wash/Tutorial.h"

using namespace engine;
using namespace scenekit;

void BuildSelectCarScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  // The catalogue and the balance are loaded by the shop before anything here starts.
  Shop::CreateInScene();

  GameObject* cam = MainCamera(5.4f, Color::Hex(0xbfe9ff));
  // On the camera's object, where the back key's entry "btnBackClick" is delivered.
  SelectCar* sc = cam->AddComponent<SelectCar>();
  SpriteObject("Background", "ui/select/bg.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  // The sun and the clouds keep below the bunting drawn across the sky.
  SpriteObject("SunRays", "effects/sun_rays.svg", {290, 290}, {6.0f, 2.1f, 0}, "Background", 1)->AddComponent<Rotation>();
  SpriteObject("Sun", "effects/sun.svg", {190, 190}, {6.0f, 2.1f, 0}, "Background", 2);
  decor::DriftingClouds(3, 1.6f, 2.5f, 3, 0.8f);
  // The garage's own tune ("selectionsnd" is the source the music switch starts again here).
  MusicPieces::AddSceneMusic("selectionsnd", MusicPieces::kGarage, SoundManager::musicOn == 1);

  GameObject* canvas = HudCanvas("Canvas", 0);
  auto* menus = canvas->AddComponent<MenuManager>();
  sc->menuManager = menus;
  GameObject* hudArea = UiObject("Hud", canvas, {0, 0}, {1920, 1080});
  GameObject* popups = UiObject("PopUps", canvas, {0, 0}, {1920, 1080});

  BuildSelectionHud(hudArea, popups, menus, *sc);
  BuildCarousel(hudArea, popups, menus);
  Tutorial::BuildInScene();
  // Last on the canvas, so it covers the buttons and the popups; on for the first second.
  sc->BlockAll = BlockAllLayer(canvas, true);
}
