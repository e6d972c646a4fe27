// The garage panels of the vehicle choice, paged left and right; the trade keeps its
// buttons in step (the visit's garage side).
#include "engine/tween/Tween.h"
#include "game/shell/Visit.h"
#include "game/wash/Gameplay.h"

using namespace engine;

void Gameplay::Next_panle() {
  int n = static_cast<int>(garage_panles.size());
  if (count + 1 < n) {
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {-1000, 0, 0}, 0.3f);
    if (garage_panles[count + 1]) DOLocalMove(garage_panles[count + 1]->transform(), {0, 0, 0}, 0.3f);
    ++count;
  }
  visit::Garage().Paged(count, true);
}

void Gameplay::privious_panle() {
  if (count > 0 && count < static_cast<int>(garage_panles.size())) {
    if (garage_panles[count - 1]) DOLocalMove(garage_panles[count - 1]->transform(), {0, 0, 0}, 0.3f);
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {1000, 0, 0}, 0.3f);
    --count;
  }
  visit::Garage().Paged(count, false);
}
