#pragma once
// The root of a UI tree. A screen-space canvas places itself over the camera view each
// frame so that its children, laid out in reference pixels (1920x1080, centre at the
// canvas origin), land on the right world units. A world-space canvas keeps the
// transform the scene gave it (scenes use scale 0.01 so children are still in pixels).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectUtility.h"

namespace engine {

class Camera;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  BW_COMPONENT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  float planeDistance = 100;  // screen-space camera canvases: distance in front of the camera
  Ref<Camera> worldCamera;    // empty: the main camera

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  bool isOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
  int sortingLayerOrder() const;

  // Fits a screen-space canvas to the camera view now (done every frame anyway).
  void UpdatePlacement();
  // World units per reference pixel of this canvas's children.
  float scaleFactor() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static const std::vector<Canvas*>& Enabled();
  static void UpdateAll();

  // The on-screen rectangle (reference pixels, origin bottom-left) of an object that has
  // a rect (UI objects) or a sprite renderer. False for anything else.
  static bool ScreenRectOf(const GameObject* obj, Rect& out);
};

}  // namespace engine
