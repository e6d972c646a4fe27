// The garage panels of the vehicle choice, paged left and right.
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/progress/Keys.h"
#include "game/wash/Gameplay.h"

using namespace engine;

namespace {
void Interactable(GameObject* g, bool on) {
  if (g)
    if (auto* b = g->GetComponent<Button>()) b->interactable = on;
}

// The unlock buttons show only on the panel of the highest open garage.
void UnlockDisplay(int count) {
  Cars_controler_scritp* c = Cars_controler_scritp::ins;
  if (!c) return;
  const bool here = count == c->Garage() && c->Garage() < 7;
  if (c->NextGarageUnlock_Unactive) c->NextGarageUnlock_Unactive->SetActive(here && c->Money() < c->NextGragePrice);
  if (c->NextGrageUnlock_btn) c->NextGrageUnlock_btn->SetActive(here && c->Money() >= c->NextGragePrice);
  if (!here && c->WatchVedioBtn) c->WatchVedioBtn->SetActive(false);
}
}  // namespace

void Gameplay::Next_panle() {
  int n = static_cast<int>(garage_panles.size());
  if (count + 1 < n) {
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {-1000, 0, 0}, 0.3f);
    if (garage_panles[count + 1]) DOLocalMove(garage_panles[count + 1]->transform(), {0, 0, 0}, 0.3f);
    ++count;
  }
  Cars_controler_scritp* c = Cars_controler_scritp::ins;
  if (c && count == 9) Interactable(c->next_Garage.get(), false);
  UnlockDisplay(count);
  if (c) Interactable(c->Previous_Garage.get(), true);
}

void Gameplay::privious_panle() {
  if (count > 0 && count < static_cast<int>(garage_panles.size())) {
    if (garage_panles[count - 1]) DOLocalMove(garage_panles[count - 1]->transform(), {0, 0, 0}, 0.3f);
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {1000, 0, 0}, 0.3f);
    --count;
  }
  Cars_controler_scritp* c = Cars_controler_scritp::ins;
  if (c && count == 0) Interactable(c->Previous_Garage.get(), false);
  UnlockDisplay(count);
  if (c) Interactable(c->next_Garage.get(), true);
}
