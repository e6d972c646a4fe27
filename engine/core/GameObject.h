#pragma once
// GameObject: a named node of the scene hierarchy with a tag, an active switch, ordered
// children, a Transform and owned components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class Scene;

class GameObject : public Object {
 public:
  // Creates an object. Without a parent it becomes a root of the scene being built, or
  // of the active scene. The object is returned; its owner is the scene or the parent.
  static GameObject* Create(std::string name, GameObject* parent = nullptr, bool active = true);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int i) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int i);
  // Relative path below this object ("Panel/Row/Icon"); inactive objects count.
  GameObject* FindChild(std::string_view path) const;
  Scene* scene() const;
  // "Root/Child/This", for messages and the script driver's dump.
  std::string HierarchyPath() const;

  // Scene-wide find over every loaded scene, in hierarchy order. A bare name matches any
  // object of that name; "A/B" matches a B with an A as parent, anywhere; a leading "/"
  // anchors the first name at a root. Only active objects unless includeInactive.
  static GameObject* Find(std::string_view path, bool includeInactive = false);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Visits every object of the loaded scenes depth first; stop by returning false.
  template <class F>
  static void ForEach(F&& f, bool includeInactive = true);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours among the components, in their order (destroyed ones too, until they go).
  const std::vector<Behaviour*>& behaviours() const;
  // The contact callbacks (Behaviour::ContactCall bits) that every behaviour here is known
  // to leave empty: a contact of such a kind has nobody to call on this object.
  std::uint16_t emptyContactCalls() const {
    if (!behavioursStale_ && !contactCallsStale_ && contactCallsSeen_ == contactCallsLearnt_) return emptyContactCalls_;
    return WorkOutEmptyContactCalls();
  }
  // Internal: a behaviour has learnt that its class leaves another contact callback empty.
  static void ContactCallsLearnt() { ++contactCallsLearnt_; }

  // Internal: adopt a component (wakes it when appropriate).
  Component* Attach(std::unique_ptr<Component> c);
  // Internal: take this object out of its parent or scene (the caller now owns it).
  std::unique_ptr<GameObject> DetachFromOwner();
  void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
  void AdoptIntoScene(std::unique_ptr<GameObject> self, Scene* s);

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;
  explicit GameObject(std::string n);

  // Propagates activation changes below this object (wasActive = old activeInHierarchy).
  void HierarchyActivationChanged(bool nowActive);

  Transform transform_;
  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Behaviour*> behaviours_;  // listed again when components come or go
  mutable bool behavioursStale_ = true;
  // Worked out again when the behaviours change or anything new is learnt about a class.
  mutable std::uint16_t emptyContactCalls_ = 0;
  mutable bool contactCallsStale_ = true;
  mutable std::uint64_t contactCallsSeen_ = 0;
  static std::uint64_t contactCallsLearnt_;
  std::uint16_t WorkOutEmptyContactCalls() const;
  // activeInHierarchy as last worked out, good while no object anywhere has been switched
  // or moved to another parent since (the count below goes up at every such change).
  mutable std::uint64_t activeSeen_ = 0;
  mutable bool activeKept_ = false;
  static std::uint64_t hierarchyChanges_;
  // Goes up at every change of any parent_ (never 0): transforms keep world values by it.
  static std::uint64_t parentMoves_;
};

// Destroys an object (with its children) or a component at the end of the frame, or
// after `delay` seconds of game time. Destroying twice is harmless.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c, float delay = 0);
// Moves a root object (or the root of the given object) into the persistent scene.
void DontDestroyOnLoad(GameObject* obj);
// Deep clone of an object with its components. Without a parent the clone becomes a root
// at the original's world placement; with one, it keeps the original's local placement
// (or world placement when worldPositionStays). The name gets "(Clone)" as the engine's
// convention; callers rename as they need.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, Vec3 eulerAngles,
                        GameObject* parent = nullptr);

// ---- templates ----

template <class F>
void ForEachInTree(GameObject* g, F& f, bool includeInactive, bool& go) {
  if (!go) return;
  if (!includeInactive && !g->activeSelf()) return;
  if (!f(g)) {
    go = false;
    return;
  }
  for (size_t i = 0; i < g->children().size() && go; ++i)
    ForEachInTree(g->children()[i].get(), f, includeInactive, go);
}

std::vector<Scene*> LoadedScenesForSearch();
std::vector<GameObject*> SceneRoots(Scene* s);

template <class F>
void GameObject::ForEach(F&& f, bool includeInactive) {
  bool go = true;
  for (Scene* s : LoadedScenesForSearch()) {
    // Roots are copied first: a visitor may create objects.
    std::vector<GameObject*> roots = SceneRoots(s);
    for (GameObject* r : roots) {
      ForEachInTree(r, f, includeInactive, go);
      if (!go) return;
    }
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& c : children_)
    if (includeInactive || c->activeSelf_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  auto visit = [&](const GameObject* g, auto& self) -> void {
    for (T* t : g->GetComponents<T>()) out.push_back(t);
    for (auto& c : g->children_)
      if (includeInactive || c->activeSelf_) self(c.get(), self);
  };
  visit(this, visit);
  return out;
}

// All components of a type in the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  GameObject::ForEach(
      [&](GameObject* g) {
        for (T* t : g->GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  GameObject::ForEach(
      [&](GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

}  // namespace engine
