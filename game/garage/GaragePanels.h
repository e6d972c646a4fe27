#pragma once
// The garage's panels in the wash scene: the sale offer that opens after the visit's last
// tool, and the vehicle choice with a panel per garage, paged left and right. The garage
// trade fills them in; until then the offer sells at once and the choice takes the vehicle.
#include "engine/core/GameObject.h"

class Gameplay;

struct GaragePanels {
  engine::GameObject* offer = nullptr;   // "OfferPanleCanvce"
  engine::GameObject* sell = nullptr;    // its button
  engine::GameObject* choice = nullptr;  // "carSelectionpanle"
  engine::GameObject* take = nullptr;    // its button
};

// Builds both panels (hidden) and sets the controller's offer, choice and garage panels.
GaragePanels BuildGaragePanels(Gameplay& gp);
