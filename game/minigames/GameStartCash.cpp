/*
 * Spawns the start coins one by one, makes them draggable, and hands over to the target board once
 * the drop is complete. Start prepares the wallet and a shuffled slot list, then runs
 * InstantiateCoin, which schedules AutoInsertCoins by name after the last coin. Dragged and
 * self-inserted coins take the same way through the slot's contact. CoinDropComplete is static and
 * finds the running object through Instance; complete_ lets that object finish once and turns a
 * late AutoInsertCoins into a no-op.
 */
#include "game/minigames/GameStartCash.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "game/effects/Drag.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/CoinMethod.h"
#include "game/minigames/GamePlayManager.h"
#include "game/minigames/ShelveManager.h"
#include "game/progress/Progress.h"
#include "game/progress/Keys.h"

using namespace engine;

Ref<GameStartCash> GameStartCash::Instance;
BW_STATIC_RESET(GameStartCash) { GameStartCash::Instance = nullptr; }

GameStartCash::GameStartCash() {
  // StartCoroutine, Invoke and CancelInvoke address these by string, so a renamed method needs its
  // string changed here and at the call.
  RegisterCoroutine("InstantiateCoin", &GameStartCash::InstantiateCoin);
  RegisterMethod("DisableCollider", &GameStartCash::DisableCollider);
  RegisterMethod("EnableCollider", &GameStartCash::EnableCollider);
  RegisterMethod("AutoInsertCoins", &GameStartCash::AutoInsertCoins);
  RegisterMethod("_DisablePopUp", &GameStartCash::_DisablePopUp);
}

void GameStartCash::RemapRefs(const CloneMap& m) {
  m.Remap(_CoinPrefeb);
  for (auto& r : _DisableCollider) m.Remap(r);
}

void GameStartCash::Awake() { Instance = this; }
void GameStartCash::OnDestroy() {
  // A newer object may already have taken over Instance; only the current holder clears it.
  if (Instance.get() == this) Instance = nullptr;
}

void GameStartCash::Reshuffle(std::vector<int>& Num) {
  // Swaps each entry with one at its own place or later, so values are permuted and none is lost.
  // It relies on Range leaving out its upper bound, as Num.size() is no valid index.
  for (int i = 0; i < static_cast<int>(Num.size()); ++i) std::swap(Num[i], Num[Random::Range(i, static_cast<int>(Num.size()))]);
}

void GameStartCash::Start() {
  Instance = this;
  progress::CountFirstClawPlay();
  // The five start coins are a gift of the machine: a near-empty wallet is topped up.
  progress::TopUpClawCoins(5);
  Reshuffle(_RendomPos);
  StartCoroutine("InstantiateCoin");
  if (ShelveManager* s = ShelveManager::Instance.get()) s->DisableBtn();
}

Routine GameStartCash::InstantiateCoin() {
  clawkit::PlaySound("DropCoinSnd");
  GameObject* parent = gameObject()->parent();
  for (int i = 0; i < kCoins; ++i) {
    if (!_CoinPrefeb) break;
    // The collider is switched off on the prefab itself, before copying, so each coin starts out
    // untouchable.
    if (GameObject* body = _CoinPrefeb->GetChild(0))
      if (auto* box = body->GetComponent<BoxCollider>()) box->SetEnabled(false);
    GameObject* coin = Instantiate(_CoinPrefeb.get(), parent);
    coin->name = "StartCoin" + std::to_string(i + 1);
    coin->transform()->SetPosition({_CoinBar.x, _CoinBar.y, -1});
    // Reads the shuffled list from the front, so five coins get five different slots while it has
    // at least five distinct entries. With three entries, coin index 3 would wrap round to entry
    // 0.
    const int slot = _RendomPos[i % _RendomPos.size()];
    Log::Info("position: " + std::to_string(slot));
    // A slot without a matching position leaves the coin at the coin bar.
    if (slot >= 0 && slot < static_cast<int>(_GeneratePos.size()))
      DOLocalMove(coin->transform(), _GeneratePos[slot], 2.0f).SetEase(Ease::OutBack);
    iTween::ScaleTo(coin, iTween::Hash("x", 0.5f, "y", 0.5f, "looptype", "none", "time", 0.7f, "easetype", "linear"));
    GameObject* body = coin->GetChild(0);
    if (body)
      iTween::RotateTo(body, iTween::Hash("z", 90, "looptype", "pingPong", "time", 0.7f, "easetype", "linear"));
    co_await WaitForSeconds(0.2f);
    if (body) {
      if (!body->GetComponent<Drag>()) body->AddComponent<Drag>();
      body->tag = "dropCoin";
    }
    if (i == 0) StartCoroutine(ActiveHand(coin));
  }
  // Colliders come on together, after the last coin's wait, so no coin can be grabbed while others
  // are still being spawned.
  for (GameObject* c : GameObject::FindGameObjectsWithTag("dropCoin"))
    if (auto* box = c->GetComponent<BoxCollider>()) box->SetEnabled(true);
  Invoke("AutoInsertCoins", kAutoInsertSeconds);
}

Routine GameStartCash::ActiveHand(GameObject* _CurentCoin) {
  Ref<GameObject> coin = _CurentCoin;
  co_await WaitForSeconds(1.0f);
  // The coin can be gone after the one-second wait; the Ref notices that where a raw pointer would
  // not.
  if (!coin || coin->IsDestroyPending()) co_return;
  GameObject* hand = coin->GetChild(1);
  if (!hand) co_return;
  hand->SetActive(true);
  // The hand keeps nudging toward the coin.
  Vec3 p = hand->transform()->localPosition();
  iTween::MoveTo(hand, iTween::Hash("x", p.x + 0.4f, "y", p.y, "islocal", true, "time", 0.5f, "easetype",
                                    "easeOutSine", "looptype", "pingPong"));
}

void GameStartCash::AutoInsertCoins() {
  if (complete_) return;
  float delay = 0;
  for (GameObject* c : GameObject::FindGameObjectsWithTag("dropCoin")) {
    auto* m = c->GetComponent<CoinMethod>();
    if (!m || m->counted()) continue;
    // Without Drag the child can no longer pull against the glide.
    if (auto* d = c->GetComponent<Drag>()) Destroy(d);
    iTween::Stop(c);
    // It glides onto the slot; the slot's own contact counts it like a dragged coin.
    DOMove(c->transform(), _SlotPos, 0.8f).SetDelay(delay).SetEase(Ease::InOutSine);
    // Staggers the coins: the third starts at 0.8 s and lands at 1.6 s. A delay still at 0
    // afterwards means no coin had to be moved.
    delay += 0.4f;
  }
  if (delay > 0) Log::Info("Coins drop in by themselves");
}

void GameStartCash::CoinDropComplete() {
  GameStartCash* self = Instance.get();
  if (self) {
    // A second call must not play the sound or start the target board again.
    if (self->complete_) return;
    self->complete_ = true;
    self->CancelInvoke("AutoInsertCoins");
  }
  clawkit::PlaySound("DropCoinComplete");
  GamePlayManager* gm = GamePlayManager::Instance.get();
  if (!gm) return;
  if (gm->_GameStartPopUp) gm->_GameStartPopUp->SetActive(false);
  gm->StartCoroutine("ShowTargetBoard");
}

void GameStartCash::DisableCollider() {
  // The 3D box is tried only when the 2D call returns false.
  for (auto& r : _DisableCollider)
    if (!clawkit::SetBox2D(r.get(), false)) clawkit::SetBox3D(r.get(), false);
}

void GameStartCash::EnableCollider() {
  for (auto& r : _DisableCollider)
    if (!clawkit::SetBox2D(r.get(), true)) clawkit::SetBox3D(r.get(), true);
}
