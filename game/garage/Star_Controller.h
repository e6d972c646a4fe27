#pragma once
// The star panel after a wash: the stars the child collected (GameData::CollectedStars)
// come in one by one, one to three of them for the amount, then the next and retry
// buttons grow in. A video can double the collected amount once; the doubled amount goes
// into the star balance through GameData (both stored forms, saved), and the claw
// wallet "Coins" is set to the new balance.
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class Star_Controller : public engine::Behaviour {
  BW_COMPONENT(Star_Controller)

 public:
  Star_Controller();

  static bool isactive;
  static constexpr int kDoubleReward = 2;  // rewarded video with no payout of its own

  // ---- scene data ----
  std::array<engine::Ref<engine::GameObject>, 3> Star;
  engine::Ref<engine::GameObject> StarParticle;
  engine::Ref<engine::Text> CointText, Total_Coins;
  engine::Ref<engine::GameObject> next, retray;
  engine::Ref<engine::GameObject> doubleCoinBtn;
  // What next and retry do; the wash sets them. Unset, both just close the panel.
  std::function<void()> onNext, onRetry;

  // How many stars an amount earns: 3 from 25, 2 from 15, 1 from 0, none below. A visit
  // that can give fewer than 25 (four tools give 20) earns the third star at its own
  // best, and the second at 15 when that is still below its best, else at three fifths
  // of it. reachable <= 0: not known, the plain thresholds.
  static int StarsFor(int collected, int reachable = 0);
  static int ThreeStarsFrom(int reachable);
  static int TwoStarsFrom(int reachable);

  void DoubleCoin();
  void WatchDoubleVideo();
  void Next();
  void Retry();
  void Close();
  void Star1() {}
  void Star2() {}
  void Star3() {}

  void Awake() override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& m) override;

  int shownAmount() const { return amount_; }

 private:
  engine::Routine StarSequence();
  void ShowStar(int i);
  int amount_ = 0;
  bool doubled_ = false;
};
