#pragma once
// A small wash scene for the hose and the soap: the camera, the wash controller with the
// two star bars it needs, the hose and sponge tools as the wash scene builds them, and a
// vehicle "CAR" (a world canvas in body pixels) with dirt patches, water sheet and
// bubble anchors, each of which a test may leave out.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"
#include "game/wash/Gameplay.h"
#include "game/wash/StarBar.h"
#include "game/wash/WashTools.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/Tutorial.h"
#include "game/wash/tools/Sponge.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WashToolBuilders.h"
#include "game/wash/tools/WaterHose.h"
#include "game/wash/tools/bubblesChang.h"

namespace hosetest {

using namespace engine;

struct Options {
  bool controller = true;
  bool car = true;
  bool dirt = true;
  bool water = true;
  int bubbles = 90;  // < 0: no "Bubbles" holder at all
};

// Where the vehicle stands (100 body pixels to a unit).
inline constexpr Vec3 kCarOrigin{0, -3, 0};
// The world point of something on the vehicle.
inline Vec3 At(const char* path) { return GameObject::Find(path, true)->transform()->position(); }
// The dirt patches sit side by side in the middle of the body.
inline Vec2 DirtPixel(int k) { return {-450.0f + 150.0f * (k - 1), 300}; }

inline GameObject* MakeBar(const std::string& name) { return StarBar::Build(name, nullptr, "03"); }

inline int StarsShown(GameObject* bar) {
  int n = 0;
  for (int k = 1; k <= 5; ++k) n += StarBar::Of(bar)->StarShown(k) ? 1 : 0;
  return n;
}

inline GameObject* BuildCar(const Options& o) {
  GameObject* car = GameObject::Create("CAR");
  auto* cv = car->AddComponent<Canvas>();
  cv->renderMode = RenderMode::WorldSpace;
  cv->sortingLayerName = "Vehicle";
  // Placed after the canvas turns world-space (a new canvas first fits the screen).
  car->transform()->SetPosition(kCarOrigin);
  car->transform()->SetLocalScale({0.01f, 0.01f, 1});
  if (o.dirt) {
    GameObject* dirt = GameObject::Create("Dirt", GameObject::Create("Mask", car));
    for (int k = 1; k <= 5; ++k) {
      GameObject* d = GameObject::Create("Dirt" + std::to_string(k), dirt);
      d->transform()->SetLocalPosition({DirtPixel(k).x, DirtPixel(k).y, 0});
      d->transform()->SetSizeDelta({140, 120});
      d->AddComponent<Image>();
    }
  }
  if (o.water) BuildWaterSheet(car);
  if (o.bubbles >= 0) BuildBubbleAnchors(car, o.bubbles);
  return car;
}

class HoseTest : public ::testing::Test {
 protected:
  void Open(Options o = {}) {
    scenekit::DefineSortingLayers();
    scenekit::MainCamera();
    if (o.controller) {
      GameObject* ctl = GameObject::Create("GameplayController");
      gp = ctl->AddComponent<Gameplay>();
      gp->BarRef(wash::Tool::WaterHose) = MakeBar("HoseBar");
      gp->BarRef(wash::Tool::Sponge) = MakeBar("SpongeBar");
      gp->ButtonNext = GameObject::Create("btnNext", nullptr, false);
      for (auto* guide : {&gp->dirt_tool, &gp->starins_tool, &gp->Nozal, &gp->wheelDist_remover, &gp->wex_tool,
                          &gp->pomp_tool})
        *guide = GameObject::Create("guide", nullptr, false);
      gp->hand = GameObject::Create("hand");
      gp->wheelhand = GameObject::Create("wheelhand");
    }
    GameObject* tools2 = GameObject::Create("Tools2");
    hoseRoot = BuildWaterHoseTool(tools2);
    nozzle = hoseRoot->FindChild("Nozzle");
    hose = nozzle->GetComponent<WaterHose>();
    sponge = BuildSpongeTool(GameObject::Create("Tools"));
    if (o.car) car = BuildCar(o);
    Engine::RunFrames(1);  // every Start has run: the hose is built and put away
  }

  // The pointer in reference pixels over a world point.
  static Vec2 Px(Vec3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
  static void Down(Vec3 world) { Input::FeedPointerDown(Px(world)); }
  static void Move(Vec3 world) { Input::FeedPointerMove(Px(world)); }
  static void Up(Vec3 world) { Input::FeedPointerUp(Px(world)); }

  // Moves the nozzle so that the spot it tests lies on a world point.
  void AimSplashAt(Vec3 world) {
    Vec3 d = world - hose->testPos->transform()->position();
    nozzle->transform()->SetPosition(nozzle->transform()->position() + Vec3{d.x, d.y, 0});
    hose->destinationPos = nozzle->transform()->position();
  }

  GameObject* Seg(int i) const { return hoseRoot->FindChild("Seg" + std::to_string(i)); }

  Gameplay* gp = nullptr;
  GameObject* hoseRoot = nullptr;
  GameObject* nozzle = nullptr;
  WaterHose* hose = nullptr;
  GameObject* sponge = nullptr;
  GameObject* car = nullptr;
};

}  // namespace hosetest
