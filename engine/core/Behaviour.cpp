/*
 * Keeps a script's named methods and sequences in two maps and hands its timing to the Scheduler,
 * with the behaviour itself as the owner of every run and call. Starting a sequence needs an
 * object that is active in the hierarchy. A static table per concrete class collects which contact
 * callbacks were found empty, so what one behaviour learns serves its whole class. Messages reach
 * an object's behaviours through the same method map.
 */
#include "engine/core/Behaviour.h"

#include <typeindex>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

// Both maps can be shared by copying because their functions receive the instance as an argument.
// updateSlot_ and emptyContactCalls_ keep their defaults, so a clone does not claim the original's
// place in the update list.
Behaviour::Behaviour(const Behaviour& o) : Component(o), methods_(o.methods_), sequences_(o.sequences_) {}

namespace {
std::unordered_map<std::type_index, std::uint16_t>& ClassEmptyCalls() {
  static std::unordered_map<std::type_index, std::uint16_t> known;
  return known;
}
}  // namespace

// typeid(*this) yields the concrete class. GameObject hears of a bit only the first time the class
// learns it: with known at 1, a call with kTriggerStay2D (2) makes it 3 and notifies; a second
// instance learning 2 does not.
void Behaviour::LearnEmpty(ContactCall c) {
  emptyContactCalls_ |= c;
  std::uint16_t& known = ClassEmptyCalls()[std::type_index(typeid(*this))];
  if (!(known & c)) {
    known |= c;
    GameObject::ContactCallsLearnt();
  }
}

std::uint16_t Behaviour::classEmptyContactCalls() const {
  const auto& known = ClassEmptyCalls();
  auto it = known.find(std::type_index(typeid(*this)));
  return emptyContactCalls_ | (it == known.end() ? 0 : it->second);
}

Behaviour::~Behaviour() {
  // Safety net: nothing of ours may run after we are gone.
  Scheduler::StopAll(this);
  Scheduler::CancelInvoke(this, "");
  Engine::RemoveFromUpdate(this);
}

// A refused routine is destroyed with the parameter; since routines start suspended, none of its
// body has run. The returned handle has id 0 and tests false.
Coroutine Behaviour::StartCoroutine(Routine r) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed_) {
    Log::Warning("Coroutine couldn't be started because " +
                 (gameObject() ? gameObject()->name : std::string("the object")) + " is inactive");
    return {};
  }
  return Scheduler::Start(this, std::move(r), "");
}

Coroutine Behaviour::StartCoroutine(std::string_view name) {
  auto it = sequences_.find(std::string(name));
  if (it == sequences_.end()) {
    Log::Warning("StartCoroutine: no sequence \"" + std::string(name) + "\" on " +
                 (gameObject() ? gameObject()->name : std::string("?")));
    return {};
  }
  // Checked before the factory runs, so a refusal creates no coroutine frame.
  if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed_) {
    Log::Warning("Coroutine couldn't be started because " +
                 (gameObject() ? gameObject()->name : std::string("the object")) + " is inactive");
    return {};
  }
  return Scheduler::Start(this, it->second(*this), std::string(name));
}

void Behaviour::StopCoroutine(Coroutine c) {
  if (c) Scheduler::Stop(c.id);
}
void Behaviour::StopCoroutine(std::string_view name) { Scheduler::StopNamed(this, name); }
void Behaviour::StopAllCoroutines() { Scheduler::StopAll(this); }
bool Behaviour::IsRunning(std::string_view name) const { return Scheduler::IsRunningNamed(this, name); }

void Behaviour::Invoke(std::string_view method, double delay) { Scheduler::AddInvoke(this, method, delay, -1); }
void Behaviour::InvokeRepeating(std::string_view method, double delay, double rate) {
  if (rate <= 0) {
    Log::Warning("InvokeRepeating: rate must be positive for \"" + std::string(method) + "\"");
    // Invoke passes -1 as its rate for a single call, so a repeating call must keep a positive
    // one.
    rate = 1e-4;
  }
  Scheduler::AddInvoke(this, method, delay, rate);
}
void Behaviour::CancelInvoke(std::string_view method) {
  if (!method.empty()) Scheduler::CancelInvoke(this, method);
}
void Behaviour::CancelInvoke() { Scheduler::CancelInvoke(this, ""); }
bool Behaviour::IsInvoking(std::string_view method) const { return Scheduler::IsInvoking(this, method); }
bool Behaviour::IsInvoking() const { return Scheduler::IsInvoking(this, ""); }

bool Behaviour::CallMethod(std::string_view method, const std::any& arg) {
  auto it = methods_.find(std::string(method));
  if (it == methods_.end()) return false;
  Method fn = it->second;  // the call may register or drop methods
  fn(*this, arg);
  return true;
}

bool Behaviour::HasMethod(std::string_view method) const { return methods_.count(std::string(method)) > 0; }

int SendMessage(GameObject* obj, std::string_view method, const std::any& arg) {
  if (!obj) return 0;
  Ref<GameObject> keep(obj);
  int n = 0;
  for (Behaviour* b : obj->GetComponents<Behaviour>()) {
    // A receiver may destroy the object; keep then reads as null and the remaining pointers are
    // not touched.
    if (!keep) break;
    if (b->HasMethod(method)) {
      b->CallMethod(method, arg);
      ++n;
    }
  }
  return n;
}

// Parents receive before their children. One receiver here and two under each of two children
// return 1 + 2 + 2 = 5.
int BroadcastMessage(GameObject* obj, std::string_view method, const std::any& arg) {
  if (!obj) return 0;
  int n = SendMessage(obj, method, arg);
  std::vector<GameObject*> kids;
  for (auto& c : obj->children()) kids.push_back(c.get());
  for (GameObject* c : kids) n += BroadcastMessage(c, method, arg);
  return n;
}

}  // namespace engine
