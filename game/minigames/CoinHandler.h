#pragma once
// The coins that end a claw visit: the reward coin rain, the small coins that fly to the
// coin bar (from a tapped reward coin or a toy traded from the shelf) and the popups that
// count the visit's winnings. Every coin won goes straight into the claw wallet "Coins"
// and is saved, so leaving early loses nothing and nothing is counted twice.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class CoinHandler : public engine::Behaviour {
  BW_COMPONENT(CoinHandler)
 public:
  static engine::Ref<CoinHandler> Instance;

  engine::Ref<engine::GameObject> _CoinPrefeb;               // small flying coin (template)
  engine::Ref<engine::GameObject> _LevelCompleteCoinPrefeb;  // big reward coin (template)
  engine::Ref<engine::GameObject> _CoinBar;
  std::vector<engine::Vec3> _LevelCompleteCoinPos;
  std::vector<int> _PositionIndexHolder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Ref<engine::GameObject> _LevelCompleteParent;
  int _CoinRange = 0;
  engine::Ref<engine::GameObject> _levelEarnPopUp;
  engine::Ref<engine::TextMesh> _EarnCoinText;
  engine::Ref<engine::GameObject> _NextBtn;
  int _CountStar = 0;
  // The coin bar's wallet number (ours: shows "Coins" as it grows).
  engine::Ref<engine::TextMesh> _WalletText;

  CoinHandler();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  engine::Routine ShowLevelCompleteCoin();
  void GenerateCoinByTap(engine::Transform* _Pos);
  // Starts a coin flying from `_CoinPos` to the coin bar; it earns one coin.
  void InstantiateCoin(engine::Transform* _CoinPos);
  engine::Routine FlyCoin(engine::Vec3 from);
  void EarnCoinPopUp();
  engine::Routine AddCoinEffectInCoinPopUp(int _AddCoin);
  void OnClickNextBtn();
  void Reshuffle(std::vector<int>& Num);

  // Coins won in this visit so far, and the wallet after them.
  int visitWinnings() const { return visitWinnings_; }
  void Earn(int coins);
  // The wallet number; it follows every change of the wallet from the handler's start.
  void ShowWallet();

 private:
  int visitWinnings_ = 0;
  int walletWatch_ = 0;
  bool leaving_ = false;
};
