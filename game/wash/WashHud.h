#pragma once
// The wash scene's HUD, over the salon: the two tool rows with the buttons, their guides
// and stars, the star bars, the next, home and restart buttons, the garage coins, the
// test drive's pedal and speed meter, and the celebrations. It sets the controller's
// fields of what it builds.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ToolkitButton.h"
#include "game/wash/WashTools.h"

class Gameplay;

struct WashHud {
  std::vector<engine::GameObject*> buttons;  // the tool buttons in tool-id order
  engine::GameObject* needle = nullptr;      // the speed meter's needle
  engine::ToolkitButton* pedal = nullptr;    // the gas pedal
};

WashHud BuildWashHud(Gameplay& gp);
// One tool button under `row`: its picture, glow, five stars, look and lock, and a click
// that runs the tool's select operation on `gp`.
engine::GameObject* BuildToolButton(const wash::ToolInfo& tool, engine::GameObject* row, engine::Ref<Gameplay> gp);
