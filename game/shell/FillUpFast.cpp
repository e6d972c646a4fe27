/*
 * Restarts an image's fill at each enable, then steps it per frame, idling without an Image.
 */
#include "game/shell/FillUpFast.h"

using namespace engine;

void FillUpFast::OnEnable() {
  image_ = gameObject()->GetComponent<Image>();
  if (image_) image_->fillAmount = 0;
}

void FillUpFast::Update() {
  if (image_ && image_->fillAmount < 1) image_->fillAmount = image_->fillAmount + 0.05f;
}
