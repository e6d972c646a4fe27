#pragma once
// The wax cloth ("Tools/CleaningCloth", tool id "08"). Dragged over the vehicle, it rubs
// the wax patch under the finger every 0.5 s: each rub makes the patch more opaque, and
// the fourth rub of a patch earns a star. Every rub also arms that patch for the polisher.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "game/kit/FingerDrag.h"

class Polisher;

class CleaningCloth : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(CleaningCloth)
 public:
  CleaningCloth();

  engine::Ref<engine::Animator> anim;
  // Rubs each patch has had from the cloth.
  int wax1Status = 0, wax2Status = 0, wax3Status = 0, wax4Status = 0, wax5Status = 0;
  engine::PointerEventData pointerData;
  engine::Ref<Polisher> polisher;
  // Wax patches not yet fully waxed, "Wax1,Wax2,": read by the tutorial hand.
  std::string LeftToBeCleaned;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  // Repeating call while dragged: rubs the first wax patch under the finger.
  void TestWax();

  // The cloth's own status of patch n (1..5); null for any other n.
  int* WaxStatus(int n);

 private:
  engine::Routine WaxRub(std::string name);
};
