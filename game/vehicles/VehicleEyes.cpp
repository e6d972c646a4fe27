/*
 * Builds the blink controller on the first call and returns that same shared one afterwards.
 */
#include "game/vehicles/VehicleEyes.h"

using namespace engine;

std::shared_ptr<AnimatorController> EyesController() {
  static std::shared_ptr<AnimatorController> c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "Eyes";
    auto blink = std::make_shared<AnimationClip>("Blink", 3.4f, true);
    // The eyes shut at 3.1 s and reopen at 3.28 s; both curves must switch together.
    blink->Curve("Open", AnimProperty::Active, {{0, 1}, {3.1f, 0}, {3.28f, 1}});
    blink->Curve("Closed", AnimProperty::Active, {{0, 0}, {3.1f, 1}, {3.28f, 0}});
    ctl->AddState("Blink", blink);
    return ctl;
  }();
  return c;
}
