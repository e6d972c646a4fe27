/*
 * Blinks by switching one picture component on and off from a coroutine, preferring a
 * SpriteRenderer to an Image. The object itself stays active; without either component the
 * coroutine ends at once.
 */
#include "game/kit/Eye_Blinking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "game/kit/DecorDice.h"

using namespace engine;

void Eye_Blinking::OnEnable() { StartCoroutine(Blink()); }

Routine Eye_Blinking::Blink() {
  Component* pic = gameObject()->GetComponent<SpriteRenderer>();
  if (!pic) pic = gameObject()->GetComponent<Image>();
  if (!pic) co_return;
  Ref<Component> shown = pic;
  for (;;) {
    if (!shown) co_return;
    if (shown->enabled()) {
      co_await WaitForSeconds(DecorDice::Range(0.4f, 0.6f));
      // The picture may be destroyed during the wait, so the reference is tested again.
      if (shown) shown->SetEnabled(false);
    } else {
      co_await WaitForSeconds(DecorDice::Range(1.0f, 2.0f));
      if (shown) shown->SetEnabled(true);
    }
  }
}
