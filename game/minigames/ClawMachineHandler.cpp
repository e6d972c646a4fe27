/*
 * Runs one claw machine: it moves the carriage, plays the timed drop and shuffle sequences, and
 * keeps the counts of moves left. Presses arrive through methods registered by name, while Update
 * polls the held pad each frame. The long sequences are coroutines that start tweens and then wait
 * for them, and the flags dropping_ and shuffling_ keep one from starting during another and hold
 * the carriage still. The sensor reports a catch through ClawTrigger's _TempObj and the toy's tag,
 * which the drop reads again at each stage. When the moves run out, control passes to the popups,
 * which sell more or end the visit.
 */
#include "game/minigames/ClawMachineHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/iTween.h"
#include "engine/ui/ToolkitButton.h"
#include "game/minigames/ArmTrigger.h"
#include "game/minigames/CheckMouse.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/ClawTrigger.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/GamePlayManager.h"
#include "game/minigames/PopUpManager.h"
#include "game/progress/Progress.h"
#include "game/progress/Keys.h"

using namespace engine;

// Set in Start rather than Awake, so it is still null while other objects run their Awake.
Ref<ClawMachineHandler> ClawMachineHandler::Instance;
BW_STATIC_RESET(ClawMachineHandler) { ClawMachineHandler::Instance = nullptr; }

// Makes the methods callable by their string names. The Invoke calls below for "StopSound" and
// "EnableClawItem" depend on these entries, so renaming a method means changing both strings.
ClawMachineHandler::ClawMachineHandler() {
  RegisterMethod("OnClickPicToy", &ClawMachineHandler::OnClickPicToy);
  RegisterMethod("OnClickPlayBtn", &ClawMachineHandler::OnClickPlayBtn);
  RegisterMethod("ShuffleGift", &ClawMachineHandler::ShuffleGift);
  RegisterMethod("OnClickBtnRight", &ClawMachineHandler::OnClickBtnRight);
  RegisterMethod("OnClickBtnLeft", &ClawMachineHandler::OnClickBtnLeft);
  RegisterMethod("ReleaseHandle", &ClawMachineHandler::ReleaseHandle);
  RegisterMethod("AddClawMoveToGame", &ClawMachineHandler::AddClawMoveToGame);
  RegisterMethod("AddShuffleMoveToGame", &ClawMachineHandler::AddShuffleMoveToGame);
  RegisterMethod("GiveClaw2MoveWithCoin", &ClawMachineHandler::GiveClaw2MoveWithCoin);
  RegisterMethod("DisableClawItem", &ClawMachineHandler::DisableClawItem);
  RegisterMethod("EnableClawItem", &ClawMachineHandler::EnableClawItem);
  RegisterMethod("SetClaw_ShuffleText", &ClawMachineHandler::SetClaw_ShuffleText);
  RegisterMethod("StopSound", &ClawMachineHandler::StopSound);
}

// Passes the object references through the clone map. A new reference field needs its own line
// here. The arms are also looked up again in Start.
void ClawMachineHandler::RemapRefs(const CloneMap& m) {
  m.Remap(_ClawArm);
  m.Remap(_RightArm);
  m.Remap(_LeftArm);
  m.Remap(_Handle);
  m.Remap(_MoveDownBtn);
  m.Remap(_ClawMoveText);
  m.Remap(_ShuffleMoveText);
  for (auto& r : _ClawItem) m.Remap(r);
}

// The machine number must be known before Start, which builds the toy template paths from it.
void ClawMachineHandler::Awake() {
  _SelectedMachine = GamePlayManager::MachineNumberOf(SceneManager::GetActiveScene()->name());
}

// Loads the ten toy templates and finds the arms. Template k goes to slot k - 1, so "M_Bunny1"
// lands in _Gifts[0]. A missing template leaves a null slot instead of moving the later ones up,
// so users of _Gifts must expect gaps.
void ClawMachineHandler::Start() {
  for (int k = 1; k <= 10; ++k) {
    const std::string path = "GiftPrefebs/G" + std::to_string(_SelectedMachine) + "/M_Bunny" + std::to_string(k);
    if (Resources::Has(path)) {
      _Gifts[k - 1] = Resources::Load(path);
    } else {
      _Gifts[k - 1] = nullptr;
      Log::Warning("ClawMachineHandler: no toy template " + path);
    }
  }
  Instance = this;
  ClawTrigger::StartTrigger = false;  // the sensor is disarmed until a drop starts
  // The arms are found by position in the hierarchy, not by name: first child of the claw arm,
  // then its first child, whose child 0 is the left arm and child 1 the right. Reordering those
  // children swaps or loses the arms.
  if (_ClawArm)
    if (GameObject* a = _ClawArm->GetChild(0))
      if (GameObject* b = a->GetChild(0)) {
        _RightArm = b->GetChild(1);
        _LeftArm = b->GetChild(0);
      }
  SetClaw_ShuffleText();
}

// Clears the pointer only if it still refers to this object, so a handler that has already
// replaced this one stays registered.
void ClawMachineHandler::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// The limit is tested before the step, so the carriage can come to rest up to one step beyond it.
// At a limit only the outward direction is refused; moving back still works.
void ClawMachineHandler::MoveCarriage(float dx) {
  if (!_ClawArm) return;
  Transform* t = _ClawArm->transform();
  const float x = t->position().x;
  if ((dx > 0 && x < kRightLimit) || (dx < 0 && x > kLeftLimit)) t->Translate({dx, 0, 0});
}

void ClawMachineHandler::Update() {
  if (dropping_ || shuffling_) return;  // the carriage stays put while the claw works
  CheckMouse* pad = FindObjectOfType<CheckMouse>();
  if (pad && pad->Mouse_Down) {
    if (Camera* cam = Camera::main()) {
      Vec3 m = Input::mousePosition();
      Vec3 w = cam->ScreenToWorldPoint({m.x, m.y, 10});
      // The first handle found ends the search, so overlapping colliders cannot move the carriage
      // twice in one frame.
      for (Collider2D* c : Physics2D::OverlapPointAll(w.xy())) {
        const std::string& n = c->gameObject()->name;
        if (n == "handle1") {
          MoveCarriage(kStep);
          OnClickBtnRight();
          break;
        }
        if (n == "handle2") {
          MoveCarriage(-kStep);
          OnClickBtnLeft();
          break;
        }
      }
    }
  }
  if (_TurnRight) MoveCarriage(kStep);
  if (_TurnLeft) MoveCarriage(-kStep);
}

void ClawMachineHandler::LateUpdate() {
  // The arms hang on hinges with stops: a tween never swings them past the stops.
  for (GameObject* arm : {_RightArm.get(), _LeftArm.get()}) {
    if (!arm) continue;
    Vec3 e = arm->transform()->localEulerAngles();
    // Brings the angle into -180..180 before the limit test. An arm at -20 may be read as 340; the
    // remainder turns that back into -20, where a plain comparison would take it for a huge swing.
    float z = std::remainder(e.z, 360.0f);
    if (std::fabs(z) > kArmLimit) arm->transform()->SetLocalEulerAngles({e.x, e.y, std::clamp(z, -kArmLimit, kArmLimit)});
  }
}

void ClawMachineHandler::SetShuffleButton(bool on) {
  GamePlayManager* gm = GamePlayManager::Instance.get();
  if (gm && gm->_ShuffleBtn)
    if (auto* b = gm->_ShuffleBtn->GetComponent<ToolkitButton>()) b->SetEnabled(on);
}

void ClawMachineHandler::SetMoveDownButton(bool on) {
  if (_MoveDownBtn)
    if (auto* b = _MoveDownBtn->GetComponent<ToolkitButton>()) b->SetEnabled(on);
}

// Runs again on each frame the handle is held. The angle is absolute, so the stick stays at -25
// instead of turning further. Shuffling stays off until ReleaseHandle.
void ClawMachineHandler::OnClickBtnRight() {
  if (_Handle)
    if (GameObject* stick = _Handle->GetChild(0)) stick->transform()->SetEulerAngles({0, 0, -25});
  SetShuffleButton(false);
}

void ClawMachineHandler::OnClickBtnLeft() {
  if (_Handle)
    if (GameObject* stick = _Handle->GetChild(0)) stick->transform()->SetEulerAngles({0, 0, 25});
  SetShuffleButton(false);
}

void ClawMachineHandler::ReleaseHandle() {
  if (_Handle)
    if (GameObject* stick = _Handle->GetChild(0)) stick->transform()->SetEulerAngles({0, 0, 0});
  // Letting go during a drop or shuffle must not bring the button back early; those sequences
  // enable it themselves.
  if (!dropping_ && !shuffling_) SetShuffleButton(true);
}

void ClawMachineHandler::NoDropsLeft() {
  PopUpManager* p = PopUpManager::Instance.get();
  if (!p) return;
  // The same strict comparison as in GiveClaw2MoveWithCoin, so the shop opens only when that
  // method would go on to sell. A wallet holding exactly the price goes to the reward.
  if (progress::ClawCoins() > kDropPrice) {
    p->OpenClawMoveShop_PopUp();
    clawkit::SetToolkitButton("button-1", false);
  } else {
    // Nothing left to play and nothing to buy more with: the visit ends with its reward.
    Log::Info("No drops left and too few coins: the visit ends");
    p->OpenRewardedPopUp();
  }
}

void ClawMachineHandler::OnClickPicToy() {
  if (dropping_ || shuffling_) return;
  // Checked before the coroutine starts, because PicToy takes a move without looking and would go
  // below zero.
  if (_ClawMoveCount < 1) {
    NoDropsLeft();
    return;
  }
  StartCoroutine(PicToy());
}

namespace {
// Only starts the tween and returns at once; the caller has to wait for the time it passed in. A
// missing arm is skipped.
void RotateArm(GameObject* arm, float z, float time, const char* ease) {
  if (arm) iTween::RotateTo(arm, iTween::Hash("z", z, "time", time, "easeType", ease));
}
// As triggers the arms overlap toys without pushing them, which lets the claw close around one;
// step 8 makes them solid again.
void ArmColliders(bool trigger, bool enabled) {
  for (const char* n : {"RightArm", "LeftArm"})
    if (GameObject* g = GameObject::Find(n, true))
      if (auto* c = g->GetComponent<PolygonCollider2D>()) {
        c->isTrigger = trigger;
        c->SetEnabled(enabled);
      }
}
// The toy caught in this drop, once it has been settled under the sensor.
GameObject* CaughtToy() {
  ClawTrigger* s = ClawTrigger::Instance.get();
  GameObject* toy = s ? s->_TempObj.get() : nullptr;
  // The tag decides, not the pointer alone: once the drop retags the toy "MovedToy", this returns
  // null even if the sensor still holds it.
  return toy && toy->CompareTag("PickBunny") ? toy : nullptr;
}
}  // namespace

// Plays one whole drop. The waits add up to 9.2 seconds without a toy and 9.3 with one. Tweens run
// beside the coroutine, so a changed tween time usually needs its wait changed too. The toy is
// fetched anew after each wait because it may be gone by then.
Routine ClawMachineHandler::PicToy() {
  dropping_ = true;
  // Step 0: the claw opens.
  --_ClawMoveCount;
  SetClaw_ShuffleText();
  if (ClawTrigger* s = ClawTrigger::Instance.get()) s->BeginDrop();
  ClawTrigger::StartTrigger = true;
  clawkit::PlaySound("ClawOpenAndPic");
  // Controls switched off in this step come back in two stages: handle, move-down, shuffle and
  // "ControllBunny" in step 8, the two navigation buttons in step 9. A control added here needs
  // its counterpart there.
  clawkit::SetToolkitButton("buket-back", false);
  clawkit::SetToolkitButton("HomeBTn", false);
  RotateArm(_RightArm.get(), 20, 1, "easeOutBounce");
  RotateArm(_LeftArm.get(), -20, 1, "easeOutBounce");
  clawkit::SetBox2D("ClawTrigger", true);
  clawkit::SetBox2D("ControllBunny", false);
  SetShuffleButton(false);
  if (_Handle) clawkit::SetBox2D(_Handle.get(), false);
  SetMoveDownButton(false);
  co_await WaitForSeconds(0.8f);
  // Step 1: down.
  clawkit::PlaySound("ClawOpenAndPic");
  if (_ClawArm) iTween::MoveTo(_ClawArm.get(), iTween::Hash("y", 1.86f, "time", 1.5f, "easeType", "linear"));
  // The descent takes 1.5 seconds, so the claw has been down for 0.2 when it starts to close.
  co_await WaitForSeconds(1.7f);
  // Step 2: the claw closes.
  if (GameObject* t = GameObject::FindWithTag("Trigger")) clawkit::SetBox2D(t, false);
  ArmColliders(true, true);
  RotateArm(_RightArm.get(), -4, 1.1f, "linear");
  RotateArm(_LeftArm.get(), 4, 1.1f, "linear");
  clawkit::StopSound("ClawOpenAndPic");
  clawkit::PlaySound("RotateArm");
  Invoke("StopSound", 1.5);
  // Closing takes 1.1 seconds, which leaves 1.4 for the grip before the lift. The sound stops at
  // 1.5, inside this wait.
  co_await WaitForSeconds(2.5f);
  // Step 3: up.
  ClawTrigger::StartTrigger = false;  // a drop catches on its way down only
  clawkit::PlaySound("ClawOpenAndPic");
  clawkit::PlaySound("PicItem");
  if (GameObject* toy = CaughtToy())
    if (auto* rb = toy->GetComponent<Rigidbody2D>()) {
      Log::Info("Destroy Rigibody###");
      // Without its body the toy is no longer moved by gravity or collisions while the claw
      // carries it.
      Destroy(rb);
    }
  if (_ClawArm) iTween::MoveTo(_ClawArm.get(), iTween::Hash("y", 4.05f, "time", 1, "easeType", "linear"));
  co_await WaitForSeconds(1.0f);
  // Step 4: over to the chute.
  clawkit::StopSound("ClawOpenAndPic");
  clawkit::PlaySound("ClawMachineLeftRight");
  if (GameObject* toy = CaughtToy())
    if (auto* at = toy->GetComponent<ArmTrigger>()) Destroy(at);
  if (_ClawArm) iTween::MoveTo(_ClawArm.get(), iTween::Hash("x", -0.53f, "time", 1.7f, "easeType", "linear"));
  co_await WaitForSeconds(1.7f);
  // Step 5: the claw opens over the chute.
  clawkit::StopSound("ClawMachineLeftRight");
  clawkit::PlaySound("RotateArm");
  RotateArm(_RightArm.get(), _R_ArmAngle, 1, "easeOutBounce");
  RotateArm(_LeftArm.get(), _L_ArmAngle, 1, "easeOutBounce");
  co_await WaitForSeconds(0.5f);
  // Steps 6 and 7: the toy of this drop falls into the chute.
  if (GameObject* toy = CaughtToy()) {
    if (auto* rb = toy->GetComponent<Rigidbody2D>()) {
      Log::Info("first destro");
      Destroy(rb);
    }
    // Separates removing an old body from adding the new one below.
    co_await WaitForSeconds(0.1f);
    if (GameObject* t2 = CaughtToy()) {
      Log::Info("attach@@@@");
      // Takes the toy off the arm, so it no longer follows the claw when it falls.
      t2->SetParent(_ClawArm ? _ClawArm->parent() : nullptr, true);
      t2->tag = "MovedToy";  // on its way down the chute
      t2->AddComponent<Rigidbody2D>();
      clawkit::PlaySound("JumpBunny2");
    }
    co_await WaitForSeconds(0.5f);
  } else {
    co_await WaitForSeconds(0.5f);
  }
  // Step 8: back to rest.
  clawkit::StopSound("RotateArm");
  if (_Handle) clawkit::SetBox2D(_Handle.get(), true);
  SetMoveDownButton(true);
  SetShuffleButton(true);
  clawkit::SetBox2D("ControllBunny", true);
  clawkit::PlaySound("RotateArm");
  RotateArm(_RightArm.get(), -4, 0.5f, "linear");
  RotateArm(_LeftArm.get(), 4, 0.5f, "linear");
  ArmColliders(false, true);
  co_await WaitForSeconds(0.5f);
  // Step 9.
  clawkit::StopSound("RotateArm");
  clawkit::SetToolkitButton("buket-back", true);
  clawkit::SetToolkitButton("HomeBTn", true);
  if (ClawTrigger* s = ClawTrigger::Instance.get()) s->EndDrop();
  // Cleared only after the sensor and buttons are restored. Presses on the buttons enabled in step
  // 8 are ignored until this point.
  dropping_ = false;
  ++drops_;
  Log::Info("Drop " + std::to_string(drops_) + " done, " + std::to_string(_ClawMoveCount) + " left");
  // The last drop is gone and the prize was not won: offer more or end with the reward.
  GamePlayManager* gm = GamePlayManager::Instance.get();
  // A missing manager counts as a prize not won, so the visit still reaches a shop or a reward.
  if (_ClawMoveCount < 1 && !(gm && gm->targetWon())) NoDropsLeft();
}

void ClawMachineHandler::OnClickPlayBtn() {
  if (dropping_ || shuffling_) return;
  StartCoroutine(PlayBtn());
}

// A shorter cycle of 4.6 seconds: open, down, close, up. It takes no move, does not arm
// StartTrigger and never travels to the chute, but shares dropping_ so it cannot overlap a real
// drop.
Routine ClawMachineHandler::PlayBtn() {
  dropping_ = true;
  RotateArm(_RightArm.get(), 20, 1, "easeOutBounce");
  RotateArm(_LeftArm.get(), -20, 1, "easeOutBounce");
  co_await WaitForSeconds(1.0f);
  if (_ClawArm) iTween::MoveTo(_ClawArm.get(), iTween::Hash("y", 1.86f, "time", 1.5f, "easeType", "linear"));
  co_await WaitForSeconds(1.5f);
  clawkit::SetBox2D("ClawTrigger", true);
  RotateArm(_RightArm.get(), -12, 1.1f, "linear");
  RotateArm(_LeftArm.get(), 12, 1.1f, "linear");
  co_await WaitForSeconds(1.1f);
  if (_ClawArm) iTween::MoveTo(_ClawArm.get(), iTween::Hash("y", 4.05f, "time", 1, "easeType", "linear"));
  co_await WaitForSeconds(1.0f);
  dropping_ = false;
}

void ClawMachineHandler::ShuffleGift() {
  if (dropping_ || shuffling_) return;
  StartCoroutine(Shuffle());
}

Routine ClawMachineHandler::Shuffle() {
  SetClaw_ShuffleText();
  // With no shuffles left the shop opens and the routine ends before shuffling_ is set, so nothing
  // has to be undone.
  if (_ShuffleMoveCount <= 0) {
    if (PopUpManager* p = PopUpManager::Instance.get()) p->OpenShuffleMoveShop_PopUp();
    co_return;
  }
  shuffling_ = true;
  // Turns the claw's colliders off so that toys put in new places do not strike it.
  DisableClawItem();
  ClawTrigger::StartTrigger = false;
  --_ShuffleMoveCount;
  SetClaw_ShuffleText();
  clawkit::SetBox2D("ClawTrigger", false);
  GamePlayManager* gm = GamePlayManager::Instance.get();
  // Non-null only when gm is, which is why the blocks below test btn alone before using gm.
  ToolkitButton* btn = gm && gm->_ShuffleBtn ? gm->_ShuffleBtn->GetComponent<ToolkitButton>() : nullptr;
  if (btn) {
    if (!gm->_ShuffleBtnSprt.empty()) btn->SetSprite(gm->_ShuffleBtnSprt[0]);
    btn->SetEnabled(false);
  }
  clawkit::PlaySound("ShuffleSnd");
  if (gm) {
    gm->Reshuffle(gm->_Shuffle_PosArray);
    int i = 0;
    for (GameObject* toy : GameObject::FindGameObjectsWithTag("Bunny")) {
      if (i >= static_cast<int>(gm->_Shuffle_PosArray.size())) break;
      // Entries are 1-based: a 3 sends the toy to _GiftSpawnPos[2]. A value outside the list
      // leaves that toy where it is, as does running out of entries. Toys with another tag, such
      // as a caught one, are not touched.
      const int pos = gm->_Shuffle_PosArray[i++];
      if (pos >= 1 && pos <= static_cast<int>(gm->_GiftSpawnPos.size())) {
        toy->transform()->SetPosition(gm->_GiftSpawnPos[pos - 1]);
        toy->transform()->SetEulerAngles({0, 0, 0});
        // Drops the speed from before the move, so the toy starts from rest at its new place.
        if (auto* rb = toy->GetComponent<Rigidbody2D>()) rb->SetVelocity({0, 0});
      }
    }
  }
  co_await WaitForSeconds(0.2f);
  if (btn) {
    if (gm->_ShuffleBtnSprt.size() > 1) btn->SetSprite(gm->_ShuffleBtnSprt[1]);
    btn->SetEnabled(true);
  }
  co_await WaitForSeconds(0.3f);
  clawkit::SetBox2D("ClawTrigger", true);
  // The claw's colliders return about 1.8 seconds after the shuffle began, 0.5 of waiting plus 1.3
  // here. The carriage can already move 1.3 seconds earlier, since shuffling_ ends now.
  Invoke("EnableClawItem", 1.3);
  shuffling_ = false;
}

// Item 0 carries a circle collider, items 1 and 2 polygon ones; further items are ignored.
// EnableClawItem mirrors this and has to keep the same layout and the same key test. While the key
// is 0, the popup buttons are left alone.
void ClawMachineHandler::DisableClawItem() {
  if (_ClawItem.size() > 0 && _ClawItem[0])
    if (auto* c = _ClawItem[0]->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
  for (size_t i = 1; i < _ClawItem.size() && i < 3; ++i)
    if (_ClawItem[i])
      if (auto* c = _ClawItem[i]->GetComponent<PolygonCollider2D>()) c->SetEnabled(false);
  if (Keys::StartToturial.Get() != 0)
    if (PopUpManager* p = PopUpManager::Instance.get()) p->DisableBtn();
}

void ClawMachineHandler::EnableClawItem() {
  Log::Info("Enable collider:");
  if (_ClawItem.size() > 0 && _ClawItem[0])
    if (auto* c = _ClawItem[0]->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
  for (size_t i = 1; i < _ClawItem.size() && i < 3; ++i)
    if (_ClawItem[i])
      if (auto* c = _ClawItem[i]->GetComponent<PolygonCollider2D>()) c->SetEnabled(true);
  if (Keys::StartToturial.Get() != 0)
    if (PopUpManager* p = PopUpManager::Instance.get()) p->EnableBtn();
}

void ClawMachineHandler::GiveClaw2MoveWithCoin() {
  // A drop is sold only while the wallet holds more than its price.
  if (progress::ClawCoins() > kDropPrice && progress::SpendClawCoins(kDropPrice)) {
    AddClawMoveToGame();
  }
}

// One call adds two drops, so 0 left becomes 2, and closes the popup. The shuffle counterpart adds
// one and leaves the popup open.
void ClawMachineHandler::AddClawMoveToGame() {
  _ClawMoveCount = Keys::SaturatingAdd(_ClawMoveCount, 2);
  Log::Info("Moves Add Success Fully");
  SetClaw_ShuffleText();
  if (PopUpManager* p = PopUpManager::Instance.get()) p->ClosePopUp();
}

void ClawMachineHandler::AddShuffleMoveToGame() {
  _ShuffleMoveCount = Keys::SaturatingAdd(_ShuffleMoveCount, 1);
  Log::Info("Moves Add Success Fully");
  SetClaw_ShuffleText();
}

// The labels do not follow the counters by themselves, so call this after changing either one.
void ClawMachineHandler::SetClaw_ShuffleText() {
  if (_ClawMoveText) _ClawMoveText->text = std::to_string(_ClawMoveCount);
  if (_ShuffleMoveText) _ShuffleMoveText->text = std::to_string(_ShuffleMoveCount);
}

// Gives Invoke a method it can reach by name. Inside this class a bare StopSound means this
// member, hence the clawkit:: prefix on the other calls.
void ClawMachineHandler::StopSound() { clawkit::StopSound("RotateArm"); }
