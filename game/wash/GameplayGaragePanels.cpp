// The garage panels of the vehicle choice, paged left and right.
#include "engine/tween/Tween.h"
#include "game/wash/Gameplay.h"

using namespace engine;

// The garage's own buttons and its unlock display come with the garage; the panels page
// here already.
void Gameplay::Next_panle() {
  int n = static_cast<int>(garage_panles.size());
  if (count + 1 < n) {
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {-1000, 0, 0}, 0.3f);
    if (garage_panles[count + 1]) DOLocalMove(garage_panles[count + 1]->transform(), {0, 0, 0}, 0.3f);
    ++count;
  }
}

void Gameplay::privious_panle() {
  if (count > 0 && count < static_cast<int>(garage_panles.size())) {
    if (garage_panles[count - 1]) DOLocalMove(garage_panles[count - 1]->transform(), {0, 0, 0}, 0.3f);
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {1000, 0, 0}, 0.3f);
    --count;
  }
}

