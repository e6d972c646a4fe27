/*
 * Runs the shared wobble on its object, 0.7 seconds a swing.
 */
#include "game/kit/headEffect.h"

#include "game/kit/MotionKit.h"

void headEffect::Start() { motion::Wobble(gameObject(), 1, 0.7f); }
