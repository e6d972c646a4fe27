#pragma once
// The event system: turns the pointer into events on objects.
//
// Every pointer change is ray cast through all graphics (and colliders) under the
// point, front to back. The first hit decides: handlers are looked up from the hit
// object up its parents (pointer down, click, drag); pointer enter / exit follow the
// hit as it changes. Moving a pressed pointer beyond the drag threshold begins a drag;
// a drag handled by another object than the press (a scroll view under a button) takes
// the press away, and a press that became a drag never clicks. When the first hit is a
// collider, that collider's object also receives OnMouseDown / OnMouseDrag (every frame
// while held) / OnMouseUp; a graphic in front (an input-blocking layer) swallows them.
// The pointer data carries the pointer's world point with its screen point, so what
// follows a finger never converts it again (those argument-less mouse events read it
// from pointerData()).
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"

namespace engine {

class EventSystem : public EngineSystem {
 public:
  // The one event system; created and registered on first use.
  static EventSystem* current();

  const char* SystemName() const override { return "EventSystem"; }
  int Order() const override { return -50; }
  void PreUpdate() override;
  void Reset() override;
  void OnSceneUnloading(Scene&) override;

  // Distance in reference pixels a pressed pointer must move before a drag begins.
  // By default derived from Screen::dpi: max(5, round(dpi / 160 * 10)).
  int pixelDragThreshold() const;
  void SetPixelDragThreshold(int px);  // negative: back to the dpi default
  static int DefaultDragThreshold(float dpi);

  // Mouse-style hover: enter / exit while no button is held. Off by default, like a
  // finger: enter on press, exit on release.
  bool hoverWithoutPress = false;

  // All hits under data.position, front to back: screen-overlay canvases first, then
  // higher sorting layer, higher sorting order, then for graphics the later drawn (later
  // in the hierarchy) and for colliders the nearer to the camera.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  // A graphic (not a collider) is the first hit under the pointer.
  bool IsPointerOverGameObject() const;

  const PointerEventData& pointerData() const { return data_; }
  bool pointerHeld() const { return held_; }
  // Presses that reached something that handles them (a button, a drag, a collider's
  // mouse events) since the program started; a press swallowed by a blocking layer or
  // landing on bare background does not count. The monkey watches it for stuck scenes.
  long long acceptedPresses() const { return acceptedPresses_; }

  // Where colliders come from: the 2D and 3D physics worlds unless a test replaces it.
  using ColliderQuery = std::function<void(Vec2 worldPoint, std::vector<Component*>& out)>;
  void SetColliderQuery(ColliderQuery q);

  // Internal: called in order for each queued pointer event.
  void HandlePointerDown(Vec2 px);
  void HandlePointerMove(Vec2 px);
  void HandlePointerUp(Vec2 px);

 private:
  EventSystem();
  void BeginFrame();
  void EndEvents();
  void SetPosition(Vec2 px);  // the screen point and its world point
  RaycastResult FirstHit(Vec2 px);
  void SyncData();
  void HandleEnterExit(GameObject* newEnter);
  void ProcessDrag();
  static void SendMouse(GameObject* target, void (Behaviour::*fn)());

  PointerEventData data_;
  Ref<GameObject> enter_, press_, rawPress_, drag_, mouseTarget_, lastPress_;
  std::vector<Ref<GameObject>> hovered_;
  std::vector<RaycastResult> hits_;
  bool held_ = false;
  bool downThisFrame_ = false;
  long long acceptedPresses_ = 0;
  int dragThreshold_ = -1;
  ColliderQuery colliderQuery_;
};

}  // namespace engine
