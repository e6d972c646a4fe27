#pragma once
// The gift boxes of the garage: once the gift timer has run out the garage opens this
// panel. Box 1 shows its coins, closes, and the three boxes are shuffled; the child taps
// one. Box 1 (bound to getCoins) holds 100 garage coins, which a video can double; the
// others (bound to EmptyBox) are empty, and a video gives another try. Closing
// (NoThaksl) starts a new gift countdown.
//
// Each opening offers the coins once, the doubling once and the retry once. Garage coins
// are read as 0 when the stored value is missing, of the wrong type or negative, and add
// up saturating, so nothing here can make coins from a broken store.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

class showingBoxCoins : public engine::Behaviour {
  BW_COMPONENT(showingBoxCoins)

 public:
  showingBoxCoins();

  static engine::Ref<showingBoxCoins> ins;  // the gift panel on show

  static constexpr int kGiftCoins = 100;
  static constexpr int kRetryReward = 4;   // rewarded video: another try
  static constexpr int kDoubleReward = 7;  // rewarded video: double the coins

  // ---- scene data ----
  engine::Ref<engine::GameObject> box1, box2, box3;
  engine::SpriteRef box1_open_image, box2_open_image, box3_open_image;
  engine::SpriteRef closeVBox;
  engine::SpriteRef defalt_sprite;
  std::vector<engine::Ref<engine::GameObject>> boxs;
  engine::Ref<engine::GameObject> Thispanle;  // animator states "boxplay", "boxplay2", "boxplay3"
  engine::Ref<engine::AudioSource> happySound, sad_sound, CoinSound;
  engine::Ref<engine::GameObject> watchVediobtn;
  engine::Ref<engine::GameObject> Nothakhss;
  engine::Ref<engine::GameObject> doubleCoinspanle, doubleCoinsBtn, nothanksForPanle, continueBtn;
  engine::Ref<engine::Text> giftPanle_totalCoinsText;
  engine::Ref<engine::Text> CoinsText;
  engine::Ref<engine::GameObject> Finaleparticle;

  // ---- the garage's side, set by the garage when it has one ----
  engine::Ref<engine::Text> TotalCoins;                          // the garage's money text
  engine::Ref<engine::GameObject> trayAgainInGift, NoThanksInGift;
  std::function<void()> Unlock_Garage;                           // refresh after a gift
  std::function<void()> onClosed;                                // the panel went away

  // Bound to the boxes and buttons.
  void getCoins();
  void EmptyBox();
  void NoThaksl();
  // The rewarded-video buttons: ask for the video, pay on success.
  void WatchDoubleVideo();
  void WatchRetryVideo();
  // Rewards (also called by the rewarded-video dispatcher).
  void doubleCoins();
  void TryAgain();
  engine::Routine RadomPosition();
  void reset();

  // Scheduled by name.
  void OffPnale();
  void ActiveNothanks();
  void NOThssk();

  // The garage coins as the panel counts them: 0 for a missing, mistyped or negative value.
  static int GarageMoney();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& m) override;

  bool coinsTaken() const { return coinsTaken_; }
  bool doubled() const { return doubled_; }

 private:
  void AddMoney(int amount);
  void ShowMoney();
  void OpenAll();
  void SetBoxes(bool buttons, bool animators);
  engine::Routine CoinRain();
  bool opened_ = false;  // a box has been picked in this round
  bool coinsTaken_ = false;
  bool doubled_ = false;
  bool retried_ = false;
};
