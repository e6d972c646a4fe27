#include "game/garage/SelectCar.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/garage/Shop.h"
#include "game/progress/Progress.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/HelpHand.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<SelectCar> SelectCar::instance;
Ref<Text> SelectCar::t;

BW_STATIC_RESET(SelectCar) {
  SelectCar::instance = nullptr;
  SelectCar::t = nullptr;
}

SelectCar::SelectCar() {
  RegisterMethod("btnBackClick", &SelectCar::btnBackClick);
  RegisterMethod("PopShowSoundPlay", &SelectCar::PopShowSoundPlay);
  RegisterMethod("btnSettingsClicked", &SelectCar::btnSettingsClicked);
  RegisterMethod("Activate_setting_panal", &SelectCar::Activate_setting_panal);
  RegisterMethod("privacyPolicy", &SelectCar::privacyPolicy);
  RegisterMethod("WatchVedioPanle", &SelectCar::WatchVedioPanle);
}

void SelectCar::RemapRefs(const CloneMap& m) {
  for (auto& r : txtDispalyStars) m.Remap(r);
  m.Remap(total_coins);
  m.Remap(PopUpRate);
  m.Remap(SettingPanle);
  m.Remap(PrivacyPolicy_panle);
  m.Remap(watch_vedio_panle);
  m.Remap(BlockAll);
  m.Remap(menuManager);
}

void SelectCar::Awake() {
  instance = this;
  if (SoundManager* sm = SoundManager::Instance())
    if (sm->gameplayMusic) sm->gameplayMusic->mute = true;
}

void SelectCar::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  t = nullptr;
  progress::Unwatch(starsWatch_);
  starsWatch_ = 0;
}

void SelectCar::Start() {
  // The balance in memory is the one the progress model loaded; both stored forms are
  // brought in line with it here, and a balance past any real one is cut back.
  GameData::Init();
  progress::SettleStars();

  SoundManager::LoadingHandler = 1;
  progress::MarkCarouselSeen();

  if (!menuManager)
    if (GameObject* canvas = GameObject::Find("Canvas", true)) menuManager = canvas->GetComponent<MenuManager>();
  t = txtDispalyStars.empty() ? Ref<Text>() : txtDispalyStars[0];
  HelpHand::bPause = false;
  // The hand starts out of sight, and so counts down to its first help.
  SendMessage(GameObject::Find("Tutorial", true), "HidePointer");
  ShowBalance(GameData::TotalStars);
  if (!starsWatch_) {
    engine::Ref<SelectCar> self = this;
    starsWatch_ = progress::Watch([self](progress::Part p) {
      if (self && p == progress::Part::Stars) self->ShowBalance(progress::Stars());
    });
  }

  // The back key leads home like the back button (a popup on top closes first).
  EscapeButtonManager::AddEscapeButonFunction("btnBackClick");

  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  if (BlockAll)
    if (auto* g = BlockAll->GetComponent<Graphic>()) g->raycastTarget = true;
  StartCoroutine(SetBlockAll(1, false));

  // No reward popup sits in this scene yet: stars brought back from a wash are the
  // reward, and they count up as soon as the screen is there.
  rewardOnArrival_ = GameData::CollectedStars > 0;
}

namespace {

// The wash's curtain still hangs over the screen (closed, or only starting to open): a
// count behind it would be over before anyone sees it.
bool CurtainCovering() {
  LevelTransition* lt = LevelTransition::Instance();
  if (!lt || !lt->gameObject()->activeInHierarchy()) return false;
  Animator* a = lt->anim ? lt->anim.get() : lt->gameObject()->GetComponent<Animator>();
  if (!a) return false;
  const AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo();
  return s.IsName("Close") || (s.IsName("Opening") && s.normalizedTime < 0.5f);
}

constexpr float kLongestCurtainWait = 4.0f;

}  // namespace

void SelectCar::Update() {
  if (rewardOnArrival_ && arrivalWait_ < kLongestCurtainWait && CurtainCovering()) {
    arrivalWait_ += Time::deltaTime;
    return;
  }
  if (MenuManager::IsReward || rewardOnArrival_) {
    MenuManager::IsReward = false;
    rewardOnArrival_ = false;
    StartCountUp();
  }
}

void SelectCar::StartCountUp() {
  Shop* shop = Shop::Instance.get();
  if (!shop) shop = Shop::CreateInScene()->GetComponent<Shop>();
  if (!shop) return;
  shop->txtFields.clear();
  if (t) shop->txtFields.push_back(t);
  const int collected = GameData::CollectedStars;
  shop->AnimiranjeDodavanjaVrednosti(GameData::TotalStars - collected, collected, "");
  GameData::CollectedStars = 0;
}

void SelectCar::ShowBalance(int stars) {
  const std::string text = std::to_string(stars);
  for (auto& txt : txtDispalyStars)
    if (txt) txt->text = text;
  if (total_coins) total_coins->text = text;
}

Routine SelectCar::SetBlockAll(float time, bool blockRays) {
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  co_await WaitForSeconds(time);
  // Once a vehicle has started or home is on its way the layer stays on.
  if (!blockRays && leaving_) co_return;
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  if (BlockAll)
    if (auto* g = BlockAll->GetComponent<Graphic>()) g->raycastTarget = blockRays;
}

void SelectCar::btnBackClick() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  if (leavingHome_) return;
  if (!SceneManager::IsRegistered(homeScene)) {
    // Nowhere to go: the screen stays as it is rather than blocked for good.
    Log::Warning("SelectCar: no scene " + homeScene + " to go back to");
    return;
  }
  leavingHome_ = true;
  leaving_ = true;
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  if (BlockAll)
    if (auto* g = BlockAll->GetComponent<Graphic>()) g->raycastTarget = true;
  SceneManager::LoadScene(homeScene);
}

void SelectCar::PopShowSoundPlay() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void SelectCar::OpenPanel(GameObject* panel) {
  if (!panel || leaving_) return;
  if (menuManager) menuManager->ShowPopUpMenu(panel);
  else panel->SetActive(true);
}

void SelectCar::btnSettingsClicked() { OpenPanel(SettingPanle.get()); }
void SelectCar::Activate_setting_panal() { OpenPanel(SettingPanle.get()); }
void SelectCar::privacyPolicy() { OpenPanel(PrivacyPolicy_panle.get()); }
void SelectCar::WatchVedioPanle() { OpenPanel(watch_vedio_panle.get()); }
