#include "game/garage/ItemsSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/CarouselVehicles.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/garage/SelectCar.h"
#include "game/garage/Shop.h"
#include "game/progress/Progress.h"
#include "game/kit/MascotBuilder.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/CarouselPlace.h"
#include "game/shell/HelpHand.h"
#include "game/shell/LoadingHandeler_Ume.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;

int& ItemsSlider::ActiveItemNo = carouselplace::position;  // reset with its owner

namespace {

constexpr float kItemScale = 0.6f;
constexpr float kSnapStep = 0.06f;
constexpr float kSnapEnd = 1.1f;
constexpr float kCoastDamping = 0.8f;
constexpr float kCoastStop = 0.05f;
// A locked vehicle shows in muted colours until it is bought.
const Color kLockedTint{0.62f, 0.66f, 0.78f, 1};
const char* const kWashScene = "Gameplay";

SoundManager* Sound() { return SoundManager::Instance(); }

GameObject* Child(GameObject* panel, const char* name) { return panel ? panel->FindChild(name) : nullptr; }

void SetImage(GameObject* g, bool on) {
  if (!g) return;
  if (auto* img = g->GetComponent<Image>()) img->SetEnabled(on);
}

void SetText(GameObject* g, const std::string& s) {
  if (!g) return;
  if (auto* txt = g->GetComponent<Text>()) txt->text = s;
}

// The display vehicle standing in a panel (the first child of "Item" not on its way out).
GameObject* ShownVehicle(GameObject* panel) {
  GameObject* item = Child(panel, "Item");
  if (!item) return nullptr;
  for (int i = 0; i < item->childCount(); ++i) {
    GameObject* c = item->GetChild(i);
    if (!c->IsDestroyPending()) return c;
  }
  return nullptr;
}

}  // namespace

ItemsSlider::ItemsSlider() {
  RegisterMethod("SetCarPanels", &ItemsSlider::SetCarPanels);
  RegisterMethod("ChangeNextCar", &ItemsSlider::ChangeNextCar);
  RegisterMethod("ChangePreviousCar", &ItemsSlider::ChangePreviousCar);
  RegisterMethod("btnNextCar", &ItemsSlider::btnNextCar);
  RegisterMethod("btnPreviousCar", &ItemsSlider::btnPreviousCar);
  RegisterMethod("LoadingBar_activate", &ItemsSlider::LoadingBar_activate);
  RegisterCoroutine("SnapToPosition", &ItemsSlider::SnapToPosition);
}

void ItemsSlider::RemapRefs(const CloneMap& m) {
  for (auto& p : ItemPanels) m.Remap(p);
  m.Remap(Next);
  m.Remap(Prev);
  m.Remap(loading_screen);
  m.Remap(loadingHandeler_Ume);
  m.Remap(levelSound);
  m.Remap(unlockpanle);
  m.Remap(run_effect);
  m.Remap(BlockAll);
  m.Remap(playButton);
  m.Remap(unlock_effect);
}

// ---------------------------------------------------------------- start

int ItemsSlider::DragThresholdPixels(float cm, float dpi) {
  if (!(dpi > 0)) dpi = kFallbackDpi;  // also catches a NaN from a confused screen
  const float px = cm * dpi / inchToCm;
  if (!(px > 0)) return 0;
  return static_cast<int>(std::min(px, 10000.0f));
}

int ItemsSlider::ItemCount() const {
  return static_cast<int>(std::min(ItemTemplates.size(), GameData::VehicleDataList.size()));
}

void ItemsSlider::Start() {
  Time::timeScale = 1;
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  dragThresholdPixels = DragThresholdPixels(dragThresholdCM, Screen::dpi);
  EventSystem::current()->SetPixelDragThreshold(dragThresholdPixels);

  GameData::Init();  // the shop normally did this already; the catalogue must exist here
  // A position from before (or from anywhere) outside the catalogue starts at its end.
  const int n = ItemCount();
  ActiveItemNo = n > 0 ? std::clamp(ActiveItemNo, 1, n) : 1;

  ActiveItemPosition = transform()->position();
  if (ItemPanels[0] && ItemPanels[1])
    itemDistanceX = ItemPanels[1]->transform()->position().x - ItemPanels[0]->transform()->position().x;
  dist1 = {itemDistanceX, 0, 0};
  dist3 = {3 * itemDistanceX, 0, 0};
  if (ItemPanels[1]) startPos = ItemPanels[1]->transform()->position();
  started_ = true;

  Log::Info("SetCarPanelsCall");
  SetCarPanels();
}

void ItemsSlider::OnDestroy() {
  // The threshold belongs to this screen; the wash's tools drag with the default one.
  if (started_) EventSystem::current()->SetPixelDragThreshold(-1);
}

void ItemsSlider::OnDisable() {
  // A snap cut short must not leave the row undraggable.
  bEnableDrag = true;
  bDrag = bInertia = false;
}

// ---------------------------------------------------------------- panels

bool ItemsSlider::Locked(int k) const {
  const auto& list = GameData::VehicleDataList;
  return k >= 0 && k < static_cast<int>(list.size()) && !list[static_cast<size_t>(k)].unlocked;
}

std::string ItemsSlider::PriceText(int balance, int price) {
  return std::to_string(balance) + "/" + std::to_string(price);
}

void ItemsSlider::EmptyItem(GameObject* panel) {
  GameObject* item = Child(panel, "Item");
  if (!item) return;
  // Every vehicle goes, and out of sight at once: removal waits for the frame's end, and
  // a second fill in the same frame must not find the old one still standing.
  for (int i = 0; i < item->childCount(); ++i) {
    GameObject* c = item->GetChild(i);
    if (c->IsDestroyPending()) continue;
    c->SetActive(false);
    Destroy(c);
  }
}

void ItemsSlider::ClearPanel(GameObject* panel) {
  EmptyItem(panel);
  if (GameObject* lock = Child(panel, "Lock")) DOKill(lock->transform());
  SetText(Child(panel, "Text"), "");
  SetImage(Child(panel, "Lock"), false);
  SetImage(Child(panel, "TextBG"), false);
  SetImage(Child(panel, "Stage"), false);  // no empty stand past either end of the row
}

void ItemsSlider::FillPanel(GameObject* panel, int k) {
  if (!panel) return;
  const auto& list = GameData::VehicleDataList;
  if (k < 0 || k >= ItemCount()) {
    ClearPanel(panel);
    return;
  }
  const VehicleData& v = list[static_cast<size_t>(k)];
  const bool locked = !v.unlocked;
  SetImage(Child(panel, "Stage"), true);
  if (GameObject* item = Child(panel, "Item")) {
    if (GameObject* car = Resources::Spawn(ItemTemplates[static_cast<size_t>(k)], item)) {
      car->transform()->SetLocalPosition({0, 0, 0});
      car->transform()->SetLocalScale({kItemScale, kItemScale, kItemScale});
      if (locked)
        for (Image* img : car->GetComponentsInChildren<Image>(true)) img->color = kLockedTint;
    } else {
      Log::Warning("ItemsSlider: no display vehicle " + ItemTemplates[static_cast<size_t>(k)]);
    }
  }
  SetText(Child(panel, "Text"), locked ? PriceText(GameData::TotalStars, v.stars) : "");
  GameObject* lock = Child(panel, "Lock");
  SetImage(lock, locked);
  SetImage(Child(panel, "TextBG"), locked);
  if (lock) {
    // A lock the balance can open rocks to and fro: tap me.
    DOKill(lock->transform());
    lock->transform()->SetLocalEulerAngles({0, 0, 0});
    if (locked && GameData::TotalStars >= v.stars) {
      lock->transform()->SetLocalEulerAngles({0, 0, -9});
      DOLocalRotate(lock->transform(), {0, 0, 9}, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
  }
}

void ItemsSlider::RestartTutorialWait() { HelpHand::RestartWait(); }

void ItemsSlider::PauseTutorialFor(int k) {
  HelpHand::bPause = Locked(k);
  RestartTutorialWait();
}

void ItemsSlider::SetCarPanels() {
  const int n = ItemCount();
  if (n == 0) return;
  ActiveItemNo = std::clamp(ActiveItemNo, 1, n);
  for (auto& p : ItemPanels) EmptyItem(p.get());

  if (ActiveItemNo < 2) {
    ClearPanel(ItemPanels[0].get());
    if (Prev) Prev->interactable = false;
  } else {
    FillPanel(ItemPanels[0].get(), ActiveItemNo - 2);
    if (Prev) Prev->interactable = true;
  }

  FillPanel(ItemPanels[1].get(), ActiveItemNo - 1);
  PauseTutorialFor(ActiveItemNo - 1);

  if (ActiveItemNo >= n) {
    ClearPanel(ItemPanels[2].get());
    if (Next) Next->interactable = false;
  } else {
    FillPanel(ItemPanels[2].get(), ActiveItemNo);
    if (Next) Next->interactable = true;
  }
}

void ItemsSlider::PlacePanels(float centreX) {
  const Vec3 centre{centreX, ActiveItemPosition.y, ActiveItemPosition.z};
  if (ItemPanels[1]) ItemPanels[1]->transform()->SetPosition(centre);
  if (ItemPanels[0]) ItemPanels[0]->transform()->SetPosition(centre - dist1);
  if (ItemPanels[2]) ItemPanels[2]->transform()->SetPosition(centre + dist1);
}

void ItemsSlider::ChangeNextCar() {
  Log::Info("Next Car");
  const int n = ItemCount();
  if (ActiveItemNo >= n) return;
  if (SoundManager* sm = Sound()) sm->Play_PopUpHide(0);
  ActiveItemNo += 1;
  if (Prev) Prev->interactable = true;

  EmptyItem(ItemPanels[0].get());
  if (ActiveItemNo < n) {
    FillPanel(ItemPanels[0].get(), ActiveItemNo);
  } else {
    ClearPanel(ItemPanels[0].get());
    if (Next) Next->interactable = false;
  }
  std::rotate(ItemPanels.begin(), ItemPanels.begin() + 1, ItemPanels.end());
  // The refilled panel jumps to its side now, so it never shows a frame on the wrong one.
  if (ItemPanels[1]) PlacePanels(ItemPanels[1]->transform()->position().x);

  StartSnap();
  GameData::IncrementScrollCarCount();
  PauseTutorialFor(ActiveItemNo - 1);
}

void ItemsSlider::ChangePreviousCar() {
  const int n = ItemCount();
  if (ActiveItemNo < 2 || n == 0) return;
  if (SoundManager* sm = Sound()) sm->Play_PopUpHide(0);
  ActiveItemNo -= 1;
  if (Next) Next->interactable = true;

  EmptyItem(ItemPanels[2].get());
  if (ActiveItemNo > 1) {
    FillPanel(ItemPanels[2].get(), ActiveItemNo - 2);
  } else {
    ClearPanel(ItemPanels[2].get());
    if (Prev) Prev->interactable = false;
  }
  std::rotate(ItemPanels.begin(), ItemPanels.begin() + 2, ItemPanels.end());
  if (ItemPanels[1]) PlacePanels(ItemPanels[1]->transform()->position().x);

  StartSnap();
  GameData::IncrementScrollCarCount();
  PauseTutorialFor(ActiveItemNo - 1);
}

void ItemsSlider::ChangeCar() {
  if (!ItemPanels[1]) return;
  const float cx = ItemPanels[1]->transform()->position().x;
  if (cx < -nextItemTresholdX) {
    if (ActiveItemNo < ItemCount()) ChangeNextCar();
    else StartSnap();
  } else {
    if (ActiveItemNo >= 2) ChangePreviousCar();
    else StartSnap();
  }
  SwitchPlace();
}

void ItemsSlider::SwitchPlace() {
  // A panel left beyond one spacing on either side wraps to the other end of the row.
  // One test per panel: a panel that just wrapped is past the far bound and must not be
  // sent straight back.
  const float home = startPos.x;
  for (auto& p : ItemPanels) {
    if (!p) continue;
    Transform* t = p->transform();
    const float px = t->position().x;
    if (px < home - itemDistanceX) t->SetPosition(t->position() + dist3);
    else if (px > home + itemDistanceX) t->SetPosition(t->position() - dist3);
  }
}

// ---------------------------------------------------------------- motion

void ItemsSlider::StartSnap() {
  StopCoroutine("SnapToPosition");
  StartCoroutine("SnapToPosition");
}

Routine ItemsSlider::SnapToPosition() {
  bEnableDrag = false;
  float i = 0;
  do {
    i += kSnapStep;
    co_await FixedStep();
    if (!ItemPanels[1]) break;
    const Vec3 c = ItemPanels[1]->transform()->position();
    const Vec3 to = c + (startPos - c) * std::min(i, 1.0f);
    PlacePanels(to.x);
  } while (i < kSnapEnd);
  bEnableDrag = true;
}

Vec3 ItemsSlider::PointerWorld(const PointerEventData& e) const {
  Camera* cam = Camera::main();
  if (!cam) return {e.position.x, e.position.y, 0};
  return cam->ScreenToWorldPoint({e.position.x, e.position.y, 100});
}

bool ItemsSlider::PopupOpen() const { return !MenuManager::activeMenu.empty(); }

void ItemsSlider::OnBeginDrag(PointerEventData& e) {
  if (PopupOpen() || !bEnableDrag || leaving_ || !ItemPanels[1]) return;
  bDrag = true;
  bInertia = false;  // a finger on a coasting row takes it over
  x = e.position.x;
  y = e.position.y;
  Vec3 d = ItemPanels[1]->transform()->position() - PointerWorld(e);
  d.z = 0;
  diffPos = d;
  prevX = ItemPanels[1]->transform()->position().x;
}

void ItemsSlider::OnDrag(PointerEventData& e) {
  if (PopupOpen() || !bEnableDrag || !bDrag || !ItemPanels[1]) return;
  prevX = ItemPanels[1]->transform()->position().x;
  x = e.position.x;
  y = e.position.y;
  const float cx = (PointerWorld(e) + diffPos).x;
  PlacePanels(cx);
  const bool pastFirst = ActiveItemNo == 1 && cx > 1.0f;
  const bool pastLast = ActiveItemNo == ItemCount() && cx < -1.0f;
  if (pastFirst || pastLast) {
    bDrag = false;
    bInertia = true;
    // The row coasts on with the finger's last move, never with a speed left over from
    // an earlier fling (which could carry it to the other side and change vehicle).
    speedX = std::clamp(cx - prevX, -speedLimit, speedLimit);
  }
}

void ItemsSlider::OnEndDrag(PointerEventData& e) {
  if (!bEnableDrag || !bDrag || !ItemPanels[1]) return;
  PlacePanels((PointerWorld(e) + diffPos).x);
  speedX = std::clamp(ItemPanels[1]->transform()->position().x - prevX, -speedLimit, speedLimit);
  bDrag = false;
  bInertia = true;
}

void ItemsSlider::FixedUpdate() {
  if (!bInertia || !ItemPanels[1]) return;
  speedX *= kCoastDamping;
  if (speedX > -kCoastStop && speedX < kCoastStop) {
    speedX = 0;
    bInertia = false;
  }
  const float cx = ItemPanels[1]->transform()->position().x + speedX;
  PlacePanels(cx);
  if (cx < -nextItemTresholdX || cx > nextItemTresholdX) {
    bInertia = false;
    ChangeCar();
  } else if (!bInertia) {
    StartSnap();
  }
}

void ItemsSlider::Update() {
  if (!playButton || !started_) return;
  const bool still = !bDrag && !bInertia && bEnableDrag;
  const bool show = !leaving_ && still && !PopupOpen() && !Locked(ActiveItemNo - 1) && ItemCount() > 0;
  if (playButton->activeSelf() != show) playButton->SetActive(show);
}

// ---------------------------------------------------------------- buttons and taps

bool ItemsSlider::BlocksRays() {
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  if (!BlockAll) return false;
  auto* g = BlockAll->GetComponent<Graphic>();
  return g && g->raycastTarget;
}

void ItemsSlider::SetBlock(bool on) {
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  if (!BlockAll) return;
  if (auto* g = BlockAll->GetComponent<Graphic>()) g->raycastTarget = on;
}

Routine ItemsSlider::SetBlockAll(float time, bool blockRays) {
  co_await WaitForSeconds(time);
  // A vehicle on its way to the wash keeps the layer on: the scene is being left.
  if (!blockRays && leaving_) co_return;
  SetBlock(blockRays);
}

void ItemsSlider::btnNextCar() {
  if (leaving_) return;
  ChangeNextCar();
  SetBlock(true);
  StartCoroutine(SetBlockAll(0.4f, false));
  RestartTutorialWait();
  SendMessage(GameObject::Find("Tutorial", true), "HidePointer");
}

void ItemsSlider::btnPreviousCar() {
  if (leaving_) return;
  ChangePreviousCar();
  SetBlock(true);
  StartCoroutine(SetBlockAll(0.4f, false));
  RestartTutorialWait();
  SendMessage(GameObject::Find("Tutorial", true), "HidePointer");
}

void ItemsSlider::OnPointerClick(PointerEventData& e) {
  RestartTutorialWait();
  if (PopupOpen() || BlocksRays() || bDrag || e.dragging || leaving_) return;
  // A tap on a side vehicle brings it to the centre, like its arrow would.
  if (ItemPanels[1] && itemDistanceX > 0) {
    const float dx = PointerWorld(e).x - ItemPanels[1]->transform()->position().x;
    if (dx > itemDistanceX * 0.5f) {
      btnNextCar();
      return;
    }
    if (dx < -itemDistanceX * 0.5f) {
      btnPreviousCar();
      return;
    }
  }
  TapCentre();
}

void ItemsSlider::TapCentre() {
  RestartTutorialWait();
  if (PopupOpen() || BlocksRays() || leaving_) return;
  const int k = ActiveItemNo - 1;
  if (k < 0 || k >= ItemCount()) return;
  VehicleData& v = GameData::VehicleDataList[static_cast<size_t>(k)];
  SoundManager* sm = Sound();

  if (v.unlocked) {
    if (sm) sm->Play_ButtonClick();
    Log::Info("Click car" + v.name);
    if (run_effect) run_effect->SetActive(true);
    if (levelSound) levelSound->Play();
    Log::Info("thee is hide");  // a trace line: the terminal shows only real problems
    // The wash stages the garage vehicle this entry is drawn as, and rolls it in as a
    // bought vehicle waiting for its wash. One bought in the garage and not washed yet
    // (the last visit was cut short) goes first: its coins are spent.
    const int waiting = progress::WaitingPurchase();
    if (waiting >= 0) Log::Info("bought vehicle " + std::to_string(waiting) + " is washed first");
    progress::StageVehicle(waiting >= 0 ? waiting : carousel::GarageVehicleOf(k));
    leaving_ = true;
    if (SelectCar* sc = SelectCar::instance.get()) sc->MarkLeaving();
    mascot::ShowPose(GameObject::Find("DodedCharacter", true), mascot::kGo);
    // The hand has nothing left to show.
    HelpHand::bPause = true;
    SendMessage(GameObject::Find("Tutorial", true), "HidePointer");
    Invoke("LoadingBar_activate", 2);
    SetBlock(true);
    DriveOff();
    return;
  }

  const int price = v.stars;
  Log::Info("Price is : " + std::to_string(price));
  if (!progress::BuyVehicle(k)) {
    Log::Info("Not Enough Coins");
    ShowUnlockPanel();
    if (sm) {
      sm->VibrationFunction_Tumsk();
      sm->Play_Error();
    }
    if (GameObject* lock = Child(ItemPanels[1].get(), "Lock"))
      DOPunchScale(lock->transform(), {0.25f, 0.25f, 0}, 0.4f);
    return;
  }

  Log::Info("Unlock It");
  Log::Info("this player prefs set for unlock next item by name");
  if (sm) sm->Play_TaskCompleted();
  if (levelSound) levelSound->Play();
  Log::Info("DownTextUpdate");
  SetCarPanels();
  if (unlock_effect) {
    unlock_effect->SetActive(true);
    if (auto* ps = unlock_effect->GetComponent<ParticleSystem>()) ps->Play();
  }
  if (GameObject* car = ShownVehicle(ItemPanels[1].get())) DOPunchScale(car->transform(), {0.12f, 0.12f, 0}, 0.6f);
  if (Shop* shop = Shop::Instance.get()) shop->StartCoroutine("Happy");
}

void ItemsSlider::ShowUnlockPanel() {
  if (!unlockpanle) return;
  const int k = ActiveItemNo - 1;
  const VehicleData* v = k >= 0 && k < ItemCount() ? &GameData::VehicleDataList[static_cast<size_t>(k)] : nullptr;
  // The panel shows the vehicle wanted and how far the balance is from its price.
  if (GameObject* holder = unlockpanle->FindChild("AnimationHolder/Vehicle")) {
    for (int i = 0; i < holder->childCount(); ++i) Destroy(holder->GetChild(i));
    if (v)
      if (GameObject* car = Resources::Spawn(ItemTemplates[static_cast<size_t>(k)], holder))
        car->transform()->SetLocalScale({0.42f, 0.42f, 1});
  }
  if (v) {
    if (GameObject* fill = unlockpanle->FindChild("AnimationHolder/Progress/Fill"))
      if (auto* img = fill->GetComponent<Image>())
        img->fillAmount = v->stars > 0 ? static_cast<float>(GameData::TotalStars) / static_cast<float>(v->stars) : 1.0f;
    SetText(unlockpanle->FindChild("AnimationHolder/Progress/Text"), PriceText(GameData::TotalStars, v->stars));
  }
  if (MenuManager* mm = MenuManager::instance.get()) mm->ShowPopUpMenu(unlockpanle.get());
  else unlockpanle->SetActive(true);
}

void ItemsSlider::DriveOff() {
  GameObject* car = ShownVehicle(ItemPanels[1].get());
  if (!car) return;
  if (auto* anim = car->GetComponent<Animator>()) anim->SetBool("bDrive", true);
  // A little rev on the spot, then away to the right.
  DOPunchScale(car->transform(), {0.05f, -0.05f, 0}, 0.4f);
  DOLocalMoveX(car->transform(), 2600, 1.3f).SetDelay(0.5f).SetEase(Ease::InQuad);
}

void ItemsSlider::LoadingBar_activate() {
  if (loading_screen) {
    loading_screen->SetActive(true);
    // The vehicle that was chosen waits on the loading screen with its wheels turning.
    const int k = ActiveItemNo - 1;
    if (GameObject* holder = loading_screen->FindChild("Vehicle"); holder && k >= 0 && k < ItemCount())
      if (GameObject* car = Resources::Spawn(ItemTemplates[static_cast<size_t>(k)], holder)) {
        car->transform()->SetLocalScale({0.55f, 0.55f, 1});
        if (auto* anim = car->GetComponent<Animator>()) anim->SetBool("bDrive", true);
      }
  }
  if (loadingHandeler_Ume) {
    loadingHandeler_Ume->gameObject()->SetActive(true);
  } else {
    // Without its loading handler the screen would wait for ever: go on to the wash.
    Log::Warning("ItemsSlider: no loading handler; opening the wash directly");
    SceneManager::LoadScene(kWashScene);
  }
}
