// Stand-ins for scenes still to be built: never a blank screen, and every scene name
// of the table loads.
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/garage/CarouselBuilder.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;

void BuildPlaceholderScene(Scene& scene, const std::string& picture) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  MainCamera();
  SpriteObject("Background", "ui/loading_placeholder_bg.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  SpriteObject("Picture", "ui/loading_placeholder_" + picture + ".svg", {620, 620}, {0, 0.4f, 0}, "Background", 5);

  GameObject* canvas = ScreenCanvas("Canvas", 0);
  GameObject* label = UiObject("SceneLabel", canvas, {0, -440}, {560, 84});
  UiImage(label, "ui/loading_label.svg");
  GameObject* name = UiObject("SceneName", label, {0, 2}, {520, 70});
  UiText(name, scene.name(), 40, kInk);
  // A stand-in is never a dead end: the home button, where every real scene has one.
  RoundButton("btnHome", canvas, {-830, 430}, 160, "wash/ui_tool_home.svg", [] {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    SceneManager::LoadScene("MainScene");
  });
  BlockAllLayer(canvas, false);
}
