#pragma once
// A rewarded video as the reward panels see it: ask for one by its reward number, get
// `onEarned` when the child has earned the reward and `onClosed` when the video is gone
// (earned or not). The ad layer plugs its own player in with Rewarded::Set; until then
// the default grants every reward at once, so each reward path stays playable.
#include <functional>
#include <memory>

class IRewardedVideo {
 public:
  virtual ~IRewardedVideo() = default;
  virtual void Show(int rewardNo, std::function<void()> onEarned, std::function<void()> onClosed) = 0;
};

// Grants at once: onEarned, then onClosed.
class InstantRewardedVideo : public IRewardedVideo {
 public:
  void Show(int rewardNo, std::function<void()> onEarned, std::function<void()> onClosed) override;
};

class Rewarded {
 public:
  // Null puts the default back.
  static void Set(std::shared_ptr<IRewardedVideo> video);
  static IRewardedVideo& Get();
};
