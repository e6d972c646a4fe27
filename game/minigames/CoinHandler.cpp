/*
 * Pays out the coins of a claw visit and shows them being won. ShowLevelCompleteCoin rains reward
 * coins, GenerateCoinByTap counts the taps on them, and FlyCoin sends a small coin to the bar.
 * Earn feeds both the visit total and the wallet: the total drives the counting popup, while a
 * progress watch keeps the wallet number current. The rain sets _CoinRange and clears _CountStar,
 * so it has to start before any tap is counted.
 */
#include "game/minigames/CoinHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/physics/Physics3D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/PopUpManager.h"
#include "game/progress/Progress.h"
#include "game/progress/Keys.h"

using namespace engine;

Ref<CoinHandler> CoinHandler::Instance;
BW_STATIC_RESET(CoinHandler) { CoinHandler::Instance = nullptr; }

CoinHandler::CoinHandler() {
  RegisterCoroutine("ShowLevelCompleteCoin", &CoinHandler::ShowLevelCompleteCoin);
  RegisterMethod("EarnCoinPopUp", &CoinHandler::EarnCoinPopUp);
  RegisterMethod("OnClickNextBtn", &CoinHandler::OnClickNextBtn);
}

// Lists every GameObject and TextMesh reference the handler holds; a new field of that sort needs
// its own line here.
void CoinHandler::RemapRefs(const CloneMap& m) {
  m.Remap(_CoinPrefeb);
  m.Remap(_LevelCompleteCoinPrefeb);
  m.Remap(_CoinBar);
  m.Remap(_LevelCompleteParent);
  m.Remap(_levelEarnPopUp);
  m.Remap(_EarnCoinText);
  m.Remap(_NextBtn);
  m.Remap(_WalletText);
}

void CoinHandler::Awake() { Instance = this; }
void CoinHandler::Start() {
  Instance = this;
  ShowWallet();
  if (!walletWatch_) {
    // The callback holds a Ref and tests it before use, because the watch is kept by the progress
    // code and not by this object. walletWatch_ is 0 while nothing is registered, which stops a
    // second Start from adding another watch.
    Ref<CoinHandler> self = this;
    walletWatch_ = progress::Watch([self](progress::Part p) {
      if (self && p == progress::Part::ClawCoins) self->ShowWallet();
    });
  }
}
void CoinHandler::OnDestroy() {
  // Cleared only when it still points here, so a newer handler that has already taken the slot
  // keeps it.
  if (Instance.get() == this) Instance = nullptr;
  progress::Unwatch(walletWatch_);
  walletWatch_ = 0;
}

// Swaps each entry with one from the rest of the list, itself included. The upper bound of Range
// must be exclusive, or Num[r] could run past the end.
void CoinHandler::Reshuffle(std::vector<int>& Num) {
  for (int i = 0; i < static_cast<int>(Num.size()); ++i) {
    int r = Random::Range(i, static_cast<int>(Num.size()));
    std::swap(Num[i], Num[r]);
  }
}

void CoinHandler::Earn(int coins) {
  visitWinnings_ = Keys::SaturatingAdd(visitWinnings_, coins);
  progress::EarnClawCoins(coins);
}

void CoinHandler::ShowWallet() {
  if (_WalletText) _WalletText->text = std::to_string(progress::ClawCoins());
}

Routine CoinHandler::ShowLevelCompleteCoin() {
  co_await WaitForSeconds(0.5f);
  Reshuffle(_PositionIndexHolder);
  // Five, six or seven coins, as the upper bound is exclusive.
  _CoinRange = Random::Range(5, 8);
  _CountStar = 0;
  for (int i = 1; i <= _CoinRange; ++i) {
    // The modulo reuses landing places from the start of the list if there are fewer of them than
    // coins.
    const int slot = _PositionIndexHolder[(i - 1) % _PositionIndexHolder.size()];
    if (!_LevelCompleteCoinPrefeb || slot < 0 || slot >= static_cast<int>(_LevelCompleteCoinPos.size())) {
      Log::Warning("CoinHandler: no place for reward coin " + std::to_string(i));
      continue;
    }
    const Vec3 land = _LevelCompleteCoinPos[slot];
    GameObject* coin = Instantiate(_LevelCompleteCoinPrefeb.get(), _LevelCompleteParent.get());
    coin->name = "RewardCoin" + std::to_string(i);
    // Starts at height 6.2 straight above the landing place, so the tween below only has to change
    // y.
    coin->transform()->SetPosition({land.x, 6.2f, -1});
    co_await WaitForSeconds(0.1f);
    if (!coin->IsDestroyPending()) {
      iTween::MoveTo(coin, iTween::Hash("y", land.y, "looptype", "none", "time", 0.7f, "easetype", "linear"));
      if (auto* box = coin->GetComponent<BoxCollider>()) box->size = {2, 2, 3};
    }
  }
}

// A tap is worth two coins: one earned here and one in FlyCoin. A rain of six coins, all tapped,
// therefore adds 12 to the visit.
void CoinHandler::GenerateCoinByTap(Transform* _Pos) {
  ++_CountStar;
  // The tap's own coin is earned first, so the counter shows everything the visit won.
  Earn(1);
  InstantiateCoin(_Pos);
  if (_CountStar == _CoinRange) {
    Log::Info("AvtiveNext PopUp");
    if (PopUpManager* p = PopUpManager::Instance.get()) p->StartCoroutine(p->OpenRewardedCounter_PopUp());
  }
}

void CoinHandler::InstantiateCoin(Transform* _CoinPos) {
  if (!_CoinPos) return;
  // Passes the position by value, so the flight does not depend on the tapped object staying
  // alive.
  StartCoroutine(FlyCoin(_CoinPos->position()));
}

Routine CoinHandler::FlyCoin(Vec3 from) {
  // Earned before the template and bar are checked: without them the animation is dropped but the
  // coin still counts.
  Earn(1);
  clawkit::PlaySound("DropCoinSnd");
  if (!_CoinPrefeb || !_CoinBar) co_return;
  GameObject* coin = Instantiate(_CoinPrefeb.get(), gameObject()->parent());
  coin->name = "FlyCoin";
  coin->transform()->SetPosition({from.x, from.y, -1});
  DOMove(coin->transform(), _CoinBar->transform()->position(), 1.0f);
  co_await WaitForSeconds(1.0f);
  if (coin->IsDestroyPending()) co_return;
  Vec3 s = coin->transform()->localScale();
  iTween::ScaleTo(coin, iTween::Hash("x", s.x + 0.1f, "y", s.y + 0.1f, "looptype", "none", "time", 0.7f,
                                     "easetype", "linear"));
  iTween::RotateTo(coin, iTween::Hash("z", 90, "looptype", "pingPong", "time", 0.7f, "easetype", "linear"));
  DOPunchScale(_CoinBar->transform(), {0.15f, 0.15f, 0}, 0.3f);
  co_await WaitForSeconds(0.5f);
  auto* sr = coin->GetComponent<SpriteRenderer>();
  // Ten steps of 0.1 alpha fade the coin out over one second.
  for (int k = 0; k < 10; ++k) {
    if (sr) sr->color = Color(1, 1, 1, std::max(0.0f, sr->color.a - 0.1f));
    co_await WaitForSeconds(0.1f);
  }
  Destroy(coin, 0.5f);
}

void CoinHandler::EarnCoinPopUp() {
  if (!_levelEarnPopUp) return;
  _levelEarnPopUp->SetActive(true);
  iTween::ScaleTo(_levelEarnPopUp.get(), iTween::Hash("scale", Vec3(1.3f, 1.3f, 1.3f), "looptype", "none", "time", 1,
                                                       "easetype", "linear"));
  // The total is copied at this moment; coins earned during the count do not change the number it
  // ends on.
  StartCoroutine(AddCoinEffectInCoinPopUp(visitWinnings_));
}

Routine CoinHandler::AddCoinEffectInCoinPopUp(int _AddCoin) {
  co_await WaitForSeconds(1.0f);
  clawkit::PlaySound("CountCoinSnd");
  Log::Info("Im call");
  // Ten numbers a second, but never more than three seconds of counting.
  const int total = std::max(0, _AddCoin);
  // Rounds total / 30 up, so the count needs at most 30 ticks. For 45 coins the step is 74 / 30 =
  // 2, giving 2, 4 up to 44 and then 45 through the min: 23 ticks, or 2.3 seconds.
  const int step = std::max(1, (total + 29) / 30);
  for (int k = 0; k < total;) {
    k = std::min(total, k + step);
    Log::Info("print");
    if (_EarnCoinText) _EarnCoinText->text = std::to_string(k);
    co_await WaitForSeconds(0.1f);
  }
  // With nothing won the loop never runs, so the zero is written here.
  if (_EarnCoinText && total == 0) _EarnCoinText->text = "0";
  Log::Info("Counted " + std::to_string(total) + " coins");
  clawkit::StopSound("CountCoinSnd");
  if (_EarnCoinText) {
    iTween::ScaleTo(_EarnCoinText->gameObject(), iTween::Hash("scale", Vec3(1.2f, 1.2f, 1.2f), "looptype", "none",
                                                              "time", 0.5f));
  }
  co_await WaitForSeconds(0.5f);
  if (_EarnCoinText)
    iTween::ScaleTo(_EarnCoinText->gameObject(),
                    iTween::Hash("scale", Vec3(1, 1, 1), "looptype", "none", "time", 0.5f));
  if (_NextBtn) {
    _NextBtn->SetActive(true);
    iTween::ScaleTo(_NextBtn.get(), iTween::Hash("scale", Vec3(1, 1, 1), "looptype", "none", "time", 0.5f,
                                                  "easetype", "easeOutBack"));
  }
}

void CoinHandler::OnClickNextBtn() {
  // The coin machine's way on is the mini-games hub, like every claw scene's.
  if (leaving_) return;
  // Never cleared again, so repeated clicks start only one scene load.
  leaving_ = true;
  SceneManager::LoadSceneAsync("Mini_Games");
}
