/*
 * Leaves the nodding to the shared Wobble helper, started once.
 */
#include "game/effects/headEffect.h"

#include "game/effects/MotionKit.h"

void headEffect::Start() { motion::Wobble(gameObject(), 1, 0.7f); }
