// The home scene ("MainScene"): the home screen (HomeBuilder) with its popups
// (HomePopUps). Here the home's behaviours are created and joined: the popup manager on
// "Canvas", the home buttons and back key on the main camera, the controller, the music.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/effects/DecorBuilders.h"
#include "game/effects/ParticlePresets.h"
#include "game/effects/Rotation.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/home/HomeBuilder.h"
#include "game/home/HomePopUps.h"
#include "game/home/HomeScene.h"
#include "game/shell/MainMenuButton.h"
#include "game/shell/MenuManager.h"
#include "game/home/Privacy_polocy.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/MusicPieces.h"

using namespace engine;
using namespace scenekit;

void BuildMainScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  GameObject* camera = MainCamera(5.4f, Color::Hex(0x7fd0ff));
  // The home's back key ("ExitGame" on the stack) lands on the camera's object.
  auto* buttons = camera->AddComponent<MainMenuButton>();

  SpriteObject("Background", "ui/home/home_bg.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  // The sky lives: a smiling sun with turning rays, clouds drifting by, balloons to pop.
  SpriteObject("SunRays", "effects/sun_rays.svg", {420, 420}, {6.0f, 2.9f, 0}, "Background", 1)->AddComponent<Rotation>();
  SpriteObject("Sun", "effects/sun.svg", {260, 260}, {6.0f, 2.9f, 0}, "Background", 2);
  decor::DriftingClouds(3, 2.6f, 4.3f, 3);
  decor::Balloons(-8.5f, 8.5f, 4, 4.0f);
  ParticleSystem* bubbles = Burst("HomeBubbles", {0, -5.6f, 0}, ParticlePresets::Bubbles, true);
  bubbles->shape.radius = 8;
  bubbles->emission.rateOverTime = 5;

  AudioSource* tune = MusicPieces::AddSceneMusic("HomeMusic", MusicPieces::kHome, false);  // the menus start it

  // The controller starts first: it lifts the input block, then the popup manager's
  // first visit puts it on again.
  GameObject* controller = GameObject::Create("HomeController");
  auto* home = controller->AddComponent<HomeScene>();

  GameObject* canvas = ScreenCanvas("Canvas");
  auto* menus = canvas->AddComponent<MenuManager>();
  menus->_bgMusic = tune;

  // The popups are built first so the screen's buttons can point at them; they are
  // moved above the screen afterwards.
  HomePopUps popups = BuildHomePopUps(canvas, *menus);
  HomeScreen screen = BuildHomeScreen(canvas, *home, *buttons, *menus, popups.privacy, popups.parents);
  popups.root->SetSiblingIndex(canvas->childCount() - 1);
  BuildHomeLoading(canvas, screen);
  GameObject* block = BlockAllLayer(canvas, false);
  block->AddComponent<CanvasGroup>()->alpha = 0;

  menus->BlockAll = block;
  home->PopUpSettings = popups.settings;
  home->menuManager = menus;
  home->BlockAll = block;
  home->Loading = screen.loading;
  home->progressBar = screen.progressBar;
  buttons->ExistPanel = popups.exit;
  buttons->RateUs = popups.rateUs;
  for (GameObject* b : screen.buttons) buttons->Buttons.push_back(b);
  if (auto* notice = popups.privacyNotice->GetComponent<Privacy_polocy>())
    for (GameObject* b : screen.buttons) notice->Buttons.push_back(b);
  if (auto* ss = popups.settings->GetComponent<SoundSettings>()) ss->music = tune->gameObject();
}
