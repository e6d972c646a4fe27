/*
 * Start hands the whole sway to motion::Wobble, so nothing here runs per frame.
 */
#include "game/effects/CranEffect.h"

#include "game/kit/MotionKit.h"

void CranEffect::Start() { motion::Wobble(gameObject(), 3, 1.0f); }
