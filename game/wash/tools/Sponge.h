#pragma once
// The soap sponge ("Tools/Sponge"): follows the finger, tilts as it scrubs and stays on
// the screen vertically. Foaming itself is SopeControler's, on the same object.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/kit/FingerDrag.h"

class Sponge : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(Sponge)
 public:
  // Bool parameter "clean" is true while scrubbing.
  engine::Ref<engine::Animator> anim;

  void Awake() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  // Scrubbing squashes the sponge and shows its foam (child "Foam").
  static std::shared_ptr<engine::AnimatorController> BuildController();
};

