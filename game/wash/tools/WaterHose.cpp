/*
 * Drives the hose nozzle, its physics chain, the water sheet over the vehicle and the washing of
 * dirt. A press starts two repeating calls: WashWithWater advances the sheet, and TestClean looks
 * for dirt under testPos and passes a hit to DirtWash. OnScrub stores a target that Update follows
 * while the nozzle is held. stopAnim ends the vibration loop, washedPercent carries the sheet's
 * progress from one press to the next, and the dirt counters decide when a patch is removed.
 * Release and put-away both have to cancel the repeating calls.
 */
#include "game/wash/tools/WaterHose.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/ParticlePresets.h"
#include "game/progress/Keys.h"
#include "game/shell/Vibration.h"
#include "game/wash/Gameplay.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/LimitRotation.h"
#include "game/wash/tools/SegmentDistanceScale.h"
#include "game/wash/tools/bubblesChang.h"

using namespace engine;

WaterHose::WaterHose() {
  // These names must match the strings passed to StartCoroutine, StopCoroutine, InvokeRepeating
  // and CancelInvoke below. DirtWash is started directly and has no name here.
  RegisterCoroutine("DeactivateWaterHose", &WaterHose::DeactivateWaterHose);
  RegisterCoroutine("HideWater", &WaterHose::HideWater);
  RegisterCoroutine("VibrationLoop", &WaterHose::VibrationLoop);
  RegisterMethod("WashWithWater", &WaterHose::WashWithWater);
  RegisterMethod("TestClean", &WaterHose::TestClean);
  RegisterMethod("Activate", &WaterHose::Activate);
  RegisterMethod("Deactivate", &WaterHose::Deactivate);
}

// Taken by its collider's press. The nozzle follows at a limited speed (Update), aiming
// within x [-8, 8], y [-6, 6]; let go, it goes to rest beside the vehicle.
FingerDrag& WaterHose::drag() {
  return *FingerDrag::Of(gameObject(), {.events = FingerDrag::Events::Collider,
                                        .moves = FingerDrag::Moves::ByTool,
                                        .hold = {.xLo = -8, .xHi = 8, .yLo = -6, .yHi = 6},
                                        .rest = {.xLo = -2.5f, .xHi = 8, .yLo = -1, .yHi = 2}});
}

void WaterHose::Awake() { drag(); }

// Translates the references through the clone map, so that a cloned hose works on its own parts.
// Water and WaterTR are not in the list because Start finds them by path.
void WaterHose::RemapRefs(const CloneMap& m) {
  m.Remap(StartSegment);
  m.Remap(EndSegment);
  m.Remap(spalch);
  m.Remap(testPos);
  m.Remap(anim);
  m.Remap(spray);
  for (auto& r : spritesCompressor) m.Remap(r);
}

// ---------------------------------------------------------------- start

void WaterHose::Start() {
  // Both stay unset when there is no water sheet; WashWithWater then only counts, and HideWater
  // ends at once.
  if (GameObject* w = GameObject::Find("CAR/MaskWater/Water", true)) {
    Water = w->GetComponent<Image>();
    WaterTR = w;
  }
  anim = gameObject()->GetComponent<Animator>();
  if (!testPos) testPos = gameObject()->FindChild("splash/testPos");
  if (!spray)
    if (GameObject* s = gameObject()->FindChild("Spray")) spray = s->GetComponent<ParticleSystem>();
  destinationPos = transform()->position();
  pointerData = PointerEventData{};

  BuildHose();

  // Collected after BuildHose, so that tagged segments built there are found as well. A list that
  // is already filled is kept.
  if (spritesCompressor.empty())
    for (GameObject* g : GameObject::FindGameObjectsWithTag("T2"))
      if (auto* sr = g->GetComponent<SpriteRenderer>()) spritesCompressor.emplace_back(sr);
  // Stowed, unless the controller already handed the hose over before it started.
  SetVisible(shown_);
  destinationPos = transform()->position();
}

void WaterHose::BuildHose() {
  GameObject* previous = StartSegment.get();
  Rigidbody2D* body = previous ? previous->GetComponent<Rigidbody2D>() : nullptr;
  // Checked once here because the whole chain descends from this segment; the loop can then use
  // each clone's body without a test.
  if (!body) {
    Log::Warning("WaterHose: no start segment with a body; the hose is not built");
    return;
  }
  for (int i = startSegmentNo + 1; i <= startSegmentNo + segmentCount; ++i) {
    // Each clone copies the segment before it, so a setting changed on one segment passes on to
    // those made after it.
    GameObject* clone = Instantiate(previous, previous->parent());
    clone->name = "Seg" + std::to_string(i);
    if (auto* hinge = clone->GetComponent<HingeJoint2D>()) hinge->SetConnectedBody(body);
    clone->transform()->SetPosition(previous->transform()->position() + offset);
    if (auto* rope = clone->GetComponent<DistanceJoint2D>()) {
      rope->SetEnabled(true);
      rope->SetConnectedBody(body);
    }
    // With the defaults Seg4 to Seg7 weigh 50, 37.5, 25 and 12.5, and Seg8 to Seg26 weigh 10. From
    // Seg27 on no mass is set, so those segments keep the 10 copied from their predecessor.
    auto* rb = clone->GetComponent<Rigidbody2D>();
    // Heavy next to the tap, so the hose leaves it steadily; light towards the nozzle.
    if (i <= 7) rb->SetMass((8 - i) * 0.125f * 100);
    else if (segmentCount * 0.9f > i) rb->SetMass(10);
    previous = clone;
    body = rb;
  }
  // Done after the loop; switched on earlier, LimitRotation would have been copied into the later
  // clones too.
  if (GameObject* parent = StartSegment->parent())
    for (const char* n : {"Seg4", "Seg5"})
      if (GameObject* s = parent->FindChild(n))
        if (auto* lr = s->GetComponent<LimitRotation>()) lr->SetEnabled(true);

  body = previous->GetComponent<Rigidbody2D>();
  // The large mass makes the first segment an anchor that the far lighter chain can hardly pull
  // along.
  StartSegment->GetComponent<Rigidbody2D>()->SetMass(10000);
  // This switch and the next are for the first segment alone, so they too wait until the cloning
  // is over.
  if (auto* lr = StartSegment->GetComponent<LimitRotation>()) lr->SetEnabled(true);
  if (auto* sds = StartSegment->GetComponent<SegmentDistanceScale>()) sds->SetEnabled(false);
  if (EndSegment)
    if (auto* hinge = EndSegment->GetComponent<HingeJoint2D>()) hinge->SetConnectedBody(body);
}

// ---------------------------------------------------------------- switching

void WaterHose::Activate() {
  StopCoroutine("DeactivateWaterHose");
  drag().enabled = true;
  if (GameObject* p = gameObject()->parent()) p->SetActive(true);
  gameObject()->SetActive(true);
  SetVisible(true);
  EnableCollider(true);
}

void WaterHose::Deactivate() {
  GameObject* p = gameObject()->parent();
  if (p && p->activeInHierarchy() && isActiveAndEnabled()) StartCoroutine("DeactivateWaterHose");
}

// Stops a pending put-away so that it cannot hide sprites just shown. shown_ remembers the request
// even while the sprite list is still empty, and Start applies it.
void WaterHose::SetVisible(bool visible) {
  StopCoroutine("DeactivateWaterHose");
  shown_ = visible;
  for (auto& r : spritesCompressor)
    if (r) r->SetEnabled(visible);
}

bool WaterHose::InUse() const {
  return !spritesCompressor.empty() && spritesCompressor[0] && spritesCompressor[0]->enabled();
}

// Contains no wait, so the put-away is done in one pass. Unlike WaterGun's, it leaves the parent
// active.
Routine WaterHose::DeactivateWaterHose() {
  EnableCollider(false);
  if (!anim) anim = gameObject()->GetComponent<Animator>();
  else anim->SetBool("clean", false);
  drag().enabled = false;
  Tutorial::bPause = true;
  CancelInvoke("TestClean");
  // A hose put away mid-spray stops spraying; the finger's release no longer reaches it.
  if (drag().held) {
    drag().held = false;
    // Ends VibrationLoop at its next check.
    stopAnim = true;
    CancelInvoke("WashWithWater");
    SetSplashTrigger(false);
  }
  SetSpray(false);
  destinationPos = transform()->position();
  // Hidden last and by hand: SetVisible would stop this very sequence.
  shown_ = false;
  for (auto& r : spritesCompressor)
    if (r) r->SetEnabled(false);
  co_return;
}

void WaterHose::EnableCollider(bool on) {
  if (auto* c = gameObject()->GetComponent<CircleCollider2D>()) c->SetEnabled(on);
}

void WaterHose::SetSplashTrigger(bool on) {
  if (!spalch) return;
  if (auto* c = spalch->GetComponent<CircleCollider2D>()) c->SetEnabled(on);
}

void WaterHose::SetSpray(bool on) {
  if (!spray) return;
  if (on) spray->Play();
  else spray->Stop();
}

// ---------------------------------------------------------------- pointer

bool WaterHose::OnTake(FingerDrag&) {
  // Must be cleared before VibrationLoop starts below, because the loop tests it on its first pass
  // and would end at once.
  stopAnim = false;
  // A fade left over from the last release would keep lowering the alpha that WashWithWater sets
  // back to full.
  StopCoroutine("HideWater");
  CancelInvoke("WashWithWater");
  InvokeRepeating("WashWithWater", 0.02, 0.02);
  // One buzz loop per press, however quickly the presses come.
  StopCoroutine("VibrationLoop");
  StartCoroutine("VibrationLoop");
  Tutorial::bPause = true;
  SetSplashTrigger(true);
  if (anim) anim->SetBool("clean", true);
  WashShell::Play("WaterHose");
  // Cancelled first so that only one repeating test runs; two would count hits on a patch twice as
  // fast.
  CancelInvoke("TestClean");
  InvokeRepeating("TestClean", 0.3, 0.3);
  SetSpray(true);
  return true;
}

// The nozzle moves in its own plane.
void WaterHose::OnScrub(FingerDrag&, Vec3 at) { destinationPos = at; }

// Without a settle position the target, the splash trigger and the help timer stay untouched;
// spraying stops either way.
void WaterHose::OnLetGo(FingerDrag&, std::optional<Vec3> settle) {
  stopAnim = true;
  if (settle) {
    // Let go, the nozzle settles where the hose can rest beside the vehicle.
    destinationPos = *settle;
    SetSplashTrigger(false);
    Tutorial::bPause = false;
    Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  }
  CancelInvoke("WashWithWater");
  CancelInvoke("TestClean");
  // A sheet that has not filled yet is faded from here; past 100 the fade is started by
  // WashWithWater.
  if (washedPercent <= 100) {
    StopCoroutine("HideWater");
    StartCoroutine("HideWater");
  }
  if (anim) anim->SetBool("clean", false);
  WashShell::Stop("WaterHose");
  SetSpray(false);
}

void WaterHose::Update() {
  if (!drag().held) return;
  float dt = Time::deltaTime;
  if (!(dt > 0)) return;
  Vec3 pos = transform()->position();
  // The step is 0.8 * dt of the remaining distance, so the raw speed is 0.8 times that distance:
  // 20 units away gives 16, cut to maxSpeed 9; 10 away gives 8, left alone; 2 away gives 1.6,
  // raised to minSpeed 5. Within 0.125 units the nozzle stops. Clamp01 keeps a frame longer than
  // 1.25 s from overshooting.
  Vec3 interim = Vec3::Lerp(pos, destinationPos, mathf::Clamp01(dt * 0.8f));
  difVelocity = interim - pos;
  float speed = difVelocity.Length() / dt;
  if (speed <= 0.1f) return;
  if (speed > maxSpeed) difVelocity = difVelocity.Normalized() * (maxSpeed * dt);
  else if (speed < minSpeed) difVelocity = difVelocity.Normalized() * (minSpeed * dt);
  transform()->SetPosition(pos + difVelocity);
}

// ---------------------------------------------------------------- water sheet

void WaterHose::WashWithWater() {
  // Each call adds 2, so the counter reaches 102 after 51 calls, about a second of spraying. The
  // next call takes the other branch, which starts the fade and ends the repetition. The counter
  // is not reset, so later presses go straight to that branch.
  if (washedPercent <= 100) {
    washedPercent += 2;
    if (Water) Water->color = Color::white();
    if (WaterTR) {
      // At 50 the sheet has y 350 - 40 = 310 and height 180 + 160 = 340; at 100 it has y 270 and
      // height 500.
      WaterTR->transform()->SetAnchoredPosition({0, 350 - 0.8f * washedPercent});
      WaterTR->transform()->SetSizeDelta({1200, 180 + 3.2f * washedPercent});
    }
  } else {
    StopCoroutine("HideWater");
    StartCoroutine("HideWater");
    CancelInvoke("WashWithWater");
    washedPercent = 102;
  }
}

Routine WaterHose::HideWater() {
  if (!Water) co_return;
  // Picks up from the current alpha, so a restarted fade does not jump: alpha 0.5 gives i = 10,
  // and the first step sets 0.45. From full alpha it takes 21 steps, about a second; the last
  // would give -0.05, which max turns into 0.
  int i = static_cast<int>(std::floor((1 - Water->color.a) * 20));
  while (i < 21) {
    ++i;
    co_await WaitForSeconds(0.05);
    if (!Water) co_return;
    Water->color = Color(1, 1, 1, std::max(0.0f, 1 - i / 20.0f));
  }
}

// ---------------------------------------------------------------- dirt

void WaterHose::TestClean() {
  if (!drag().held || !testPos) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  // The test is made where the spray point appears on screen, not at the finger, because the
  // nozzle lags behind the finger.
  pointerData.position = cam->WorldToScreenPoint(testPos->transform()->position()).xy();
  std::vector<RaycastResult> hits;
  EventSystem::current()->RaycastAll(pointerData, hits);
  for (const RaycastResult& h : hits) {
    // rfind with position 0 matches only at the start of the name, so "Dirt3" passes and
    // "WheelDirt01" does not.
    if (!h.gameObject || h.gameObject->name.rfind("Dirt", 0) != 0) continue;
    StartCoroutine(DirtWash(h.gameObject->name));
    // One patch per test: the first match in the hit list takes the hit, and others under the same
    // point wait.
    break;
  }
}

// Null for a name other than these five; DirtWash then neither removes the patch nor gives a star.
int* WaterHose::StatusOf(const std::string& name) {
  if (name == "Dirt1") return &dirt1Status;
  if (name == "Dirt2") return &dirt2Status;
  if (name == "Dirt3") return &dirt3Status;
  if (name == "Dirt4") return &dirt4Status;
  if (name == "Dirt5") return &dirt5Status;
  return nullptr;
}

// The name is taken by value because the coroutine goes on after TestClean's hit list is gone.
Routine WaterHose::DirtWash(std::string name) {
  co_await WaitForSeconds(0.01);
  Ref<GameObject> patch = GameObject::Find("CAR/Mask/Dirt/" + name, true);
  Ref<Image> image = patch ? patch->GetComponent<Image>() : nullptr;
  int* status = StatusOf(name);
  // The counter is read before it is raised: four hits find 0, 1, 2 and 3, and the fourth removes
  // the patch. A further hit finds 4, so the star is given only once.
  bool removes = status && *status == 3;
  if (status) ++*status;
  for (int k = 0; k < 2; ++k) {
    co_await WaitForSeconds(0.01);
    if (image) image->color = Color(1, 1, 1, 0);
  }
  if (!removes) co_return;
  if (patch) Destroy(patch.get());
  if (Gameplay* gp = Gameplay::Instance) gp->AddStarDirt();
  std::string entry = name + ",";
  // The comma belongs to the entry, so the whole item goes: taking "Dirt1," from "Dirt1,Dirt2,"
  // leaves "Dirt2,".
  if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos) LeftToBeCleaned.erase(at, entry.size());
}

Routine WaterHose::VibrationLoop() {
  // The setting is read on each pass, so turning vibration off ends the loop mid-press; turning it
  // on takes effect at the next press.
  while (Keys::vibrationN.Get() == 1 && !stopAnim) {
    Vibration::Vibrate(10);
    co_await WaitForSeconds(0.00025);
  }
}

// ---------------------------------------------------------------- building

std::shared_ptr<AnimatorController> WaterHose::BuildController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Nozzle";
  c->AddBool("clean");
  // Idle switches the jet and the splash art off explicitly, so they disappear when the nozzle
  // leaves Spray.
  auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
  idle->Curve("Jet", AnimProperty::Active, {{0, 0}})
      .Curve("splash/SplashArt", AnimProperty::Active, {{0, 0}});
  // The jet throbs with the water pressure and the splash bounces where it lands.
  auto spraying = std::make_shared<AnimationClip>("Spray", 0.3f, true);
  // The scale curves end on the value they start with, 1 for the jet and 0.9 for the splash, so
  // the clip can repeat without a jump.
  spraying->Curve("Jet", AnimProperty::Active, {{0, 1}})
      .Curve("Jet", AnimProperty::LocalScaleY, {{0, 1}, {0.15f, 1.15f}, {0.3f, 1}})
      .Curve("splash/SplashArt", AnimProperty::Active, {{0, 1}})
      .Curve("splash/SplashArt", AnimProperty::LocalScale, {{0, 0.9f}, {0.15f, 1.1f}, {0.3f, 0.9f}});
  c->AddState("Idle", idle);
  c->AddState("Spray", spraying);
  c->AddTransition("Idle", "Spray").If("clean");
  c->AddTransition("Spray", "Idle").IfNot("clean");
  return c;
}
