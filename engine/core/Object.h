#pragma once
// Base of everything that lives in a scene (objects and their components), and Ref<T>,
// the weak reference behaviours keep to each other.
//
// A destroyed object goes away at the end of the frame; every Ref to it then reads as
// null, so a behaviour that checks its Ref never touches freed memory. Dereferencing a
// Ref that reads as null is a programming error (BW_CHECK).
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Check.h"

namespace engine {

class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : token_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::weak_ptr<void> Token() const { return token_; }
  // True from the moment Destroy was asked for (the object still exists until frame end).
  bool IsDestroyPending() const { return destroyPending_; }

  // Engine bookkeeping; game code asks IsDestroyPending().
  bool destroyPending_ = false;

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) w_ = p->Token();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return (p_ && !w_.expired()) ? p_ : nullptr; }
  // Dereferencing asserts the target is there: a behaviour that may find it gone
  // checks the Ref (or uses get()) first.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  operator T*() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { p_ = nullptr; w_.reset(); }

 private:
  T* Checked() const {
    T* p = get();
    BW_CHECK(p != nullptr, std::string(p_ ? "a Ref to a destroyed " : "a null Ref to ") +
                               ReadableTypeName(typeid(T)) + " was dereferenced");
    return p;
  }

  T* p_ = nullptr;
  std::weak_ptr<void> w_;
};

}  // namespace engine
