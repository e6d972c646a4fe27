/*
 * Moves both fills by 0.005 a frame, with b_start giving the direction of the object's own image.
 * The child is optional, but without an own image nothing moves.
 */
#include "game/effects/filAmountBothOrigen.h"

#include "game/kit/MotionKit.h"

using namespace engine;

void filAmountBothOrigen::OnEnable() {
  own_ = gameObject()->GetComponent<Image>();
  child_ = gameObject()->childCount() > 0 ? gameObject()->GetChild(0)->GetComponent<Image>() : nullptr;
  for (Image* i : {own_.get(), child_.get()})
    if (i) {
      i->fillAmount = 0;
      i->fillOrigin = 0;
    }
}

void filAmountBothOrigen::Update() {
  if (!own_) return;
  if (child_) child_->fillAmount = motion::FillStep(child_->fillAmount, 0.005f);
  if (!b_start) {
    own_->fillAmount = motion::FillStep(own_->fillAmount, 0.005f);
    if (own_->fillAmount >= 1) {
      // A full image looks the same from either end, so the origin can change here unseen. The
      // emptying then uncovers the child from the end where the filling began.
      own_->fillOrigin = 1;
      if (child_) child_->fillOrigin = 0;
      b_start = true;
    }
  } else {
    own_->fillAmount = motion::FillStep(own_->fillAmount, -0.005f);
    if (own_->fillAmount <= 0) {
      own_->fillOrigin = 0;
      if (child_) child_->fillOrigin = 0;
      b_start = false;
    }
  }
}
