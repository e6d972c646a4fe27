#pragma once
// The garage's panels in the wash scene: the sale offer with its buyers that opens after
// the visit's last tool, and the vehicle choice with a panel per garage, paged left and
// right, with the gift and the garage unlocks. Builds the garage controller
// Cars_controler_scritp and wires every field and button.
#include "engine/core/GameObject.h"

class Gameplay;
class Cars_controler_scritp;

struct GaragePanels {
  engine::GameObject* offer = nullptr;   // "OfferPanleCanvce"
  engine::GameObject* choice = nullptr;  // "carSelectionpanle"
  Cars_controler_scritp* trade = nullptr;
};

GaragePanels BuildGaragePanels(Gameplay& gp);
