/*
 * Adds 0.005 to fillAmount each frame until it reaches 1; OnEnable empties it to start over.
 */
#include "game/effects/FillUp.h"

#include "game/kit/MotionKit.h"

using namespace engine;

void FillUp::OnEnable() {
  image_ = gameObject()->GetComponent<Image>();
  if (image_) image_->fillAmount = 0;
}

void FillUp::Update() {
  if (image_ && image_->fillAmount < 1) image_->fillAmount = motion::FillStep(image_->fillAmount, 0.005f);
}
