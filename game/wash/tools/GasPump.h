#pragma once
// The fuel pump ("GasPump", tool id "11"), a canvas object. Dragged until its nozzle tip is
// near the vehicle's "FuelTank", it snaps on and slides the nozzle in (the nozzle moves
// against its mask, so it disappears into the tank); every second of tanking earns a star,
// up to five in all. Dragging it while tanking pulls the nozzle out again.
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "game/kit/FingerDrag.h"

class GasPump : public engine::Behaviour, public FingerDrag::Tool, public engine::IPointerUpHandler {
  BW_COMPONENT(GasPump)
 public:
  GasPump();

  bool bTanking = false;
  engine::Ref<engine::GameObject> NozzleTip;
  engine::Ref<engine::GameObject> FuelTank;
  engine::Ref<engine::GameObject> NozzleMask;
  engine::Ref<engine::GameObject> Nozzle;
  // Seconds of tanking counted, 0..5; kept for as long as the pump lives.
  int fuel = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // Back to free and hidden, from any state.
  void DisableGasPump();

 private:
  engine::Routine Insert();
  engine::Routine CountTime();
  engine::Routine Remove();
  void SlideNozzle(float i);
};
