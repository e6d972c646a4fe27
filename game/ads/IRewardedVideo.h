#pragma once
// The rewarded videos as the game sees them: a button asks for reward number n, the video
// plays, and onEarned runs when the viewer earned the reward (onClosed runs either way,
// after it). Until the ad layer is in, the desktop default grants the reward at once.
#include <functional>
#include <memory>

class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  // False when no video can be watched (no network, family mode): the game then offers
  // no video button.
  virtual bool Available() const = 0;
  virtual void Show(int rewardNo, std::function<void()> onEarned, std::function<void()> onClosed) = 0;
};

namespace RewardedVideo {
IRewardedVideo& Get();
// Tests put their own provider in; nullptr goes back to the default.
void Set(std::unique_ptr<IRewardedVideo> provider);
}  // namespace RewardedVideo

// Grants every reward at once (the desktop default and the tests' double); `available`
// false plays a device where no video can be had.
class GrantingRewardedVideo : public IRewardedVideo {
 public:
  explicit GrantingRewardedVideo(bool available = true) : available_(available) {}
  bool Available() const override { return available_; }
  void Show(int rewardNo, std::function<void()> onEarned, std::function<void()> onClosed) override;
  int shown = 0;
  int lastReward = -1;

 private:
  bool available_;
};
