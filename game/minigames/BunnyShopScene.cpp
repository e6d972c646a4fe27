/*
 * Drives the shop scene with two entrance coroutines and three layers: the stall, the candy view
 * and the big shop. Start slides in the stall and sends in the bunnies. OnClickCandy with an index
 * opens the candy view and sets candyShown_; CandyClick starts the coroutine of the same name,
 * which closes the view and clears the flag. btnBackClick closes an open layer before it leaves
 * the scene, and leaving_ is set once a scene change is asked for, so no second one follows.
 */
#include "game/minigames/BunnyShopScene.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "engine/ui/ScrollRect.h"
#include "game/minigames/LoadingManager.h"
#include "game/minigames/MiniKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;

namespace {

void SwitchScroll(GameObject* g, bool on) {
  if (!g) return;
  if (auto* sr = g->GetComponent<ScrollRect>()) {
    // Drops leftover momentum, so the list does not glide on when it is switched back on.
    sr->StopMovement();
    sr->SetEnabled(on);
  }
}

ParticleSystem* BurstOf(Image* img) {
  // Child 1 holds the burst, so fewer than two children means there is none.
  if (!img || img->gameObject()->childCount() < 2) return nullptr;
  return img->gameObject()->GetChild(1)->GetComponent<ParticleSystem>();
}

}  // namespace

BunnyShopScene::BunnyShopScene() {
  // The name OnClickCandy is registered twice, as a method taking the candy number and as a
  // coroutine; the template arguments pick the overload.
  RegisterMethod<BunnyShopScene, int>("OnClickCandy", &BunnyShopScene::OnClickCandy);
  RegisterMethod("CandyClick", &BunnyShopScene::CandyClick);
  RegisterMethod("OnClickPlayBtn", &BunnyShopScene::OnClickPlayBtn);
  RegisterMethod("CloseBigShop", &BunnyShopScene::CloseBigShop);
  RegisterMethod("CloseBunnyInidi", &BunnyShopScene::CloseBunnyInidi);
  RegisterMethod("btnBackClick", &BunnyShopScene::btnBackClick);
  RegisterCoroutine<BunnyShopScene>("OnClickCandy", &BunnyShopScene::OnClickCandy);
  RegisterCoroutine("OpenBigShop", &BunnyShopScene::OpenBigShop);
  RegisterCoroutine("StartScroll", &BunnyShopScene::StartScroll);
  RegisterCoroutine("RandomBunny", &BunnyShopScene::RandomBunny);
}

void BunnyShopScene::RemapRefs(const CloneMap& m) {
  m.Remap(_CottonCandyImg);
  m.Remap(_BlackScreen);
  m.Remap(_StopScrolling);
  m.Remap(_Content);
  m.Remap(_Scrollbar);
  for (auto& r : _bunny) m.Remap(r);
  m.Remap(_BigShop);
  m.Remap(_BScrollContent);
  m.Remap(_PlayBtn);
}

void BunnyShopScene::Start() {
  EscapeButtonManager::AddEscapeButonFunction("btnBackClick");
  StartCoroutine("StartScroll");
  StartCoroutine("RandomBunny");
  Invoke("CloseBunnyInidi", 5);
}

Routine BunnyShopScene::StartScroll() {
  if (_Content)
    iTween::MoveTo(_Content.get(),
                   iTween::Hash("x", 0, "islocal", true, "loopType", "none", "time", 3.0f, "easeType", "linear"));
  co_await WaitForSeconds(3);
  // Scrolling is switched on only when the 3 s slide has ended, so the two do not overlap.
  SwitchScroll(_Scrollbar.get(), true);
}

Routine BunnyShopScene::RandomBunny() {
  for (int i = 0; i < 3; ++i) {
    if (GameObject* b = _bunny[i].get()) {
      b->SetActive(true);
      // Hops in: a little pop of its size and a squeak.
      b->transform()->SetLocalScale({0.2f, 0.2f, 1});
      DOScale(b->transform(), 1.0f, 0.45f).SetEase(Ease::OutBack);
      minikit::PlayClip("pop", 0.5f);
    }
    // Each gap is drawn anew: the second bunny comes 1 to 4 s after the first, the third 2 to 8 s.
    co_await WaitForSeconds(Random::Range(1.0f, 4.0f));
  }
}

void BunnyShopScene::CloseBunnyInidi() {
  if (GameObject* hint = GameObject::Find("BunnyIndicatore"))
    if (auto* img = hint->GetComponent<Image>()) img->SetEnabled(false);
}

void BunnyShopScene::OnClickCandy(int index) {
  if (candyShown_ || !_CottonCandyImg) return;  // one candy at a time
  // Numbers start at 1, so 3 shows _CottonSprt[2] and 0 is refused. The test comes before
  // candyShown_ is set, so a wrong number does not lock the stall.
  if (index < 1 || index > static_cast<int>(_CottonSprt.size())) {
    Log::Warning("BunnyShopScene: no cotton candy " + std::to_string(index));
    return;
  }
  candyShown_ = true;
  SwitchScroll(_StopScrolling.get(), false);
  if (_BlackScreen) _BlackScreen->SetActive(true);
  GameObject* view = _CottonCandyImg->gameObject();
  view->SetActive(true);
  if (view->childCount() > 0) {
    GameObject* candy = view->GetChild(0);
    if (auto* img = candy->GetComponent<Image>()) img->sprite = _CottonSprt[index - 1];
    // Starting at -10 makes the ping-pong to 10 swing evenly about upright.
    candy->transform()->SetLocalEulerAngles({0, 0, -10});
    iTween::RotateTo(candy, iTween::Hash("z", 10, "loopType", "pingPong", "time", 1.0f, "easeType", "linear"));
  }
  iTween::ScaleTo(view, iTween::Hash("x", 1, "y", 1, "loopType", "none", "time", 1.0f, "easeType", "easeInOutBounce"));
  if (ParticleSystem* ps = BurstOf(_CottonCandyImg.get())) ps->Play();
  minikit::PlayClip("chime", 0.5f);
}

void BunnyShopScene::CandyClick() {
  // Closing takes 2 s with candyShown_ still true, so the running check keeps a second tap from
  // starting it twice.
  if (!candyShown_ || IsRunning("OnClickCandy")) return;
  StartCoroutine("OnClickCandy");
}

Routine BunnyShopScene::OnClickCandy() {
  Ref<Image> view = _CottonCandyImg;
  if (!view) co_return;
  GameObject* candy = view->gameObject()->childCount() > 0 ? view->gameObject()->GetChild(0) : nullptr;
  minikit::PlayClip("squish", 0.6f);
  if (candy)
    iTween::ScaleTo(candy, iTween::Hash("x", 1.3f, "y", 1.3f, "loopType", "none", "time", 1.0f, "easeType",
                                        "easeInOutBounce"));
  co_await WaitForSeconds(1);
  // The view may be destroyed during the wait, so the reference is tested again.
  if (!view) co_return;
  iTween::ScaleTo(view->gameObject(), iTween::Hash("x", 0, "y", 0, "loopType", "none", "time", 0.5f, "easeType", "linear"));
  if (candy) iTween::ScaleTo(candy, iTween::Hash("x", 1, "y", 1, "loopType", "none", "time", 0.5f, "easeType", "linear"));
  co_await WaitForSeconds(1);
  if (ParticleSystem* ps = BurstOf(view.get())) ps->Stop();
  // The swing loops without end, so it has to be stopped explicitly.
  if (candy) iTween::Stop(candy, "rotate");
  if (_BlackScreen) _BlackScreen->SetActive(false);
  SwitchScroll(_StopScrolling.get(), true);
  // Cleared last, so no new candy can open while this one is still shrinking.
  candyShown_ = false;
}

Routine BunnyShopScene::OpenBigShop() {
  if (_PlayBtn) _PlayBtn->interactable = false;
  if (_BigShop) _BigShop->SetActive(true);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0.05f);
  if (_BScrollContent)
    iTween::MoveTo(_BScrollContent.get(),
                   iTween::Hash("x", 0, "islocal", true, "loopType", "none", "time", 2.0f, "easeType", "linear"));
  co_await WaitForSeconds(3);
}

void BunnyShopScene::CloseBigShop() {
  if (_PlayBtn) _PlayBtn->interactable = true;
  if (_BScrollContent) {
    // A slide still running would pull the content back to 0 after it is put at -30, the place
    // from which the next opening slides in.
    iTween::Stop(_BScrollContent.get());
    _BScrollContent->transform()->SetLocalPosition({-30, 0, 0});
  }
  if (_BigShop && _BigShop->activeSelf()) {
    _BigShop->SetActive(false);
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0);
  }
}

void BunnyShopScene::OnClickPlayBtn() {
  if (leaving_) return;
  leaving_ = true;
  LoadingManager::_SceneNumber = 8;
  SceneManager::LoadSceneAsync("LoadingScene");
}

void BunnyShopScene::btnBackClick() {
  if (leaving_) return;
  // If the candy is already closing, CandyClick does nothing and the key press is used up.
  if (candyShown_) return CandyClick();  // the back key puts the candy away first
  if (_BigShop && _BigShop->activeSelf()) return CloseBigShop();
  leaving_ = true;
  SceneManager::LoadSceneAsync("Mini_Games");
}
