#pragma once
// Behaviour: the base of the game's scripts. Adds to Component the per-frame calls,
// physics and pointer callbacks, timed sequences, named calls and named messages.
//
// Frame order (see Engine.h): fixed steps (FixedUpdate, physics, trigger callbacks,
// FixedStep waits) -> Start of new behaviours -> Update -> resumed sequences and due
// named calls -> engine updates (tweens, animators, particles) -> LateUpdate -> removal
// of destroyed objects -> render -> EndOfFrame waits -> scene change.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider2D;
class Collider3D;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o);
  ~Behaviour() override;

  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  // Contacts with trigger colliders (2D and the separate "3D" world). The empty base
  // versions note in this behaviour that its class leaves them empty, so the physics
  // delivery can pass it by for that kind of contact from then on. So an override
  // never calls these base versions.
  enum ContactCall : uint16_t {
    kTriggerEnter2D = 1 << 0,
    kTriggerStay2D = 1 << 1,
    kTriggerExit2D = 1 << 2,
    kCollisionEnter2D = 1 << 3,
    kCollisionExit2D = 1 << 4,
    kTriggerEnter3D = 1 << 5,
    kTriggerStay3D = 1 << 6,
    kTriggerExit3D = 1 << 7,
    kCollisionEnter3D = 1 << 8,
  };
  virtual void OnTriggerEnter2D(Collider2D*) { NoteEmpty(kTriggerEnter2D); }
  virtual void OnTriggerStay2D(Collider2D*) { NoteEmpty(kTriggerStay2D); }
  virtual void OnTriggerExit2D(Collider2D*) { NoteEmpty(kTriggerExit2D); }
  virtual void OnCollisionEnter2D(Collider2D*) { NoteEmpty(kCollisionEnter2D); }
  virtual void OnCollisionExit2D(Collider2D*) { NoteEmpty(kCollisionExit2D); }
  virtual void OnTriggerEnter(Collider3D*) { NoteEmpty(kTriggerEnter3D); }
  virtual void OnTriggerStay(Collider3D*) { NoteEmpty(kTriggerStay3D); }
  virtual void OnTriggerExit(Collider3D*) { NoteEmpty(kTriggerExit3D); }
  virtual void OnCollisionEnter(Collider3D*) { NoteEmpty(kCollisionEnter3D); }
  // True once the empty base version of that callback has run for this behaviour.
  bool LeavesEmpty(ContactCall c) const { return (emptyContactCalls_ & c) != 0; }
  // The same for its class, as learnt from any behaviour of the class so far (a disabled
  // one is never called, so it learns nothing itself).
  std::uint16_t classEmptyContactCalls() const;
  // Pointer on this object's collider (2D or 3D).
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  // The app goes to the background (true) or comes back (false); and quitting.
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  // ---- timed sequences ----
  Coroutine StartCoroutine(Routine r);
  // Starts a sequence registered under a name with RegisterCoroutine.
  Coroutine StartCoroutine(std::string_view name);
  void StopCoroutine(Coroutine c);
  void StopCoroutine(std::string_view name);  // every run started under that name
  void StopAllCoroutines();
  bool IsRunning(std::string_view name) const;

  // ---- named calls ----
  void Invoke(std::string_view method, double delay);
  void InvokeRepeating(std::string_view method, double delay, double rate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Calls a registered method of this behaviour directly (false when unknown).
  bool CallMethod(std::string_view method, const std::any& arg = {});
  bool HasMethod(std::string_view method) const;

  using Method = std::function<void(Behaviour&, const std::any&)>;
  using SequenceFactory = std::function<Routine(Behaviour&)>;

 protected:
  // Register callable methods once, in the constructor. The functions receive the
  // instance, so a cloned behaviour calls its own copy.
  template <class T>
  void RegisterMethod(std::string name, void (T::*fn)()) {
    methods_[std::move(name)] = [fn](Behaviour& b, const std::any&) { (static_cast<T&>(b).*fn)(); };
  }
  // A method with a parameter called without an argument (Invoke, a plain SendMessage)
  // gets the parameter's default value; called with an argument of another type, it is
  // a programming error (BW_CHECK), not a silent default.
  template <class T, class A>
  void RegisterMethod(std::string name, void (T::*fn)(A)) {
    using V = std::decay_t<A>;
    methods_[name] = [fn, name](Behaviour& b, const std::any& a) {
      const V* v = std::any_cast<V>(&a);
      BW_CHECK(v || !a.has_value(), "method \"" + name + "\" of " + b.TypeName() + " takes " +
                                        ReadableTypeName(typeid(V)) + " but was sent " + ReadableTypeName(a.type()));
      (static_cast<T&>(b).*fn)(v ? *v : V{});
    };
  }
  template <class T>
  void RegisterCoroutine(std::string name, Routine (T::*fn)()) {
    sequences_[std::move(name)] = [fn](Behaviour& b) { return (static_cast<T&>(b).*fn)(); };
  }

 public:
  int updateSlot_ = -1;  // engine bookkeeping: index in the update list while enabled

 private:
  std::unordered_map<std::string, Method> methods_;
  std::unordered_map<std::string, SequenceFactory> sequences_;
  void NoteEmpty(ContactCall c) {
    if (!(emptyContactCalls_ & c)) LearnEmpty(c);
  }
  void LearnEmpty(ContactCall c);

  std::uint16_t emptyContactCalls_ = 0;  // ContactCall bits; a copy starts again from none
};

// Delivers a named message to every behaviour on the object that registered it; does
// nothing when nobody did. Returns how many received it.
int SendMessage(GameObject* obj, std::string_view method, const std::any& arg = {});
// The same for the object and all its descendants.
int BroadcastMessage(GameObject* obj, std::string_view method, const std::any& arg = {});

}  // namespace engine
