/*
 * Keeps one pointer per side, starting at a do-nothing default, so callers need no null check.
 */
#include "game/shell/Visit.h"

namespace visit {

namespace {
WashSide gNoWash;
GarageSide gNoGarage;
WashSide* gWash = &gNoWash;
GarageSide* gGarage = &gNoGarage;
}  // namespace

WashSide& Wash() { return *gWash; }
GarageSide& Garage() { return *gGarage; }
void Serve(WashSide& side) { gWash = &side; }
void Serve(GarageSide& side) { gGarage = &side; }

}  // namespace visit
