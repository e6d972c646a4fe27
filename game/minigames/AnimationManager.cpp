/*
 * Plays one ticket round as a chain: ReachOnTickHouse lights the house, OnClickTickHouse starts
 * TickHouseEffect, and Again ends the round and lights the house once more. Scene objects are
 * found by name at the moment of use, so a missing one skips its step and the rest goes on.
 * running_ stays true from the accepted tap until Again clears it.
 */
#include "game/minigames/AnimationManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/MiniKit.h"

using namespace engine;

namespace {

// The bunny is the first child of its holder; an absent or empty holder gives null, which the
// callers skip.
GameObject* Holder(int k) {
  GameObject* h = GameObject::Find("BunnyHolder_" + std::to_string(k));
  return h && h->childCount() > 0 ? h->GetChild(0) : nullptr;
}

void SwitchImage(const char* name, bool on) {
  if (GameObject* g = GameObject::Find(name))
    if (auto* img = g->GetComponent<Image>()) img->SetEnabled(on);
}

void SwitchTicketButton(bool on) {
  if (GameObject* g = GameObject::Find("TicketBtn"))
    if (auto* b = g->GetComponent<Button>()) b->SetEnabled(on);
}

}  // namespace

AnimationManager::AnimationManager() {
  RegisterMethod("ReachOnTickHouse", &AnimationManager::ReachOnTickHouse);
  RegisterMethod("OnClickTickHouse", &AnimationManager::OnClickTickHouse);
  RegisterCoroutine("TickHouseEffect", &AnimationManager::TickHouseEffect);
  RegisterCoroutine("Again", &AnimationManager::Again);
}

void AnimationManager::ReachOnTickHouse() {
  Log::Info("Call btn");
  SwitchTicketButton(true);
  SwitchImage("TickethouseShine", true);
  if (GameObject* hint = GameObject::Find("BunnyIndicatore")) hint->SetActive(false);
  SwitchImage("TicketHouseIndicatore1", true);
  minikit::PlayClip("chime", 0.45f);
}

void AnimationManager::OnClickTickHouse() {
  // The button stays lit a moment after the tap; a second tap is not a second run.
  if (running_) return;
  running_ = true;
  SwitchImage("TicketHouseIndicatore1", false);
  StartCoroutine("TickHouseEffect");
}

Routine AnimationManager::TickHouseEffect() {
  co_await WaitForSeconds(0.3);
  SwitchTicketButton(false);
  SwitchImage("TickethouseShine", false);
  co_await WaitForSeconds(0.5);
  // Tickets leave 0.8, 1.1 and 1.4 s after the tap, and the dance starts at 2.3 s.
  for (int k = 1; k <= kBunnies; ++k) {
    GameObject* ticket = GameObject::Find("BunnyTicketPrefeb", true);
    GameObject* parent = GameObject::Find("BunnyTicket", true);
    GameObject* from = GameObject::Find("BunnyTicketPos", true);
    GameObject* to = Holder(k);
    if (ticket && parent && from && to) {
      GameObject* copy = Instantiate(ticket, parent);
      copy->SetActive(true);
      copy->transform()->SetPosition(from->transform()->position());
      DOJump(copy->transform(), to->transform()->position(), 2, 1, 1);
      // The jump takes 1 s, so the copy rests 0.2 s at the bunny before it goes.
      Destroy(copy, 1.2f);
      minikit::PlayClip("swoosh", 0.45f);
    }
    co_await WaitForSeconds(k < kBunnies ? 0.3 : 0.9);
  }
  for (int k = 1; k <= kBunnies; ++k)
    if (GameObject* b = Holder(k))
      if (auto* anim = b->GetComponent<Animator>()) anim->SetBool("TakeTicket", true);
  minikit::PlayClip("voice_yay", 0.5f);
  StartCoroutine("Again");
}

// After their dance the bunnies put the tickets away and the house lights up for
// another round, so the game never stops at the last ticket.
Routine AnimationManager::Again() {
  // Leaves 3 s for the dance before TakeTicket drops to false, ready to be raised by the next
  // round.
  co_await WaitForSeconds(3);
  for (int k = 1; k <= kBunnies; ++k)
    if (GameObject* b = Holder(k))
      if (auto* anim = b->GetComponent<Animator>()) anim->SetBool("TakeTicket", false);
  // Cleared before the house lights up, because OnClickTickHouse ignores taps while it is set.
  running_ = false;
  ReachOnTickHouse();
}
