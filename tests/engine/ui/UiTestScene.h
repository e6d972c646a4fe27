#pragma once
// A camera, an overlay canvas and helpers to place images and to tap / drag in
// reference pixels, shared by the UI and input tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace uitest {

using namespace engine;

// Writes "name:event" for every pointer event it gets.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
  BW_COMPONENT(Recorder)
 public:
  explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnMouseDown() override { Add("mousedown"); }
  void OnMouseDrag() override { Add("mousedrag"); }
  void OnMouseUp() override { Add("mouseup"); }

 protected:
  void Add(const std::string& e) {
    if (log_) log_->push_back(name() + ":" + e);
  }
  std::vector<std::string>* log_;
};

// Also takes drags.
class DragRecorder : public Recorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  BW_COMPONENT(DragRecorder)
 public:
  using Recorder::Recorder;
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
};

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    canvasObj = GameObject::Create("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
  }

  // An image centred at (x, y) reference pixels from the canvas centre.
  Image* MakeImage(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent ? parent : canvasObj);
    g->transform()->SetAnchoredPosition(pos);
    g->transform()->SetSizeDelta(size);
    return g->AddComponent<Image>();
  }

  // Screen pixel of a canvas-local point (the canvas centre is the screen centre).
  static Vec2 Px(Vec2 local) { return {960 + local.x, 540 + local.y}; }

  static void Tap(Vec2 px) {
    Input::FeedPointerDown(px);
    Input::FeedPointerUp(px);
    Engine::RunFrames(1);
  }
  // Press, move in `steps` frames to `to`, release.
  static void Drag(Vec2 from, Vec2 to, int steps = 4) {
    Input::FeedPointerDown(from);
    Engine::RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::FeedPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
      Engine::RunFrames(1);
    }
    Input::FeedPointerUp(to);
    Engine::RunFrames(1);
  }

  Camera* camera = nullptr;
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

}  // namespace uitest
