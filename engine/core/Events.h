#pragma once
// Pointer events delivered by the event system (engine/input) to UI and game behaviours.
// A component receives an event by also deriving from the matching handler interface;
// the event system looks for a handler on the hit object, then up its parents.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Component;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Component* graphic = nullptr;  // the graphic (or collider) that was hit
  float distance = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;                 // hierarchy draw depth: higher is in front
  Vec2 screenPosition;
  Vec3 worldPosition;
  bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels of the 1920x1080 reference frame, origin bottom-left
  Vec3 worldPosition;  // the world point under `position` through the main camera (z 0)
  Vec2 delta;          // movement since the previous event
  Vec2 pressPosition;
  PointerButton button = PointerButton::Left;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  GameObject* pointerEnter = nullptr;
  GameObject* pointerPress = nullptr;   // the object that received the press
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerDrag = nullptr;    // the object that receives drag events
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;
  void Use() { used = true; }
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };

}  // namespace engine
