#pragma once
// Foaming with the sponge: every bubble anchor of "CAR/Bubbles" the sponge touches shows
// its bubble. The sponge reports its count to the wash controller (stars at the counts in
// the tool table) and the last bubble; then the sponge is put away and the hose takes
// over to rinse.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

class SopeControler : public engine::Behaviour {
  BW_COMPONENT(SopeControler)
 public:
  SopeControler();

  static engine::Ref<SopeControler> ins;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> bubblesHolder;
  int bubuleCount = 0;
  // The whole vehicle is foamed: the sponge's work is done for this visit.
  bool foamed = false;

  void Start() override;
  void OnDestroy() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Reactive_bubles_Collider();

 private:
  void FoamingComplete();
};


// The bubble anchors "Bubbles" under the vehicle object: `count` anchors tagged "ANCHOR"
// spread over the body, each with a hidden bubble image, a circle trigger and the
// "activate" / "disable" animator. Positions are in the vehicle's own units, the body
// picture's pixels (origin at its bottom centre, `bodySize` wide and high).
engine::GameObject* BuildBubbleAnchors(engine::GameObject* vehicleCar, int count = 90,
                                       engine::Vec2 bodySize = {1200, 600});
// The bubble's pop-in ("activate") and pop-away ("disable") animations.
std::shared_ptr<engine::AnimatorController> BuildBubbleController();
