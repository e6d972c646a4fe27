#pragma once
// The soap sponge ("Tools/Sponge"): follows the finger, tilts as it scrubs and stays on
// the screen vertically. Foaming itself is SopeControler's, on the same object.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Sponge : public engine::Behaviour {
  BW_COMPONENT(Sponge)
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  // Bool parameter "clean" is true while scrubbing.
  engine::Ref<engine::Animator> anim;
  float x = 0, y = 0;
  engine::Vec3 diffPos{0, 0, 0};

  void Awake() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // Scrubbing squashes the sponge and shows its foam (child "Foam").
  static std::shared_ptr<engine::AnimatorController> BuildController();

 private:
  // The pointer's world point at the sponge's depth; false without a camera.
  bool PointerWorld(engine::Vec3& out);
  void Place(float yMin, float yMax, bool tilt);
};

