#pragma once
// The garage's panels in the wash scene: the sale offer with its buyers that opens after
// the visit's last tool, and the vehicle choice with a panel per garage, paged left and
// right, with the gift and the garage unlocks. Builds the garage controller
// Cars_controler_scritp and wires every field and button.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

class Cars_controler_scritp;

// What the panels take from the salon they lie over.
struct SalonHooks {
  std::function<void()> home;            // the salon's home button: back from the panels
  std::function<void()> previous, next;  // page the vehicle choice
  // The salon's coin counter, which steps aside while the choice shows its own.
  engine::GameObject* coinCounter = nullptr;
};

struct GaragePanels {
  engine::GameObject* offer = nullptr;   // "OfferPanleCanvce"
  engine::GameObject* choice = nullptr;  // "carSelectionpanle"
  std::vector<engine::GameObject*> garages;  // the choice's panels, "GaragePanel1" on
  Cars_controler_scritp* trade = nullptr;
};

GaragePanels BuildGaragePanels(const SalonHooks& salon);
