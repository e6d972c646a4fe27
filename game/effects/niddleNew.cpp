/*
 * Makes the same motion::Wobble call as niddle, with 3 degrees for 5.
 */
#include "game/effects/niddleNew.h"

#include "game/kit/MotionKit.h"

void niddleNew::Start() { motion::Wobble(gameObject(), 3, 0.7f); }
