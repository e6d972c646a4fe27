/*
 * Swaps the sprites of the listed bulbs between bright and dim in one endless coroutine, skipping
 * entries that are null.
 */
#include "game/minigames/MachineLightEffect.h"

using namespace engine;

void MachineLightEffect::Start() { StartCoroutine(Blink()); }

Routine MachineLightEffect::Blink() {
  for (;;) {
    for (auto& r : _LightObj)
      if (r) r->sprite = _Light;
    co_await WaitForSeconds(0.5f);
    for (auto& r : _LightObj)
      if (r) r->sprite = _DimLight;
    co_await WaitForSeconds(1.0f);
  }
}
