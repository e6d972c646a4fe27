#include "game/effects/BalloonRelease.h"

#include <algorithm>

#include "game/kit/DecorDice.h"

using namespace engine;

void BalloonRelease::OnEnable() { StartCoroutine(Release()); }

Routine BalloonRelease::Release() {
  co_await WaitForSeconds(1.0);
  for (;;) {
    if (!balloon) co_return;
    GameObject* b = Instantiate(balloon.get(), Vec3{DecorDice::Range(xMin, xMax), y, 0}, Vec3{0, 0, 0}, balloon->parent());
    b->name = "Balloon";
    b->SetActive(true);
    ++released;
    // It rises 15 units in at most nine seconds, then it is well above the view.
    Destroy(b, 9.5f);
    co_await WaitForSeconds(std::max(0.5f, every + DecorDice::Range(-1.0f, 1.0f)));
  }
}
