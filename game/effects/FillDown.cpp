/*
 * Takes 0.005 off fillAmount each frame, so the pace follows the frame rate; OnEnable refills it.
 */
#include "game/effects/FillDown.h"

#include "game/kit/MotionKit.h"

using namespace engine;

void FillDown::OnEnable() {
  image_ = gameObject()->GetComponent<Image>();
  if (image_) image_->fillAmount = 1;
}

void FillDown::Update() {
  if (image_ && image_->fillAmount > 0) image_->fillAmount = motion::FillStep(image_->fillAmount, -0.005f);
}
