/*
 * Catches at most one toy per arming and slides it under the claw. Any contact uses up
 * StartTrigger; if it is a toy, the carriage's tween is paused, the toy is parented to the object
 * tagged ClawTrigger, and two timers start: AddTrigger after 0.4 s and AssignPos after 1.5 s.
 * AssignPos begins the slide that Update carries out frame by frame. BeginDrop and EndDrop clear
 * the catch between drops.
 */
#include "game/minigames/ClawTrigger.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/iTween.h"
#include "game/minigames/ArmTrigger.h"
#include "game/minigames/ClawKit.h"

using namespace engine;

Ref<ClawTrigger> ClawTrigger::Instance;
bool ClawTrigger::StartTrigger = false;
BW_STATIC_RESET(ClawTrigger) {
  ClawTrigger::Instance = nullptr;
  ClawTrigger::StartTrigger = false;
}

ClawTrigger::ClawTrigger() {
  RegisterMethod("AddTrigger", &ClawTrigger::AddTrigger);
  RegisterMethod("AssignPos", &ClawTrigger::AssignPos);
}

void ClawTrigger::Start() {
  Instance = this;
  StartTrigger = false;
}

void ClawTrigger::OnDestroy() {
  // Another sensor may have taken Instance already; its entry must survive this one's end.
  if (Instance.get() == this) Instance = nullptr;
}

void ClawTrigger::BeginDrop() {
  _Temp = nullptr;
  _TempObj = nullptr;
  _isTrigger = true;
  isAssignPos = false;
}

void ClawTrigger::EndDrop() {
  // Without this, a late AssignPos from one drop could settle the next drop's toy before its own
  // 1.5 s are over.
  CancelInvoke();
  _Temp = nullptr;
  _TempObj = nullptr;
  _isTrigger = true;
  isAssignPos = false;
}

namespace {
// Gives null when there are fewer than three ancestors, so callers test the result before pausing.
GameObject* ThreeUp(GameObject* g) {
  for (int i = 0; i < 3 && g; ++i) g = g->parent();
  return g;
}
}  // namespace

void ClawTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!StartTrigger || !other) return;
  StartTrigger = false;  // only the first contact of a drop can catch
  GameObject* o = other->gameObject();
  if (o->CompareTag("Bunny") && _isTrigger) {
    _isTrigger = false;
    Log::Info("Other name : " + o->name);
    clawkit::SetBox2D(gameObject(), false);
    if (GameObject* carriage = ThreeUp(gameObject())) iTween::Pause(carriage);
    _Temp = o;
    _TempObj = o;
    Invoke("AddTrigger", 0.4);
    if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->constraints = RigidbodyConstraints2D::FreezeRotation;
    if (GameObject* holder = GameObject::FindWithTag("ClawTrigger")) o->SetParent(holder, true);
    Invoke("AssignPos", 1.5);
    for (const char* n : {"RightArm", "LeftArm"})
      if (GameObject* arm = GameObject::Find(n, true))
        if (auto* c = arm->GetComponent<PolygonCollider2D>()) c->SetEnabled(true);
  }
  if (o->name == "StopClawInDropingArean")
    if (GameObject* carriage = ThreeUp(gameObject())) iTween::Pause(carriage);
}

void ClawTrigger::AddTrigger() {
  if (GameObject* toy = _TempObj.get(); toy && !toy->GetComponent<ArmTrigger>()) toy->AddComponent<ArmTrigger>();
}

void ClawTrigger::AssignPos() {
  GameObject* toy = _TempObj.get();
  if (!toy) return;
  // With the new tag the toy no longer passes the Bunny test in a later contact.
  toy->tag = "PickBunny";
  if (auto* rb = toy->GetComponent<Rigidbody2D>()) {
    rb->gravityScale = 0;
    rb->SetVelocity({0, 0});
  }
  _isTrigger = true;
  isAssignPos = true;
}

void ClawTrigger::Update() {
  if (!isAssignPos) return;
  GameObject* toy = _TempObj.get();
  GameObject* holder = GameObject::FindWithTag("ClawTrigger");
  if (!toy || !holder) {
    isAssignPos = false;
    return;
  }
  Vec3 from = toy->transform()->position();
  Vec3 to = holder->transform()->position();
  to.z = from.z;
  Vec3 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  const float maxStep = speed * Time::deltaTime;
  // At speed 3 a 0.02 s frame allows 0.06, so a toy 0.5 away covers 12% of the gap. A gap of zero
  // takes the first branch, which keeps len from being a zero divisor.
  toy->transform()->SetPosition(len <= maxStep ? to : from + d * (maxStep / len));
  if (std::fabs(toy->transform()->position().x - to.x) <= kTolerance) isAssignPos = false;
}
