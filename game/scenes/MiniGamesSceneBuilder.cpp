// The mini-games' hub ("Mini_Games"): a fairground with two big doors (the claw
// machines, the bunny shop), the home button, the mascot and drifting bubbles.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/MiniGamesHub.h"
#include "game/minigames/MiniKit.h"
#include "game/effects/DecorBuilders.h"
#include "game/kit/MascotBuilder.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/MusicPieces.h"

using namespace engine;
using namespace scenekit;
using namespace minikit;

namespace {

// A door that breathes on its holder, so the press wiggle on the door stays its own.
GameObject* Door(const char* name, GameObject* canvas, Vec2 pos, const char* art, float delay, std::function<void()> f) {
  GameObject* holder = UiObject(std::string(name) + "Holder", canvas, pos, {440, 620});
  BigButton(name, holder, {0, 0}, {440, 620}, art, std::move(f));
  DOScale(holder->transform(), 1.05f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetDelay(delay);
  return holder;
}

}  // namespace

void BuildMiniGamesScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  GameObject* cam = MainCamera(5.4f, Color::Hex(0x7fd0ff));
  auto* hub = cam->AddComponent<MiniGamesHub>();  // the back key lands on the camera
  SpriteObject("Background", std::string(kArt) + "hub_bg.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  // The sky lives here too: clouds drift over the painted hills.
  decor::DriftingClouds(2, 1.5f, 2.6f, 1, 0.8f);
  ParticleSystem* bubbles = Burst("HubBubbles", {0, -5.6f, 0}, ParticlePresets::Bubbles, true);
  bubbles->shape.radius = 8;
  bubbles->emission.rateOverTime = 4;

  // The mini-games share one piece: it plays on from scene to scene.
  MusicPieces::AddSceneMusic("HubMusic", MusicPieces::kClaw, SoundManager::musicOn == 1);

  GameObject* canvas = ScreenCanvas("Canvas");
  Ref<MiniGamesHub> h = hub;
  Door("ClawDoor", canvas, {-420, -60}, "door_claw", 0, [h] {
    if (h) h->OnClickClawMachines();
  });
  Door("BunnyShopDoor", canvas, {420, -60}, "door_bunny", 0.45f, [h] {
    if (h) h->OnClickBunnyShop();
  });
  BigButton("btnHome", canvas, {-830, 430}, {170, 170}, "wash/ui_tool_home.svg", [h] {
    if (h) h->OnClickHome();
  });

  // The mascot between the doors, waving the child on.
  GameObject* mascotHolder = UiObject("Mascot", canvas, {0, -330}, {420, 460});
  mascotHolder->transform()->SetLocalScale({0.6f, 0.6f, 1});
  GameObject* doded = BuildDodedCharacter(mascotHolder);
  mascot::ShowPose(doded, mascot::kHappy);
  BlockAllLayer(canvas, false);
}
