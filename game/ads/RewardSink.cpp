/*
 * Keeps one payer for each reward number and runs it when that reward is delivered.
 */
#include "game/ads/RewardSink.h"

#include <map>

#include "engine/core/Statics.h"

namespace rewardsink {
namespace {

std::map<int, Taker>& Takers() {
  static std::map<int, Taker> takers;
  return takers;
}

}  // namespace

void Take(int n, Taker taker) {
  // An empty taker removes the entry, so Deliver then returns false for n.
  if (taker) Takers()[n] = std::move(taker);
  else Takers().erase(n);
}

bool Deliver(int n, engine::GameObject* asker) {
  auto it = Takers().find(n);
  if (it == Takers().end()) return false;
  Taker pay = it->second;  // a taker may take again while it pays
  pay(asker);
  return true;
}

}  // namespace rewardsink

BW_STATIC_RESET(RewardSink) { rewardsink::Takers().clear(); }
