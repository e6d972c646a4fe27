/*
 * Leaves the whole sway to motion::Wobble, started once in Start.
 */
#include "game/effects/CranEffect.h"

#include "game/effects/MotionKit.h"

void CranEffect::Start() { motion::Wobble(gameObject(), 3, 1.0f); }
