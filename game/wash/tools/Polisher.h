#pragma once
// The polisher ("Tools/Polisher", tool id "09"). It works only on patches the cloth has
// armed: each rub makes the wax fainter, and the fourth rub since arming wipes the patch
// clear, lights its sparkle and earns a star.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "game/kit/FingerDrag.h"

class Polisher : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(Polisher)
 public:
  Polisher();

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ParticleSystem> psSparkles1, psSparkles2, psSparkles3, psSparkles4, psSparkles5;
  // -1: the patch is not armed (or already polished); 0..3: polish rubs since arming.
  int wax1Status = -1, wax2Status = -1, wax3Status = -1, wax4Status = -1, wax5Status = -1;
  engine::PointerEventData pointerData;
  // Armed patches still to polish, "Wax1,Wax3,": read by the tutorial hand.
  std::string LeftToBeCleaned;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  void TestWax();
  // Turns every sparkle's emission off (the cloth calls this on each wax rub).
  void StopSparcles();

  int* WaxStatus(int n);
  engine::ParticleSystem* Sparkle(int n) const;

 private:
  engine::Routine PolishRub(std::string name);
};
