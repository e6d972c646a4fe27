/*
 * Stages the wash scene's vehicle and moves it over time. Awake spawns the stored vehicle in the
 * placeholder's place and notes its resting point, and Start then fits buttons and dirt to the
 * tool plan, so it depends on what Awake has set. From then on Update runs one motion per frame,
 * chosen by the static flags bMoveDown and bTestDrive, with the drive-in as the fallback. Those
 * motions move the vehicle's parent, while the lift tweens move the vehicle itself, so the two add
 * up. The gas pedal works by changing the global time scale, which the end of the test drive puts
 * back to 1.
 */
#include "game/wash/MoveVehicle.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Spinner.h"
#include "game/wash/Gameplay.h"
#include "game/wash/ScrollBackground.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashVisit.h"
#include "game/wash/WashTools.h"

using namespace engine;

Ref<MoveVehicle> MoveVehicle::instance;
int MoveVehicle::SelectedVehicle = 0;
int MoveVehicle::SelectedCar = 0;
int MoveVehicle::ref_val = 0;
// After the first report of a tool, Gameplay::ReportCounts accepts a wheel only while this is 2.
int MoveVehicle::wheelsCount = 2;
// These two flags choose the motion in Update. Being static they outlive the component, so Awake
// clears them; otherwise a new scene could begin in the middle of a move.
bool MoveVehicle::bMoveDown = false;
bool MoveVehicle::bTestDrive = false;
float MoveVehicle::MoveDownTime = 3;
int MoveVehicle::counter = 0;
int MoveVehicle::count_unlock = 0;

// The values repeat the initialisers above, so a reset leaves the same state as a fresh start.
// Change both places together.
BW_STATIC_RESET(MoveVehicle) {
  MoveVehicle::instance.reset();
  MoveVehicle::SelectedVehicle = 0;
  MoveVehicle::SelectedCar = 0;
  MoveVehicle::ref_val = 0;
  MoveVehicle::wheelsCount = 2;
  MoveVehicle::bMoveDown = false;
  MoveVehicle::bTestDrive = false;
  MoveVehicle::MoveDownTime = 3;
  MoveVehicle::counter = 0;
  MoveVehicle::count_unlock = 0;
}

namespace {

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

void ShowImage(Image* img, bool on) {
  if (img) img->SetEnabled(on);
}

// Moves from a to b by the fraction t, held to 0..1. Callers rely on the clamp: a negative t waits
// at a, and one past 1 rests at b instead of overshooting.
Vec3 Toward(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

// Null when there is no sound manager, so callers test the result before setting the pitch.
AudioSource* CarDrive() {
  SoundManager* sm = SoundManager::Instance();
  return sm ? sm->CarDrive.get() : nullptr;
}

void Curtain() {
  if (LevelTransition* lt = LevelTransition::Instance()) lt->HideAndShowScene();
}

}  // namespace

// Invoke, InvokeRepeating and StartCoroutine find their targets by these strings. A method renamed
// here must be renamed in those calls too.
MoveVehicle::MoveVehicle() {
  RegisterMethod("MoveVehicleUp", &MoveVehicle::MoveVehicleUp);
  RegisterMethod("MoveVehicleBack", &MoveVehicle::MoveVehicleBack);
  RegisterMethod("OffFan", &MoveVehicle::OffFan);
  RegisterMethod("OnFan", &MoveVehicle::OnFan);
  RegisterMethod("OnClider", &MoveVehicle::OnClider);
  RegisterMethod("CheckedLastLock", &MoveVehicle::CheckedLastLock);
  RegisterMethod("btnGasPedalPressed", &MoveVehicle::btnGasPedalPressed);
  RegisterMethod("btnGasPedalReleased", &MoveVehicle::btnGasPedalReleased);
  RegisterMethod("Accelerate", &MoveVehicle::Accelerate);
  RegisterMethod("Decelerate", &MoveVehicle::Decelerate);
  RegisterMethod("Flase_time", &MoveVehicle::Flase_time);
  RegisterCoroutine("SettleBackgrounds", &MoveVehicle::SettleBackgrounds);
  wash::ServeVisit();
}

// ---------------------------------------------------------------- staging

void MoveVehicle::Awake() {
  if (!instance) instance = this;
  bMoveDown = bTestDrive = false;
  vosk = false;

  // A damaged or foreign "car_no" stages the first vehicle rather than an empty salon.
  SelectedVehicle = SelectedCar = wash::StoredVehicle();
  int v = SelectedVehicle;
  if (v >= 0 && v < static_cast<int>(VEHICLES.size()) && CAR) {
    GameObject* holder = CAR->parent();
    GameObject* car = Resources::Spawn(VEHICLES[v], holder);
    if (car) {
      // Read while the placeholder still exists. This is the world position that the drive-in ends
      // at and that the descent and test drive start from, applied to the vehicle's parent. If no
      // vehicle spawns, VehicleParent returns null and the vehicle moves are skipped.
      carPos = CAR->transform()->position();
      car->name = "CAR";
      car->transform()->SetLocalScale({0.7f, 0.7f, 1});
      car->transform()->SetLocalPosition({0, -270, 0});
      newVehicle = car;
      newVehicleAnim = car->GetComponent<Animator>();
    } else {
      Log::Warning("MoveVehicle: no vehicle template " + VEHICLES[v]);
    }
  }

  // With either key set this way the lift starts almost at once. Otherwise the selection panel
  // opens and no lift is scheduled here.
  if (Keys::firstTimeEnter.Get() == 0 || Keys::isPerchesed.Get() == 1) {
    Invoke("MoveVehicleUp", 0.05f);
  } else if (Gameplay::Instance && Gameplay::Instance->carSelectionpanle) {
    Gameplay::Instance->carSelectionpanle->SetActive(true);
  }

  Log::Info("down 2 lines commented ");
  // Without a spawned vehicle the placeholder stays, so the scene still has an object named "CAR".
  if (CAR && newVehicle) {
    // The placeholder goes at once: lookups by "CAR" must find the vehicle from now on.
    GameObject* placeholder = CAR.get();
    // Destruction waits for the end of the frame, so the object is switched off and renamed first.
    placeholder->SetActive(false);
    placeholder->name = "CAR (placeholder)";
    Destroy(placeholder);
  }
  if (VehicleWheelsCount.size() > 20) wheelsCount = VehicleWheelsCount[20];
  // The per-frame motion (drive-in, lowering, test drive) runs in every visit.
  vosk = true;
}

void MoveVehicle::Start() {
  count_unlock = counter = 0;
  SetGameTools();
  if (Gameplay::Instance) {
    Gameplay::Instance->StartAndStopLeaves();
    // The leaves settle on the vehicle and lie still until the blower comes.
    Gameplay::Instance->StartCoroutine("PauseLeaves");
  }
  if (GameObject* smoke = GameObject::Find("psExhaustSmoke", true))
    if (auto* ps = smoke->GetComponent<ParticleSystem>()) ps->emission.enabled = false;
  StartCoroutine("SettleBackgrounds");
}

// Waits until the drive-in has arrived, about 3.8 s after it began at normal speed, then copies
// the catalogue and swaps the background images.
Routine MoveVehicle::SettleBackgrounds() {
  co_await WaitForSeconds(4);
  GameData::Init();
  CarsData = GameData::VehicleDataList;
  ShowImage(GrageImgTumsk, true);
  ShowImage(GrageImg, false);
  ShowImage(GrageImage1, false);
  ShowImage(SalonFG, true);
  ShowImage(SalonFG1, true);
}

// ---------------------------------------------------------------- plans

void MoveVehicle::RemoveButton(size_t index) {
  // Tool ids start at 1 and the list at 0, so callers pass the id minus 1. An id of 0 would wrap
  // to a huge index and be ignored here.
  if (index >= buttons.size() || !buttons[index]) return;
  // Hidden now so nothing finds it this frame; gone at the end of it.
  buttons[index]->SetActive(false);
  Destroy(buttons[index].get());
}

void MoveVehicle::SetGameTools() {
  Gameplay* gp = Gameplay::Instance;
  if (gp) gp->RemovedToolsList.clear();
  int v = SelectedVehicle;
  // Done before the plan lookup, so the flier loses this button even when it has no plan.
  if (v == wash::kFlier) RemoveButton(static_cast<size_t>(wash::Tool::WheelBrush) - 1);
  const wash::ToolPlan* plan = wash::PlanFor(v);
  if (!plan) {
    // Outside the garage there is no plan: nothing is removed.
    Log::Info("Plan");
    // ref_val keeps its value and RemovedToolsList stays empty, so Gameplay::TestFirstActions then
    // expects all of the first four tools.
    return;
  }
  // Gameplay::AfterStar reads this too: after a leaf blower star, plan 0 sets the next tool to 1.
  ref_val = plan->refVal;
  for (wash::Tool t : plan->removed)
    if (gp) wash::Append(gp->RemovedToolsList, t);
  // This list affects buttons only. A tool on it that is not also in the removed list still counts
  // in TestFirstActions.
  for (wash::Tool t : plan->noButton) RemoveButton(static_cast<size_t>(t) - 1);
  Log::Info(plan->log);

  Log::Info("Plan");
  // Nothing is left on the vehicle that no button of this visit can clean: the plan's
  // removed tools, and the kept ones it gives no button (the tyre pump of plan 1).
  for (const wash::ToolInfo& t : wash::Tools())
    if (!wash::HasButton(*plan, v == wash::kFlier, t.tool)) wash::HideDirtOf(newVehicle.get(), t.tool);
}

// ---------------------------------------------------------------- lift and fans

void MoveVehicle::MoveVehicleUp() {
  if (newVehicle) DOLocalMove(newVehicle->transform(), {0, -20, 0}, 2);
  if (_car_holder) DOLocalMove(_car_holder->transform(), {1, 3, 0}, 2);
  // Just after the 2 s tweens have ended.
  Invoke("OffFan", 2.1f);
}

void MoveVehicle::MoveVehicleBack() {
  OnFan();
  if (newVehicle) DOLocalMove(newVehicle->transform(), {0, -730, 0}, 0.8f);
  if (_car_holder) DOLocalMove(_car_holder->transform(), {1, -630.2f, 0}, 0.8f);
}

void MoveVehicle::OffFan() {
  for (const char* name : {"FAN", "pFAN", "FANn"}) {
    GameObject* fan = GameObject::Find(name);
    if (!fan) continue;
    // The spinner stops first, so it does not turn the fan against the tween that brings it
    // upright.
    if (auto* s = fan->GetComponent<Spinner>()) s->SetEnabled(false);
    DOLocalRotate(fan->transform(), {0, 0, 0}, 0.1f);
  }
}

void MoveVehicle::OnFan() {
  for (const char* name : {"FAN", "pFAN", "FANn"}) {
    GameObject* fan = GameObject::Find(name);
    if (!fan) continue;
    // "FANn" stays still while the other two spin. The name is made a std::string because
    // comparing two char pointers would compare addresses.
    if (auto* s = fan->GetComponent<Spinner>()) s->SetEnabled(std::string(name) != "FANn");
  }
}

void MoveVehicle::OnClider() {
  if (Gameplay::Instance && Gameplay::Instance->splace_collider) Gameplay::Instance->splace_collider->isTrigger = true;
}

// ---------------------------------------------------------------- automatic unlock

void MoveVehicle::CheckedLastLock() {
  GameData::Init();
  mystars = GameData::TotalStars;
  Log::Info(std::to_string(mystars));
  for (size_t i = 0; i < GameData::VehicleDataList.size(); ++i) {
    const VehicleData& entry = GameData::VehicleDataList[i];
    Log::Info("outerFor");
    Log::Info(std::string("innerbol") + (entry.unlocked ? " True" : " False"));
    // breakloop starts true and means "go on". It turns false after one unlock, which ends the
    // loop on the next pass and makes later calls unlock nothing while it stays false.
    if (!breakloop) break;
    // The first locked vehicle in list order that the stars cover is taken, not the dearest. With
    // 50 stars and locked entries at 80, 30 and 40, the one at 30 is unlocked.
    if (entry.unlocked || entry.stars > mystars) continue;
    Log::Info(std::to_string(mystars - entry.stars));
    progress::UnlockVehicle(static_cast<int>(i));
    Log::Info("UnlockInnerStars");
    mystars = 0;
    breakloop = false;
  }
}

// ---------------------------------------------------------------- gas pedal

void MoveVehicle::btnGasPedalPressed() {
  // Drops the opposite pedal's repeat, so Accelerate and Decelerate never run side by side. It
  // also cancels every other pending call on this component.
  CancelInvoke();
  InvokeRepeating("Accelerate", 0, 0.01f);
}

void MoveVehicle::btnGasPedalReleased() {
  CancelInvoke();
  InvokeRepeating("Decelerate", 0, 0.01f);
}

void MoveVehicle::Accelerate() {
  // Once the drive is ending the pedal has no effect, or holding it would keep the time scale
  // above 1.
  if (bSlowDown) return;
  // Grows by 1.5% a call, so going from 1 to the cap of 3 takes 74 calls. The engine pitch follows
  // from 1 to 1.6.
  Time::timeScale = std::min(Time::timeScale * 1.015f, 3.0f);
  if (AudioSource* s = CarDrive()) s->pitch = (Time::timeScale - 1) * 0.3f + 1;
  TurnNeedle();
}

void MoveVehicle::Decelerate() {
  Time::timeScale = std::max(Time::timeScale * 0.99f, 1.0f);
  if (AudioSource* s = CarDrive()) s->pitch = (Time::timeScale - 1) * 0.3f + 1;
  TurnNeedle();
}

void MoveVehicle::TurnNeedle() {
  if (!IndicatorArrow) return;
  Transform* t = IndicatorArrow->transform();
  Vec3 e = t->localEulerAngles();
  // Scale 1 points to 60 degrees and scale 3 to -80. The needle covers only part of the gap each
  // frame, and the clamp stops a long frame from overshooting.
  float target = Time::timeScale * -70 + 130;
  e.z += (target - e.z) * std::clamp(Time::deltaTime * 5, 0.0f, 1.0f);
  t->SetLocalEulerAngles(e);
}

// Descent may call this on many frames as well as through the delayed call. It only switches
// images off, so repeats change nothing.
void MoveVehicle::Flase_time() {
  ShowImage(GarargeBarMask, false);
  if (NextLevelPlatform)
    if (GameObject* bar = NextLevelPlatform->FindChild("bar"))
      if (auto* img = bar->GetComponent<Image>()) img->SetEnabled(false);
}

// ---------------------------------------------------------------- per-frame motion

GameObject* MoveVehicle::VehicleParent() { return newVehicle ? newVehicle->parent() : nullptr; }

void MoveVehicle::SetDriveBool(const char* name, bool on) {
  if (newVehicleAnim) newVehicleAnim->SetBool(name, on);
}

void MoveVehicle::Update() {
  // Awake sets vosk last, so no motion runs before carPos is known.
  if (!vosk) return;
  if (bMoveDown) Descent(Time::deltaTime);
  else if (bTestDrive) TestDrive();
  else if (timeA < 4) DriveIn(Time::deltaTime);
}

// Two moves joined behind a curtain. With MoveDownTime at 3, the platform and vehicle go to their
// down positions during the first 3 s, the scenery changes at 3 s, and they travel from the up
// positions to their resting ones until 7.1 s.
void MoveVehicle::Descent(float dt) {
  if (!bShowHide) {
    bShowHide = true;
    Tutorial::bPause = true;
  }
  timeDown += dt;
  GameObject* parent = VehicleParent();
  if (timeDown < MoveDownTime) {
    if (NextLevelPlatform)
      NextLevelPlatform->transform()->SetPosition(Toward(platformStartPos, platformDownPos, timeDown * 0.33f));
    if (parent) parent->transform()->SetPosition(Toward(carPos, carDownPos, timeDown * 0.33f));
    // Starts the curtain one second before the scenery changes. The flag keeps it to one call,
    // since the condition holds for every remaining frame of this phase.
    if (timeDown > MoveDownTime - 1 && !curtainRun_) {
      curtainRun_ = true;
      Curtain();
    }
  } else if (timeDown < MoveDownTime * 2 + 1.1f) {
    if (!garageShown_) {
      garageShown_ = true;
      for (Image* img : {GarargeBG.get(), GarargeDoor.get(), GarargeBGTop.get(), GarargeBGTop_Tumsk.get(),
                         GarargeBarMask.get()})
        ShowImage(img, true);
      for (Image* img : {SalonBG.get(), SalonFG.get(), SalonFG1.get(), SalonBGPlateFormTumsk.get()})
        ShowImage(img, false);
      // A zero scale makes these pieces vanish while leaving them active.
      for (const char* n : {"BGSalon (1)", "BGSalon (2)", "FGSalon (1)", "FGSalon (2)"})
        if (GameObject* g = GameObject::Find(n, true)) g->transform()->SetLocalScale({0, 0, 0});
      for (const char* n : {"BGGarageTop (1)", "BGGarageTop (2)", "BGGarage (1)", "BGGarage (2)"})
        if (GameObject* g = GameObject::Find(n, true)) g->transform()->SetLocalScale({-1.095587f, 1.095587f, 1});
    }
    // Negative for the first second, so everything waits at the up position. At 4 s it is 0 and at
    // about 7.03 s it reaches 1, just before the phase ends at 7.1 s.
    float f = (timeDown - MoveDownTime - 1) * 0.33f;
    if (NextLevelPlatform) NextLevelPlatform->transform()->SetPosition(Toward(platformUpPos, platformStartPos, f));
    if (parent) parent->transform()->SetPosition(Toward(carUpPos, carPos, f));
    // The bar goes at the latest 4 s into the rise (one call, not one per frame).
    if (!IsInvoking("Flase_time")) Invoke("Flase_time", 4);
    if (NextLevelPlatform && NextLevelPlatform->transform()->position().y * 1000 < 800) Flase_time();
  } else {
    bMoveDown = false;
    Tutorial::bPause = false;
  }
}

void MoveVehicle::TestDrive() {
  Tutorial::bPause = true;
  // Unscaled time keeps this schedule steady while the pedal speeds up the game clock.
  timeTestDrive += Time::unscaledDeltaTime;
  float t = timeTestDrive;
  bool flier = SelectedVehicle == wash::kFlier;
  GameObject* parent = VehicleParent();
  if (t >= 0.5f && t <= 1 && !driveStarted_) {
    driveStarted_ = true;
    SetDriveBool(flier ? "bFlyOut" : "bDrive", true);
  }
  // Ends at 0.9 of the way to exitGaragePos, when the curtain takes over.
  if (t >= 0.5f && t <= 3.5f && parent) parent->transform()->SetPosition(Toward(carPos, exitGaragePos, (t - 0.5f) * 0.3f));
  if (t > 3.5f && !driveCurtain_) {
    driveCurtain_ = true;
    Curtain();
    Show(GameObject::Find("VehicleHolder/CAR/Sparkles", true), false);
  }
  if (t > 4.8f && !roadShown_) {
    roadShown_ = true;
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_CarDrive();
    SetDriveBool(flier ? "bFlyOut" : "bDriveOut", false);
    SetDriveBool(flier ? "bTest" : "bDrive", true);
    if (parent) {
      // Multiplies the current scale, so it must happen once; roadShown_ guarantees that.
      parent->transform()->SetLocalScale(parent->transform()->localScale() * 0.8f);
      parent->transform()->SetPosition(drivePos);
    }
    if (TestDriveBG) TestDriveBG->gameObject()->SetActive(true);
    // The puffs belong to the start in the salon; on the open road they would hang in the
    // sky where the exhaust no longer is.
    if (GameObject* smoke = GameObject::Find("psExhaustSmoke", true))
      if (auto* ps = smoke->GetComponent<ParticleSystem>()) {
        ps->emission.enabled = false;
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
      }
    if (GameObject* d = GameObject::Find("DodedCharacter", true))
      for (int i = 0; i <= 4 && i < d->childCount(); ++i) d->GetChild(i)->SetActive(false);
    if (GameObject* h = GameObject::Find("VehicleHolder", true)) h->transform()->SetLocalPosition({0, -55, 0});
    for (Image* img : {SalonBG.get(), SalonBGPlateFormTumsk.get(), SalonFG.get(), SalonFG1.get(), GrageImg.get(),
                       GrageImage1.get(), GrageImgTumsk.get(), GarargeBG.get(), GarargeBGTop.get(),
                       GarargeBGTop_Tumsk.get(), GarargeBarMask.get(), GarargeDoor.get()})
      if (img) img->gameObject()->SetActive(false);
    // The rest of the salon stays behind too: its side shelves, pillars, the lift and the
    // tools (the hose reel on the wall would hang over the road).
    for (const char* n : {"BGSalon (1)", "BGSalon (2)", "FGSalon (1)", "FGSalon (2)"})
      Show(GameObject::Find(n, true), false);
    Show(NextLevelPlatform, false);
    for (auto& tools : salonTools) Show(tools.get(), false);
    // 60 degrees is where TurnNeedle points at time scale 1, so the needle does not jump.
    if (IndicatorArrow) IndicatorArrow->transform()->SetLocalEulerAngles({0, 0, 60});
    bSpeedUpTime = true;
  }
  if (!bSpeedUpTime) return;
  // Counted from the start of the test drive, not from the road: a drivingTime of 30 leaves about
  // 25 s on the road.
  if (timeTestDrive > drivingTime) bSlowDown = true;
  if (!bSlowDown) return;
  // Applied per frame, so from 3 this alone needs about 110 frames. At scale 1 the drive ends on
  // the first one.
  Time::timeScale *= 0.99f;
  TurnNeedle();
  if (Time::timeScale <= 1) {
    // Stops any pedal repeat before the scale is restored, so nothing changes it again while the
    // scene closes. Clearing bTestDrive below makes this ending run once.
    CancelInvoke();
    if (AudioSource* s = CarDrive()) s->pitch = 1;
    Time::timeScale = 1;
    bMoveDown = bTestDrive = false;
    if (SoundManager* sm = SoundManager::Instance()) sm->Stop_CarDrive();
    if (LevelTransition* lt = LevelTransition::Instance()) lt->HideScene("SelectCar");
  }
}

void MoveVehicle::DriveIn(float dt) {
  if (timeA >= 0 && timeA <= 0.8f) {
    // Once per visit: a line every frame would bury the log.
    if (!driveInLogged_) Log::Info("this is the place");
    driveInLogged_ = true;
    SetDriveBool("bDrive", false);
  }
  timeA += dt;
  // timeA starts at -0.5, so the vehicle waits at startPos for half a second. It arrives at about
  // 3.33, and Update stops calling this at 4.
  if (GameObject* parent = VehicleParent()) parent->transform()->SetPosition(Toward(startPos, carPos, timeA * 0.3f));
  if (timeA > (SelectedVehicle == wash::kFlier ? 3.9f : 3.1f)) SetDriveBool("bDrive", false);
}
