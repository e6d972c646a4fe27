#include "game/ads/IRewardedVideo.h"

#include "engine/core/Statics.h"

namespace {
std::shared_ptr<IRewardedVideo>& Current() {
  static std::shared_ptr<IRewardedVideo> v;
  return v;
}
}  // namespace

BW_STATIC_RESET(Rewarded) { Current().reset(); }

void InstantRewardedVideo::Show(int, std::function<void()> onEarned, std::function<void()> onClosed) {
  if (onEarned) onEarned();
  if (onClosed) onClosed();
}

void Rewarded::Set(std::shared_ptr<IRewardedVideo> video) { Current() = std::move(video); }

IRewardedVideo& Rewarded::Get() {
  static InstantRewardedVideo instant;
  return Current() ? *Current() : instant;
}
