#pragma once
// Component: something attached to a GameObject. Engine parts (images, bodies, sources)
// and the game's behaviours are all components.
//
// Lifecycle, called by the engine only, always on the main thread:
//   Awake      once, the first time the object is active in the hierarchy (even when
//              this component is disabled); a component added at run time to an active
//              object wakes at once; a scene or a template wakes when fully built.
//   OnEnable   every time the component becomes enabled on an active object.
//   Start      once, before the first Update (behaviours) or the next frame (others).
//   OnDisable  every time it stops being enabled and active, and before destruction.
//   OnDestroy  once, when the object or component is destroyed (only if it was awake).
// Never read the wall clock in these: use Time.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// Original -> clone, filled while an object tree is cloned, so components can point
// their references at the copies (a joint tied to a body inside the same clone).
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Find(const T* original) const {
    auto it = map.find(original);
    return it == map.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Remaps a reference that points into the cloned tree; others stay as they are.
  template <class T>
  void Remap(Ref<T>& r) const {
    if (T* o = r.get())
      if (T* c = Find<T>(o)) r = Ref<T>(c);
  }
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Deep copy for Instantiate; components declare it with BW_COMPONENT(ClassName).
  virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
  virtual const char* TypeName() const { return "Component"; }
  // After a whole tree is cloned: point references into the tree at the copies.
  virtual void RemapRefs(const CloneMap&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool awakeDone() const { return awake_; }
  bool startDone() const { return started_; }

  // Engine bookkeeping (public for the engine's own free functions; game code never
  // touches these), never copied.
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  int startQueued_ = 0;
};

}  // namespace engine

// Inside a component class: gives it cloning and a type name.
#define BW_COMPONENT(Class)                                                   \
 public:                                                                      \
  std::unique_ptr<::engine::Component> CloneComponent() const override {      \
    return std::make_unique<Class>(*this);                                    \
  }                                                                           \
  const char* TypeName() const override { return #Class; }                    \
                                                                              \
 private:
