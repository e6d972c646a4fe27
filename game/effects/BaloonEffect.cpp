/*
 * Start picks a picture and sets off one linear climb, and after that a tap is the only thing that
 * changes the balloon. A pop does not stop the climb.
 */
#include "game/effects/BaloonEffect.h"

#include "engine/tween/iTween.h"
#include "game/kit/DecorDice.h"
#include "game/effects/PlayEffect.h"
#include "game/shell/SoundManager.h"

using namespace engine;

void BaloonEffect::Start() {
  auto* sr = gameObject()->GetComponent<SpriteRenderer>();
  // The draw leaves out its upper bound, so five pictures give indexes 0 to 4. An empty list keeps
  // the sprite already there.
  if (sr && !_baloonSprt.empty()) sr->sprite = _baloonSprt[DecorDice::Range(0, static_cast<int>(_baloonSprt.size()))];
  float y = transform()->position().y + 15;
  iTween::MoveTo(gameObject(), iTween::Hash("y", y, "time", DecorDice::Range(6.0f, 9.0f), "easetype", "linear"));
}

void BaloonEffect::OnClickBaloon() {
  // A popped balloon is only its burst: a second tap on the empty air does nothing.
  if (popped_) return;
  popped_ = true;
  // Just the renderer goes off: the object must stay active for its child, the burst, to show.
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
  if (gameObject()->childCount() > 0) PlayEffect(gameObject()->GetChild(0));
  if (popSound && popSound->clip && SoundManager::soundOn != 0) popSound->PlayOneShot(popSound->clip);
}

void BaloonEffect::OnMouseDown() { OnClickBaloon(); }
