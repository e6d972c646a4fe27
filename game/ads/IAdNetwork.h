#pragma once
// An ad network as the game sees it. The game talks to two of them, a primary and a
// secondary, and to the house provider (our own drawn cards, nothing leaves the machine).
// The desktop build fills all three slots with the house provider; a phone build would put
// its SDKs into the first two. Family mode only ever uses the house slot.
//
// Callbacks run on the main thread, later (after the card or the video has closed). A
// network may call onEarned and onClosed in either order, or more than once: the layer
// above pays once per request.
#include <functional>
#include <memory>
#include <string>

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual std::string name() const = 0;  // "house", for the reports
  virtual bool InterstitialReady() = 0;
  virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
  virtual bool RewardedReady() = 0;
  // onEarned when the viewer earned the reward; onClosed(earned) when the video has gone.
  virtual void ShowRewarded(std::function<void()> onEarned, std::function<void(bool earned)> onClosed) = 0;
  virtual bool HasBanner() = 0;
  virtual void RequestBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
};

namespace AdNetworks {
IAdNetwork& Primary();
IAdNetwork& Secondary();
IAdNetwork& House();
// Tests and ports install their own; nullptr puts the house provider back.
void SetPrimary(std::unique_ptr<IAdNetwork> n);
void SetSecondary(std::unique_ptr<IAdNetwork> n);
void SetHouse(std::unique_ptr<IAdNetwork> n);
// The same network in all three slots (tests: one fake for everything).
void SetAll(std::shared_ptr<IAdNetwork> n);
}  // namespace AdNetworks

// A network that answers at once (tests, and the garage's own tests): a rewarded video
// is earned and closed in the same call unless `ready` is false.
class InstantAdNetwork : public IAdNetwork {
 public:
  explicit InstantAdNetwork(bool ready = true) : ready(ready) {}
  std::string name() const override { return "instant"; }
  bool InterstitialReady() override { return ready; }
  void ShowInterstitial(std::function<void()> onClosed) override {
    ++interstitials;
    if (onClosed) onClosed();
  }
  bool RewardedReady() override { return ready; }
  void ShowRewarded(std::function<void()> onEarned, std::function<void(bool)> onClosed) override {
    ++videos;
    if (onEarned) onEarned();
    if (onClosed) onClosed(true);
  }
  bool HasBanner() override { return banner; }
  void RequestBanner() override { banner = true; }
  void ShowBanner() override { bannerShown = banner; }
  void HideBanner() override { bannerShown = false; }
  void DestroyBanner() override { banner = bannerShown = false; }
  bool ready;
  int interstitials = 0, videos = 0;
  bool banner = false, bannerShown = false;
};
