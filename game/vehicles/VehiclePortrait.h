#pragma once
// A vehicle as a still picture for a card or a panel: its body with its wheels and its
// face, drawn the way the wash stages it, at any width (the height is half the width).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// The object is named `name`, centred on `at` in `parent`; its children are "Wheel1"..
// and "Eyes". `tint` colours everything alike (a card greys a sold vehicle this way).
engine::GameObject* VehiclePortrait(const std::string& name, engine::GameObject* parent, engine::Vec2 at, float width,
                                    int vehicle, engine::Color tint = engine::Color::white(), bool eyes = true);
