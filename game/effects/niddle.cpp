/*
 * Start sets off motion::Wobble once; no per-frame code is needed.
 */
#include "game/effects/niddle.h"

#include "game/kit/MotionKit.h"

void niddle::Start() { motion::Wobble(gameObject(), 5, 0.7f); }
