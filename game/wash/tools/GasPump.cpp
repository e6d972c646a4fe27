#include "game/wash/tools/GasPump.h"

using namespace engine;

GasPump::GasPump() { RegisterMethod("DisableGasPump", &GasPump::DisableGasPump); }

void GasPump::DisableGasPump() {
  bTanking = false;
  bEnableDrag = true;
  bDrag = false;
  if (Nozzle && NozzleMask) {
    Nozzle->transform()->SetAnchoredPosition({0, 0});
    NozzleMask->transform()->SetAnchoredPosition({0, 0});
  }
  gameObject()->SetActive(false);
}
