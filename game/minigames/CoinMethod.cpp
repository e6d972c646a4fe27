/*
 * Runs one coin through either of two endings: falling into the slot on a trigger contact, or
 * being collected by a press. Both endings share counted_, so whichever comes first shuts out the
 * other. The slot path raises GamePlayManager::countCoin, and the coin that makes it five
 * schedules the handover on GameStartCash. The press path passes the coin's transform to
 * CoinHandler, which sends a small coin flying.
 */
#include "game/minigames/CoinMethod.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/iTween.h"
#include "game/effects/Drag.h"
#include "game/effects/PlayEffect.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/GamePlayManager.h"
#include "game/minigames/GameStartCash.h"

using namespace engine;

CoinMethod::CoinMethod() {
  RegisterMethod("OnClickCoin", &CoinMethod::OnClickCoin);
  RegisterMethod("_DisablePopUp", &CoinMethod::_DisablePopUp);
}

void CoinMethod::OnTriggerEnter(Collider3D* other) {
  if (!other || other->gameObject()->name != "CoinTrigger" || counted_) return;
  counted_ = true;  // a coin goes in once, however its box brushes the slot
  if (GameObject* g = GameObject::Find("StartCoinMachine", true)) g->SetActive(false);
  if (GameObject* g = GameObject::Find("Down_Hand", true)) g->SetActive(false);
  clawkit::PlaySound("CoinDrop_Snd");
  GamePlayManager* gm = GamePlayManager::Instance.get();
  if (gm) ++gm->countCoin;
  if (_CoinTrun)
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = _CoinTrun;
  // Dragging ends here, so the finger cannot pull the coin away from the slide that follows.
  if (auto* d = gameObject()->GetComponent<Drag>()) Destroy(d);
  if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
  // The hand hint of the first coin goes with it.
  if (GameObject* p = gameObject()->parent())
    if (GameObject* hand = p->GetChild(1)) hand->SetActive(false);
  // Running tweens are stopped before the coin is placed, or they would go on moving it against
  // the new slide.
  iTween::Stop(gameObject());
  transform()->SetPosition({-3.64f, -0.33f, 0});
  transform()->SetEulerAngles({0, 0, 0});
  iTween::MoveTo(gameObject(), iTween::Hash("x", -5.33f, "looptype", "none", "time", 1, "easetype", "linear"));
  StartCoroutine(DestroyCoinAndGenerateSmallOne());
  const int n = gm ? gm->countCoin : 0;
  Log::Info("callll " + std::to_string(n));
  // An exact match schedules the handover once, on the fifth coin; without a manager n stays 0 and
  // nothing is scheduled.
  if (n == 5) {
    Log::Info("waooooo");
    // Scheduled on the coin drop, which outlives this coin.
    if (GameStartCash* cash = GameStartCash::Instance.get()) cash->Invoke("_DisablePopUp", 0.99);
  }
}

Routine CoinMethod::DestroyCoinAndGenerateSmallOne() {
  if (GameObject* fx = gameObject()->GetChild(0)) PlayEffect(fx);
  co_await NextFrame();
  // The coin body sits under a holder that also carries the hand, so the holder goes when there is
  // one. The one-second delay matches the slide.
  Destroy(gameObject()->parent() ? gameObject()->parent() : gameObject(), 1.0f);
}

void CoinMethod::OnClickCoin() {
  // The object lives on for a second after a press; this check keeps a second press from earning
  // another coin.
  if (counted_) return;
  counted_ = true;
  StartCoroutine(OnClickCoinRoutine());
}

Routine CoinMethod::OnClickCoinRoutine() {
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
  if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
  clawkit::PlaySound("CoinTapSnd");
  if (GameObject* fx = gameObject()->GetChild(0)) PlayEffect(fx);
  co_await NextFrame();
  if (CoinHandler* h = CoinHandler::Instance.get()) h->GenerateCoinByTap(transform());
  Destroy(gameObject(), 1.0f);
}

void CoinMethod::_DisablePopUp() { GameStartCash::CoinDropComplete(); }
