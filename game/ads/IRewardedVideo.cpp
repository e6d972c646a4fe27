/*
 * Keeps the provider behind RewardedVideo::Get in one owned slot. Get creates the granting default
 * when the slot is empty, so Set with nullptr, or the static reset, leads to a new one with its
 * counters at their start values.
 */
#include "game/ads/IRewardedVideo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace {
std::unique_ptr<IRewardedVideo>& Slot() {
  static std::unique_ptr<IRewardedVideo> p;
  return p;
}
}  // namespace

namespace RewardedVideo {
IRewardedVideo& Get() {
  if (!Slot()) Slot() = std::make_unique<GrantingRewardedVideo>();
  return *Slot();
}
void Set(std::unique_ptr<IRewardedVideo> provider) { Slot() = std::move(provider); }
}  // namespace RewardedVideo

// The request is counted and recorded even when no video is available; in that case onClosed alone
// runs.
void GrantingRewardedVideo::Show(int rewardNo, std::function<void()> onEarned, std::function<void()> onClosed) {
  ++shown;
  lastReward = rewardNo;
  engine::Log::Info("rewarded video " + std::to_string(rewardNo));
  if (!available_) {
    if (onClosed) onClosed();
    return;
  }
  if (onEarned) onEarned();
  if (onClosed) onClosed();
}

BW_STATIC_RESET(RewardedVideo) { Slot().reset(); }
