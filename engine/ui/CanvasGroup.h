#pragma once
// Fades and switches a whole UI subtree: alpha multiplies into every graphic below,
// interactable off makes buttons below non-interactable, blocksRaycasts off makes ray
// casts pass through the subtree.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
  BW_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined values of the enabled groups on the object and its parents.
  static float AlphaFor(const GameObject* obj);
  static bool InteractableFor(const GameObject* obj);
  static bool BlocksRaycastsFor(const GameObject* obj);
};

}  // namespace engine
