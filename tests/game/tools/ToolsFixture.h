#pragma once
// A small wash scene for the tools: the camera, the wash controller (which counts the
// stars), every tool built by its builder, and a vehicle "CAR" on a 0.01-scaled canvas
// whose parts each test adds where it needs them. A finger is driven through the real
// input queue, so presses, drags and ray casts go the way they go in the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/Tutorial.h"
#include "game/wash/tools/WashToolBuilders.h"

namespace toolstest {

using namespace engine;

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    car = GameObject::Create("CAR");
    car->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    car->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    car->transform()->SetSizeDelta({1200, 600});
  }

  // Builds the tools and the controller once the vehicle's parts are in place.
  void Open() {
    AttachToolParts(car);
    // The same tools, at the same places, as the wash scene builds.
    BuildWashTools();
    gp = GameObject::Create("GameplayController")->AddComponent<Gameplay>();
    Engine::RunFrames(2);  // every Start has run, colliders are built
  }

  // A UI part of the vehicle at a world point, drawn `px` pixels across.
  GameObject* CarPart(const std::string& path, Vec3 world, Vec2 px = {100, 100}, bool image = true) {
    GameObject* parent = car;
    std::string rest = path;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
      const std::string name = rest.substr(0, slash);
      GameObject* next = parent->FindChild(name);
      if (!next) {
        next = GameObject::Create(name, parent);
        next->transform()->SetSizeDelta({0, 0});
      }
      parent = next;
    }
    GameObject* g = GameObject::Create(rest, parent);
    g->transform()->SetSizeDelta(px);
    g->transform()->SetPosition(world);
    if (image) g->AddComponent<Image>();
    return g;
  }

  static Vec2 Screen(Vec3 w) { return {960 + w.x * 100, 540 + w.y * 100}; }
  static Vec3 Pos(const std::string& path) { return GameObject::Find(path, true)->transform()->position(); }

  // Finger down on a tool's art and a short slide, so the tool's drag begins.
  void Grab(const std::string& path) {
    finger = Screen(Pos(path));
    Input::FeedPointerDown(finger);
    Engine::RunFrames(1);
    MoveFinger(finger + Vec2{40, 0});
  }
  void MoveFinger(Vec2 px) {
    finger = px;
    Input::FeedPointerMove(px);
    Engine::RunFrames(1);
  }
  void MoveFingerTo(Vec3 world) { MoveFinger(Screen(world)); }
  void Lift() {
    Input::FeedPointerUp(finger);
    Engine::RunFrames(1);
  }

  GameObject* car = nullptr;
  Gameplay* gp = nullptr;
  Vec2 finger;
};

}  // namespace toolstest
