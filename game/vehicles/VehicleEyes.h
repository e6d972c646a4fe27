#pragma once
// The blink of a vehicle's eyes: an animator on "Eyes" that swaps its children "Open" and
// "Closed" every few seconds. The washed vehicle and the carousel's vehicles share it.
#include <memory>

#include "engine/anim/AnimatorController.h"

std::shared_ptr<engine::AnimatorController> EyesController();
