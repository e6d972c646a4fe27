#pragma once
// The autoplays close the game's ad cards the way a child does: they wait for the
// card's close button to come, then tap it, so the ad path is played end to end. A
// video card plays to its end and closes itself.
#include "engine/core/Math.h"

namespace app {

class AdCloser {
 public:
  // True while an ad card is on screen: the caller leaves its own play for this frame
  // (and its clocks stand still). `held` is the caller's finger: one that is down is
  // lifted first, as a child lets go of a tool when a card jumps up.
  bool Busy(bool& held, engine::Vec2 heldAt);
  int closed() const { return closed_; }

 private:
  bool pressed_ = false;
  engine::Vec2 at_;
  int frames_ = 0;  // frames the close button has been up (it grows in first)
  int closed_ = 0;
};

}  // namespace app
