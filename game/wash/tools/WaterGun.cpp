/*
 * Runs the pressure washer from the moment it is handed over until it is put away. Start looks up
 * the five stains and builds the hose; Activate shows the gun, and a press then starts the sound,
 * the animation and a repeating TestClean. While the gun is held, OnScrub records a target, Update
 * moves the gun towards it, and TestClean compares splash2 with the stains and passes a hit to
 * HideStain. The bStain flags keep a stain from being counted twice, and handedOver_ lets Activate
 * come before Start.
 */
#include "game/wash/tools/WaterGun.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

WaterGun::WaterGun() {
  RegisterCoroutine("DeactivateWaterHose", &WaterGun::DeactivateWaterHose);
  RegisterMethod("Activate", &WaterGun::Activate);
  RegisterMethod("Deactivate", &WaterGun::Deactivate);
  RegisterMethod("TestClean", &WaterGun::TestClean);
}

// Taken at the press. The gun glides after the finger itself (Update), aiming within
// x [-4.5, 8], y [-6, 6.5]; let go, it glides to x [-2.5, 8], y [-3, 1.5].
FingerDrag& WaterGun::drag() {
  return *FingerDrag::Of(gameObject(), {.events = FingerDrag::Events::Press,
                                        .moves = FingerDrag::Moves::ByTool,
                                        .hold = {.xLo = -4.5f, .xHi = 8, .yLo = -6, .yHi = 6.5f},
                                        .rest = {.xLo = -2.5f, .xHi = 8, .yLo = -3, .yHi = 1.5f}});
}

void WaterGun::Awake() { drag(); }

// Hands out the flag's address so that TestClean can both read and set it. Numbers outside 1 to 5
// give null; TestClean's loop stays in range and dereferences the result directly.
bool* WaterGun::StainFlag(int n) {
  switch (n) {
    case 1: return &bStain1;
    case 2: return &bStain2;
    case 3: return &bStain3;
    case 4: return &bStain4;
    case 5: return &bStain5;
    default: return nullptr;
  }
}

// Null means either a number outside 1 to 5 or a stain that Start did not find, so the result has
// to be tested.
GameObject* WaterGun::Stain(int n) const {
  switch (n) {
    case 1: return Stain1.get();
    case 2: return Stain2.get();
    case 3: return Stain3.get();
    case 4: return Stain4.get();
    case 5: return Stain5.get();
    default: return nullptr;
  }
}

void WaterGun::CollectSprites() {
  // A list that is already filled is kept, so a second call cannot add the sprites twice.
  if (!spritesCompressor.empty()) return;
  for (GameObject* g : GameObject::FindGameObjectsWithTag("T1"))
    if (auto* sr = g->GetComponent<SpriteRenderer>()) spritesCompressor.emplace_back(sr);
}

void WaterGun::Start() {
  LeftToBeCleaned.clear();
  // The controller tells a gun in hand by its first sprite, so the sprites are known
  // even on a vehicle without stains.
  CollectSprites();
  // Without stain1 the vehicle counts as having no stains: the list stays empty, the parent is
  // switched off and the hose is not built.
  if (!washtool::Part("CAR/Mask/Stains/stain1")) {
    SetVisible(false);
    if (GameObject* p = gameObject()->parent()) p->SetActive(false);
    return;
  }
  LeftToBeCleaned = "stain1,stain2,stain3,stain4,stain5,";
  anim = gameObject()->GetComponent<Animator>();
  destinationPos = transform()->position();
  splash2 = gameObject()->FindChild("splash2");
  Ref<GameObject>* stains[] = {&Stain1, &Stain2, &Stain3, &Stain4, &Stain5};
  for (int n = 1; n <= 5; ++n) *stains[n - 1] = washtool::Part("CAR/Mask/Stains/stain" + std::to_string(n));

  BuildHose();
  // Put away until the controller hands the gun over (it may have done so already).
  if (!handedOver_) SetVisible(false);
  transform()->SetPosition({0, 0, 0});
  destinationPos = transform()->position();
}

// Clones the first segment along `offset`, each clone hinged to the one before. The hose
// is heavy near the compressor and lighter towards the gun; its last four segments are
// bent down in steps so the hose curls into the gun's handle.
void WaterGun::BuildHose() {
  GameObject* previous = StartSegment.get();
  if (!previous) return;
  Rigidbody2D* body = previous->GetComponent<Rigidbody2D>();
  for (int i = startSegmentNo + 1; i <= startSegmentNo + segmentCount; ++i) {
    // Each clone is made from the one before it and hangs under the same parent. With the default
    // count and offset the chain is laid out over 30 * 0.08 = 2.4 units towards negative x.
    GameObject* seg = Instantiate(previous, previous->parent());
    seg->name = "Seg" + std::to_string(i);
    auto* hinge = seg->GetComponent<HingeJoint2D>();
    if (hinge) hinge->SetConnectedBody(body);
    seg->transform()->SetPosition(previous->transform()->position() + offset);
    if (auto* rope = seg->GetComponent<DistanceJoint2D>()) rope->SetConnectedBody(body);
    auto* rb = seg->GetComponent<Rigidbody2D>();
    if (rb) {
      if (segmentCount * 0.1f > i) rb->SetMass(80);
      else if (segmentCount * 0.9f > i) rb->SetMass(20);
      else rb->SetMass(static_cast<float>(i));
    }
    // k = 1 ... 4 on the last four segments.
    const int k = i + 4 - startSegmentNo - segmentCount;
    // With the defaults Seg30 is turned by -15 degrees and Seg33 by -60. The limits are off while
    // the segment is turned and come back as a narrow 3 degrees either way.
    if (k >= 1 && hinge) {
      hinge->useLimits = false;
      seg->transform()->SetLocalEulerAngles({0, 0, -15.f * k});
      hinge->limits = {-3, 3};
      hinge->useLimits = true;
    }
    previous = seg;
    body = rb;
  }
  // By now body belongs to the last clone, or to the first segment when segmentCount is 0.
  if (EndSegment)
    if (auto* hinge = EndSegment->GetComponent<HingeJoint2D>()) hinge->SetConnectedBody(body);
}

bool WaterGun::OnTake(FingerDrag&) {
  InvokeRepeating("TestClean", 0.5, 0.5);
  washtool::HoldHelp();
  if (anim) anim->SetBool("clean", true);
  WashShell::Play("Compressor");
  return true;
}

void WaterGun::OnScrub(FingerDrag&, Vec3 at) {
  destinationPos = at;
  // The markers follow the image's alpha, so during HideStain's fade a stain at 0.2 still has its
  // marker and one at 0 has lost it.
  for (int n = 1; n <= 5; ++n) {
    GameObject* stain = washtool::Part("CAR/Mask/Stains/stain" + std::to_string(n));
    if (!stain) continue;
    auto* img = stain->GetComponent<Image>();
    washtool::SetImage("StainNew" + std::to_string(n), img && img->color.a > 0.1f);
  }
}

// Without a settle position the target, the help and the markers stay as they are; the test, the
// animation and the sound stop either way.
void WaterGun::OnLetGo(FingerDrag&, std::optional<Vec3> settle) {
  if (settle) {
    destinationPos = *settle;
    washtool::ReleaseHelp();
    for (int n = 1; n <= 5; ++n)
      if (washtool::Part("CAR/Mask/Stains/stain" + std::to_string(n)))
        washtool::SetImage("StainNew" + std::to_string(n), false);
  }
  CancelInvoke("TestClean");
  if (anim) anim->SetBool("clean", false);
  WashShell::Stop("Compressor");
}

void WaterGun::Update() {
  if (!drag().held) return;
  const float dt = Time::deltaTime;
  // dt is a divisor below, so a frame with no elapsed time is skipped.
  if (dt <= 0) return;
  const Vec3 pos = transform()->position();
  const Vec3 interim = washtool::Between(pos, destinationPos, dt * 0.8f);
  difVelocity = interim - pos;
  const float speed = std::sqrt(difVelocity.x * difVelocity.x + difVelocity.y * difVelocity.y +
                                difVelocity.z * difVelocity.z) / dt;
  if (speed <= 0.1f) return;
  // Scaling by limit / speed makes the step limit * dt long and keeps its direction. At 40 units
  // per second against maxSpeed 20 the scale is 0.5; at 2 against minSpeed 5 it is 2.5.
  const float scale = speed > maxSpeed ? maxSpeed / speed : speed < minSpeed ? minSpeed / speed : 1.f;
  difVelocity = difVelocity * scale;
  transform()->SetPosition(pos + difVelocity);
}

void WaterGun::TestClean() {
  if (!drag().held || !splash2) return;
  for (int n = 1; n <= 5; ++n) {
    GameObject* stain = Stain(n);
    // One test starts at most one stain, the lowest-numbered in reach. Its flag is set before the
    // fade, because the stain stays in place for about half a second and a later test could
    // otherwise earn a second star for it.
    if (!stain || *StainFlag(n)) continue;
    if (washtool::Dist2D(stain->transform()->position(), splash2->transform()->position()) >= distance) continue;
    *StainFlag(n) = true;
    StartCoroutine(HideStain(Ref<GameObject>(stain)));
    return;
  }
}

// Eleven steps of 0.05 s, about 0.55 s in all. The alpha 1 - i / 5 is 1 at i = 0, 0.4 at i = 3 and
// 0 at i = 5; max holds it at 0 for the remaining steps, and the star follows them.
Routine WaterGun::HideStain(Ref<GameObject> stain) {
  if (!stain) co_return;
  washtool::RemoveEntry(LeftToBeCleaned, stain->name);
  auto* img = stain->GetComponent<Image>();
  washtool::SetAlpha(img, 1);
  for (int i = 0; i <= 10; ++i) {
    co_await WaitForSeconds(0.05);
    if (stain) washtool::SetAlpha(stain->GetComponent<Image>(), std::max(0.f, 1 - i / 5.f));
  }
  if (Gameplay::Instance) Gameplay::Instance->AddStarStains();
}

void WaterGun::Activate() {
  // A put-away may still be in its one-second wait; left running, it would switch the parent off
  // under the gun just handed over.
  StopCoroutine("DeactivateWaterHose");
  handedOver_ = true;
  drag().enabled = true;
  if (GameObject* p = gameObject()->parent()) p->SetActive(true);
  gameObject()->SetActive(true);
  SetVisible(true);
}

void WaterGun::Deactivate() {
  GameObject* p = gameObject()->parent();
  if (p && p->activeInHierarchy() && isActiveAndEnabled()) StartCoroutine("DeactivateWaterHose");
}

void WaterGun::SetVisible(bool visible) {
  for (auto& r : spritesCompressor)
    if (r) r->SetEnabled(visible);
}

bool WaterGun::InUse() const {
  return !spritesCompressor.empty() && spritesCompressor[0] && spritesCompressor[0]->enabled();
}

Routine WaterGun::DeactivateWaterHose() {
  handedOver_ = false;
  if (!anim) anim = gameObject()->GetComponent<Animator>();
  else anim->SetBool("clean", false);
  drag().enabled = false;
  // A trigger still held when the gun is put away lets go.
  drag().held = false;
  CancelInvoke("TestClean");
  Tutorial::bPause = true;
  SetVisible(false);
  transform()->SetPosition({0, 0, 0});
  // Target and position are reset together, so no old target is left for Update to follow.
  destinationPos = transform()->position();
  // The gun is already hidden and let go; only switching the parent off waits, and Activate can
  // still call that off during this second.
  co_await WaitForSeconds(1);
  if (GameObject* p = gameObject()->parent()) p->SetActive(false);
}
