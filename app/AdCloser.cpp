#include "app/AdCloser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "game/ads/HouseAdProvider.h"

namespace app {
using namespace engine;

namespace {
// The close button grows in over 0.35 s; a child taps it once it stands still.
constexpr int kSettleFrames = 30;
}  // namespace

bool AdCloser::Busy(bool& held, Vec2 heldAt) {
  HouseAdCard* card = HouseAdCard::Current();
  if (!card) {
    if (pressed_) Input::FeedPointerUp(at_);
    pressed_ = false;
    frames_ = 0;
    return false;
  }
  if (held) {
    Input::FeedPointerUp(heldAt);
    held = false;
    return true;
  }
  if (pressed_) {
    Input::FeedPointerUp(at_);
    pressed_ = false;
    ++closed_;
    Log::Info("Autoplay: closed an ad card");
    return true;
  }
  // A video card counts down and goes by itself; an invitation offers its close button.
  GameObject* close = card->rewarded ? nullptr : card->closeButton.get();
  Rect r;
  if (!close || !close->activeInHierarchy() || !ScreenRectOf(close, r)) {
    frames_ = 0;
    return true;
  }
  if (++frames_ < kSettleFrames) return true;
  at_ = r.center();
  Input::FeedPointerDown(at_);
  pressed_ = true;
  return true;
}

}  // namespace app
