/*
 * Runs the home screen: it fills the loading bar, answers the buttons and the mascot, and sends
 * the player on to the next scene. Awake chooses between loading and ready, and Update moves that
 * state on frame by frame. Play and mini-games share one path: playing_ is set, the input block
 * goes up, the mascot changes pose, and a coroutine loads the scene half a second later. Nothing
 * sets playing_ back, so from then on play, mini-games and mascot taps are ignored.
 */
#include "game/home/HomeScene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/progress/Keys.h"
#include "game/shell/CarouselPlace.h"
#include "game/shell/MainMenuButton.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;

HomeScene::HomeScene() {
  // The strings are the handles: Invoke and CancelInvoke below ask for "MascotNormal" by text, so
  // a renamed method needs both places changed.
  RegisterMethod("btnPlayClick", &HomeScene::btnPlayClick);
  RegisterMethod("btnSettingsClicked", &HomeScene::btnSettingsClicked);
  RegisterMethod("ClickSound", &HomeScene::ClickSound);
  RegisterMethod("ExitGame", &HomeScene::ExitGame);
  RegisterMethod("MascotTapped", &HomeScene::MascotTapped);
  RegisterMethod("MascotNormal", &HomeScene::MascotNormal);
  RegisterMethod("btnMiniGamesClick", &HomeScene::btnMiniGamesClick);
}

// Every Ref field of the class has its line here; a new one needs its own, or a clone would keep
// pointing at the original's object.
void HomeScene::RemapRefs(const CloneMap& m) {
  m.Remap(PopUpSettings);
  m.Remap(menuManager);
  m.Remap(BlockAll);
  m.Remap(Loading);
  m.Remap(progressBar);
  m.Remap(CrossPromotionTop);
}

void HomeScene::Awake() {
  if (CrossPromotionTop) CrossPromotionTop->SetActive(false);
  if (SoundManager::LoadingHandler == 1) {
    if (Loading) Loading->SetActive(true);
    myProgress = 0;
    LoadingBool = true;
    LoadingBool3 = true;
    LoadingBool2 = 0;
  } else {
    if (Loading) Loading->SetActive(false);
    // A full bar sends Update straight to its else branch, and LoadingBool3, still false, keeps
    // the cross-promotion step from running a second time.
    myProgress = 1;
    if (CrossPromotionTop) CrossPromotionTop->SetActive(true);
  }
  // The key holds 0 for vibration on, so this image shows only when vibration is off.
  if (GameObject* v = GameObject::Find("VibrationOnOff", true))
    if (auto* img = v->GetComponent<Image>()) img->SetEnabled(Keys::Vibration.Get() == 1);
  StopAllCoroutines();
  if (SoundManager* sm = SoundManager::Instance())
    if (sm->gameplayMusic) sm->gameplayMusic->mute = true;
}

void HomeScene::Start() {
  Input::multiTouchEnabled = false;
  if (!BlockAll) BlockAll = GameObject::Find("Canvas/BlockAll", true);
  SetBlock(false);
}

void HomeScene::Update() {
  if (myProgress < 1 && LoadingBool) {
    // The step is per frame, not per second: 66 frames reach about 0.99 and the 67th about 1.005,
    // which the min below cuts to a full bar.
    myProgress += 0.015f;
    if (progressBar) progressBar->fillAmount = std::min(1.0f, myProgress);
    if (CrossPromotionTop) CrossPromotionTop->SetActive(false);
  } else {
    // Only 0 becomes 1. Once the block below has set 2 it stays 2, so the cross-promotion is
    // brought up once per loading.
    LoadingBool2 = LoadingBool2 == 0 ? 1 : LoadingBool2;
    LoadingBool = false;
    if (Loading && Loading->activeSelf()) Loading->SetActive(false);
  }
  if (LoadingBool2 == 1 && !LoadingBool && LoadingBool3) {
    Log::Info(" Making Cross Promotion True ");
    LoadingBool2 = 2;
    LoadingBool3 = false;
    if (CrossPromotionTop) {
      CrossPromotionTop->SetActive(true);
      Log::Info(" Making Cross Promotion True ===== is true on screen ");
    }
  }
}

void HomeScene::SetBlock(bool on) {
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  if (!BlockAll) return;
  if (auto* g = BlockAll->GetComponent<Graphic>()) g->raycastTarget = on;
  auto* group = BlockAll->GetComponent<CanvasGroup>();
  if (!group) group = BlockAll->AddComponent<CanvasGroup>();
  group->alpha = on ? 1.0f : 0.0f;
}

void HomeScene::btnPlayClick() {
  if (playing_) return;  // one trip to the selection, however many taps
  playing_ = true;
  ClickSound();
  StartCoroutine(LoadSelection());
  SetBlock(true);
  StartCoroutine(Unblock(2.0f));
  if (MainMenuButton* home = MainMenuButton::instance.get())
    for (auto& b : home->Buttons)
      if (b) b->SetActive(false);
  // A mascot tap in the last 1.6 seconds may still have its return to pose 0 waiting.
  CancelInvoke("MascotNormal");
  if (GameObject* d = GameObject::Find("DodedCharacter", true)) {
    if (d->childCount() > 0) d->GetChild(0)->SetActive(false);
    if (d->childCount() > kPlayPose) d->GetChild(kPlayPose)->SetActive(true);
    // Poses 1 to 4 go off here, as pose 0 did above, leaving pose 5; children past index 5 are not
    // touched.
    for (int i = 1; i < kPlayPose && i < d->childCount(); ++i) d->GetChild(i)->SetActive(false);
  }
  if (SoundManager* sm = SoundManager::Instance()) sm->VibrationFunction_Tumsk();
}

// The claw-machine picture: the same send-off as play, into the mini-games' hub.
void HomeScene::btnMiniGamesClick() {
  if (playing_) return;
  playing_ = true;
  StartCoroutine(LoadMiniGames());
  SetBlock(true);
  StartCoroutine(Unblock(2.0f));
  CancelInvoke("MascotNormal");
  ShowPoseOf(kHappyPose);
  if (SoundManager* sm = SoundManager::Instance()) sm->VibrationFunction_Tumsk();
}

Routine HomeScene::LoadMiniGames() {
  co_await WaitForSeconds(0.5);
  SceneManager::LoadSceneAsync("Mini_Games");
}

Routine HomeScene::LoadSelection() {
  co_await WaitForSeconds(0.5);
  // The carousel opens on its first vehicle.
  carouselplace::OpenOnFirst();
  SceneManager::LoadScene("SelectCar");
}

Routine HomeScene::Unblock(float after) {
  co_await WaitForSeconds(after);
  SetBlock(false);
}

void HomeScene::btnSettingsClicked() {
  MenuManager* mm = menuManager.get();
  if (!mm) mm = MenuManager::instance.get();
  if (mm && PopUpSettings) mm->ShowPopUpMenu(PopUpSettings);
}

void HomeScene::ClickSound() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void HomeScene::ExitGame() { Platform::Quit(); }

namespace {

void ShowPose(int pose) {
  GameObject* d = GameObject::Find("DodedCharacter", true);
  const int poses = d ? std::min(d->childCount(), HomeScene::kPlayPose + 1) : 0;
  // A missing mascot gives zero poses, so this return also keeps the loop from using a null d. A
  // pose that does not exist leaves the present one showing.
  if (pose >= poses) return;
  for (int i = 0; i < poses; ++i) d->GetChild(i)->SetActive(i == pose);
}

}  // namespace

void HomeScene::ShowPoseOf(int pose) { ShowPose(pose); }

void HomeScene::MascotTapped() {
  if (playing_) return;  // it is already cheering the child off
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star);
  ShowPose(kHappyPose);
  // Cancelling first restarts the wait: taps at 0 and 1 second bring the normal pose back at 2.6,
  // not at 1.6.
  CancelInvoke("MascotNormal");
  Invoke("MascotNormal", 1.6);
}

void HomeScene::MascotNormal() {
  if (!playing_) ShowPose(0);
}
