/*
 * Connects the rewarded videos to the garage. TakeVideoRewards hands the ad layer one handler per
 * reward number, and PayVideoReward looks up the garage and the box around the asking button only
 * when a reward is paid, so either may be absent.
 */
#include "game/garage/VideoRewards.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "game/ads/RewardSink.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/garage/showingBoxCoins.h"

using namespace engine;

namespace garage {
namespace {

// Starts at the button itself and climbs through its parents, so the nearest box wins; a null
// asker gives null.
showingBoxCoins* BoxAbove(GameObject* g) {
  for (; g; g = g->parent())
    if (auto* box = g->GetComponent<showingBoxCoins>()) return box;
  return nullptr;
}

}  // namespace

void PayVideoReward(int n, GameObject* asker) {
  Cars_controler_scritp* garage = Cars_controler_scritp::ins;
  showingBoxCoins* box = BoxAbove(asker);
  switch (n) {
    case 0:
      if (garage) garage->Best_Offer_Func();
      break;
    case 1:
      if (garage) garage->NoThanks_reward();
      break;
    case 4:
      // Another try at the gift: the reward box the button sits in shuffles again.
      if (box) box->TryAgain();
      else if (garage) garage->PayReward(4);
      break;
    case 7:
      if (box) {
        // The box adds its coins first, so the garage reloads its money with them included.
        box->doubleCoins();
        if (garage) {
          if (garage->Coins) garage->Coins->Play();
          garage->ReloadMoney();
          garage->Unlock_Garage();
          garage->setValues();
        }
      } else if (garage) {
        garage->PayReward(7);
      }
      break;
    case 3:
    case 5:
    case 6:  // the garage's own steps
      if (garage) garage->PayReward(n);
      break;
    default:
      break;
  }
}

void TakeVideoRewards() {
  // Each handler captures its own copy of n, which outlives the loop.
  for (int n : {0, 1, 3, 4, 5, 6, 7})
    rewardsink::Take(n, [n](GameObject* asker) { PayVideoReward(n, asker); });
}

}  // namespace garage
