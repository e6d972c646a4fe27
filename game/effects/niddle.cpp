/*
 * A single Wobble call at the start does the trembling.
 */
#include "game/effects/niddle.h"

#include "game/effects/MotionKit.h"

void niddle::Start() { motion::Wobble(gameObject(), 5, 0.7f); }
