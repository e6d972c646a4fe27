#pragma once
// The fuel pump ("GasPump", tool id "11"), a canvas object. Dragged until its nozzle tip is
// near the vehicle's "FuelTank", it snaps on and slides the nozzle in (the nozzle moves
// against its mask, so it disappears into the tank); every second of tanking earns a star,
// up to five in all. Dragging it while tanking pulls the nozzle out again.
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"

class GasPump : public engine::Behaviour,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler,
                public engine::IPointerUpHandler {
  BW_COMPONENT(GasPump)
 public:
  GasPump();

  bool bEnableDrag = true;
  bool bDrag = false;
  bool bTanking = false;
  float x = 0, y = 0;
  engine::Ref<engine::GameObject> NozzleTip;
  engine::Ref<engine::GameObject> FuelTank;
  engine::Ref<engine::GameObject> NozzleMask;
  engine::Ref<engine::GameObject> Nozzle;
  // Seconds of tanking counted, 0..5; kept for as long as the pump lives.
  int fuel = 0;

  void Start() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // Back to free and hidden, from any state.
  void DisableGasPump();

 private:
  engine::Routine Insert();
  engine::Routine CountTime();
  engine::Routine Remove();
  void SlideNozzle(float i);
};
