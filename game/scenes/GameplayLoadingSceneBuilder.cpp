// The short loading scene on the way into the wash: a car on the road with spinning
// wheels and a revving engine, then "Gameplay" opens.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/Loading.h"
#include "game/shell/Loading_scene_script.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Spinner.h"

using namespace engine;
using namespace scenekit;

// Puts the loading logic, the wheels and the engine sound on or under one car object. The Loading
// component gets its references by hand here, so a new wheel or sound must be registered with it
// too.
void BuildGameplayLoadingScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  MainCamera();
  SpriteObject("Background", "ui/loading_road_bg.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  GameObject* car = SpriteObject("Car", "ui/loading_car.svg", {760, 400}, {0, -0.6f, 0}, "Vehicle", 0);

  auto* loading = car->AddComponent<Loading>();
  loading->SceneLoadTime = 0.3f;
  for (float x : {-2.3f, 2.3f}) {
    // Order 1 on the car's own layer draws the wheel in front of the body, which has order 0.
    GameObject* wheel = SpriteObject("Wheel", "ui/loading_wheel.svg", {170, 170}, {x, -1.55f, 0}, "Vehicle", 1, car);
    auto* s = wheel->AddComponent<Spinner>();
    s->axis = Spinner::Axis::Z;
    // Both wheels go into the same list, so Loading can reach their spinners together.
    loading->z.push_back(s);
  }
  auto* hum = car->AddComponent<AudioSource>();
  hum->clip = SynthLibrary::Get("engine_hum");
  hum->loop = true;
  hum->volume = 0.35f;
  hum->playOnAwake = true;
  // Loading keeps the source, which gives it a handle on the looping sound.
  loading->enginesound = hum;

  GameObject* canvas = ScreenCanvas("Canvas", 0);
  BlockAllLayer(canvas, true);
  GameObject::Create("LoadingScript")->AddComponent<Loading_scene_script>();
}
