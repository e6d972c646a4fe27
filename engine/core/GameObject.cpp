/*
 * Keeps the object tree, its ownership and the waking of components. A parent or a scene holds
 * each placed object through a unique_ptr; changing owners means DetachFromOwner first, then
 * adoption by the new one. Create, SetActive and reparenting raise shared counters that make
 * cached answers such as activeInHierarchy go out of date everywhere at once. Activation changes
 * run down the tree through HierarchyActivationChanged, which calls WakeComponent or
 * SleepComponent on the components. While a build is open, waking is held back, and Instantiate
 * uses this to finish a clone before its callbacks run.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

// ---- wake / sleep of components (shared with Engine.cpp) ----

void WakeComponent(Component* c);
void SleepComponent(Component* c);

// Brings a component up as far as its state allows: Awake once in its life, then OnEnable for each
// period in which it is enabled on an active object. Calling it again on a component that is
// already up does nothing, because both flags are tested first.
void WakeComponent(Component* c) {
  GameObject* g = c->gameObject();
  if (!g || c->destroyed_ == true) return;
  if (!g->activeInHierarchy()) return;
  if (!c->awake_) {
    // Set before the call, so that an Awake which switches its own object off and on again does
    // not run a second time.
    c->awake_ = true;
    c->Awake();
    if (!g->activeInHierarchy()) return;  // Awake may switch things off
  }
  // The flags are read after Awake, which may have disabled the component. Behaviours join the
  // update list and the Start queue before OnEnable runs.
  if (c->enabled_ && !c->enabledNotified_ && !c->destroyed_) {
    c->enabledNotified_ = true;
    if (auto* b = ComponentCast<Behaviour>(c)) {
      Engine::AddToUpdate(b);
      Engine::EnqueueStart(b);
    }
    c->OnEnable();
  }
}

// The counterpart of WakeComponent: OnDisable runs only if OnEnable was due before it, so a
// component that never came up goes down silently. The flag is cleared first, which keeps a nested
// call from repeating OnDisable.
void SleepComponent(Component* c) {
  if (!c->enabledNotified_) return;
  c->enabledNotified_ = false;
  if (auto* b = ComponentCast<Behaviour>(c)) Engine::RemoveFromUpdate(b);
  c->OnDisable();
}

// ---- Component ----

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }
const std::string& Component::name() const {
  // The function returns a reference, so the ownerless case needs a string that outlives the call.
  static const std::string empty;
  return owner_ ? owner_->name : empty;
}
const std::string& Component::tag() const {
  static const std::string empty;
  return owner_ ? owner_->tag : empty;
}
bool Component::CompareTag(const std::string& t) const { return owner_ && owner_->tag == t; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an owner, or during a build, only the flag is stored; WakeComponent reads it when it
  // runs later.
  if (!owner_ || Engine::building()) return;
  if (on) WakeComponent(this);
  else SleepComponent(this);
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() {
  // Children first, then components in reverse order of attachment.
  children_.clear();
  while (!components_.empty()) {
    // The behaviours_ list holds raw pointers. It is marked stale again before each removal,
    // because a call to behaviours() in between would have cleared the mark.
    behavioursStale_ = true;
    components_.pop_back();
  }
}

// The new object belongs to its parent, or to the scene being built, which takes precedence over
// the active scene. The returned pointer does not own it.
GameObject* GameObject::Create(std::string name, GameObject* parent, bool active) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  obj->activeSelf_ = active;
  ++hierarchyChanges_;
  GameObject* raw = obj.get();
  if (parent) {
    parent->AdoptChild(std::move(obj));
  } else {
    Scene* s = SceneManager::sceneBeingBuilt();
    if (!s) s = SceneManager::GetActiveScene();
    raw->scene_ = s;
    s->roots_.push_back(std::move(obj));
  }
  return raw;
}

// Both start at 1 while an object's activeSeen_ starts at 0, so a new object can't mistake its
// empty cache for a valid answer.
std::uint64_t GameObject::hierarchyChanges_ = 1;
std::uint64_t GameObject::parentMoves_ = 1;

// An object is active only if it and all its ancestors are switched on. The walk up stops at the
// first one that is off, and the answer is kept until hierarchyChanges_ moves.
bool GameObject::activeInHierarchy() const {
  if (activeSeen_ == hierarchyChanges_) return activeKept_;
  bool active = true;
  for (const GameObject* g = this; g && active; g = g->parent_) active = g->activeSelf_;
  activeKept_ = active;
  activeSeen_ = hierarchyChanges_;
  return active;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // The old answer must be taken before the switch changes, and the counter raised before the new
  // one is asked for, or the cache would return the old value. Under an inactive parent both are
  // false, so no callbacks run.
  bool was = activeInHierarchy();
  activeSelf_ = on;
  ++hierarchyChanges_;
  bool now = activeInHierarchy();
  if (was != now) HierarchyActivationChanged(now);
}

void GameObject::HierarchyActivationChanged(bool nowActive) {
  if (Engine::building() && nowActive) return;  // the build wakes everything at its end
  // Callbacks below may destroy this object or change its lists, hence the guard and the loops by
  // index.
  Ref<GameObject> self(this);
  if (nowActive) {
    for (size_t i = 0; i < components_.size() && self && activeInHierarchy(); ++i) WakeComponent(components_[i].get());
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      // Switching an object off also stops the behaviour's scheduled work. SetEnabled(false) goes
      // through SleepComponent alone and does not do this.
      if (auto* b = ComponentCast<Behaviour>(c)) Scheduler::StopAll(b);
      SleepComponent(c);
    }
  }
  for (size_t i = 0; i < children_.size() && self; ++i) {
    GameObject* c = children_[i].get();
    // A child that is itself switched off sees no change, and the second test skips children whose
    // state a callback has already turned around.
    if (c->activeSelf_ && c->activeInHierarchy() == nowActive) c->HierarchyActivationChanged(nowActive);
  }
}

GameObject* GameObject::GetChild(int i) const {
  if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(i)].get();
}

int GameObject::siblingIndex() const {
  // An object with neither parent nor scene searches its own children, where it can't be found,
  // and so gets 0.
  const auto& list = parent_ ? parent_->children_ : (scene() ? scene()->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  Scene* s = scene();
  auto* list = parent_ ? &parent_->children_ : (s ? &s->roots_ : nullptr);
  if (!list) return;
  int cur = siblingIndex();
  auto self = std::move((*list)[static_cast<size_t>(cur)]);
  list->erase(list->begin() + cur);
  // The index counts positions after the object has been taken out: moving A to 2 in A B C D
  // leaves B C D, then gives B C A D. Values out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
}

// Follows the first child of each name and does not go back: if two children are called "Panel"
// and only the second has a "Row", "Panel/Row" finds nothing. Empty parts are skipped, so extra
// slashes don't matter.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    cur = next;
  }
  // Still being at this object means the path held no names, which counts as not found.
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

std::string GameObject::HierarchyPath() const {
  std::string p = name;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
  return p;
}

// The caller must keep the result, since dropping it deletes the object and everything below it.
// Null means that no owner held the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_) list = &parent_->children_;
  else if (scene_) list = &scene_->roots_;
  if (!list) return nullptr;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) {
      auto self = std::move((*list)[i]);
      list->erase(list->begin() + static_cast<long>(i));
      parent_ = nullptr;
      scene_ = nullptr;
      ++hierarchyChanges_;
      ++parentMoves_;
      return self;
    }
  return nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  ++hierarchyChanges_;
  ++parentMoves_;
  // Only roots store a scene; scene() walks up to the root to find it.
  child->scene_ = nullptr;
  if (index < 0 || index > static_cast<int>(children_.size())) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::AdoptIntoScene(std::unique_ptr<GameObject> self, Scene* s) {
  self->parent_ = nullptr;
  ++hierarchyChanges_;
  ++parentMoves_;
  self->scene_ = s;
  s->roots_.push_back(std::move(self));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Making an object a child of itself or of its own descendant would close a loop, and every walk
  // up the parents would then never end.
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) {
      Log::Warning("SetParent: " + name + " cannot become a child of its own descendant");
      return;
    }
  // World placement, activity and scene are all read before detaching, which clears the parent and
  // scene they depend on.
  Vec3 wp = transform_.position();
  Vec3 we = transform_.eulerAngles();
  Vec3 ws = transform_.lossyScale();
  bool was = activeInHierarchy();
  Scene* oldScene = scene();
  auto self = DetachFromOwner();
  if (!self) return;
  if (newParent) {
    newParent->AdoptChild(std::move(self));
  } else {
    Scene* s = oldScene ? oldScene : SceneManager::GetActiveScene();
    // The counters need no further raise here, because DetachFromOwner has just raised them.
    scene_ = s;
    s->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    Transform* p = transform_.parent();
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    // Local scale is world scale divided by the parent's: 2 under a parent of 4 gives 0.5. If the
    // parent's scale is almost zero, the world value is used as it is.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    transform_.SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    transform_.SetEulerAngles(we);
    transform_.SetPosition(wp);
  } else {
    transform_.MarkDirty();
  }
  bool now = activeInHierarchy();
  // Callbacks come last, so they see the object in its final place.
  if (was != now) HierarchyActivationChanged(now);
}

const std::vector<Behaviour*>& GameObject::behaviours() const {
  if (behavioursStale_) {
    behaviours_.clear();
    for (auto& c : components_)
      if (auto* b = ComponentCast<Behaviour>(c.get())) behaviours_.push_back(b);
    behavioursStale_ = false;
    // The contact mask is derived from this list, so it has to be worked out again too.
    contactCallsStale_ = true;
  }
  return behaviours_;
}

std::uint64_t GameObject::contactCallsLearnt_ = 0;

std::uint16_t GameObject::WorkOutEmptyContactCalls() const {
  // This call must come before the test, as rebuilding the list is what marks the mask stale.
  const std::vector<Behaviour*>& list = behaviours();
  if (contactCallsStale_ || contactCallsSeen_ != contactCallsLearnt_) {
    // Destroyed behaviours count too until they go: they can only make the answer smaller.
    std::uint16_t empty = 0xFFFF;
    // A bit survives only if every behaviour has it: 0b0111 and 0b0101 leave 0b0101. With no
    // behaviours all bits stay set, as there is nobody to call.
    for (const Behaviour* b : list) empty &= b->classEmptyContactCalls();
    emptyContactCalls_ = empty;
    contactCallsStale_ = false;
    contactCallsSeen_ = contactCallsLearnt_;
  }
  return emptyContactCalls_;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and list entry are in place before waking, since WakeComponent reads the owner and Awake
  // may look up its sibling components.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  behavioursStale_ = true;
  if (Engine::building()) Engine::QueueAwake(this);
  else WakeComponent(raw);
  return raw;
}

// ---- scene-wide find ----

std::vector<Scene*> LoadedScenesForSearch() { return SceneManager::LoadedScenes(); }
std::vector<GameObject*> SceneRoots(Scene* s) { return s->GetRootGameObjects(); }

namespace {
// "/A//B" gives A and B. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return parts;
}

bool MatchesChain(const GameObject* g, const std::vector<std::string_view>& parts, bool anchored) {
  // parts.back() is g's own name (already matched); walk up for the rest.
  const GameObject* cur = g;
  // For "A/B/C" tested on a C, this checks the parent against B, then the grandparent against A.
  // It needs at least one part, or the size would wrap around.
  for (size_t i = parts.size() - 1; i-- > 0;) {
    cur = cur->parent();
    if (!cur || cur->name != parts[i]) return false;
  }
  return !anchored || cur->parent() == nullptr;
}
}  // namespace

// Tests each visited object by its last name and then upwards, so unlike FindChild it still finds
// "A/B" when an earlier A has no B.
GameObject* GameObject::Find(std::string_view path, bool includeInactive) {
  bool anchored = !path.empty() && path.front() == '/';
  auto parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  GameObject* found = nullptr;
  ForEach(
      [&](GameObject* g) {
        if (g->name == parts.back() && MatchesChain(g, parts, anchored)) {
          found = g;
          return false;
        }
        return true;
      },
      includeInactive);
  return found;
}

// Returns the first match in hierarchy order; an object that is switched off hides its whole
// subtree from the search.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEach(
      [&](GameObject* g) {
        if (g->tag == tag) {
          found = g;
          return false;
        }
        return true;
      },
      false);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEach(
      [&](GameObject* g) {
        if (g->tag == tag) out.push_back(g);
        return true;
      },
      false);
  return out;
}

// ---- destroy, persistence, clones ----

void Destroy(GameObject* obj, float delay) {
  if (obj) Engine::RequestDestroy(obj, delay);
}
void Destroy(Component* c, float delay) {
  if (c) Engine::RequestDestroy(c, delay);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  while (obj->parent()) obj = obj->parent();
  Scene* persistent = SceneManager::persistentScene();
  if (obj->scene() == persistent) return;
  auto self = obj->DetachFromOwner();
  if (self) obj->AdoptIntoScene(std::move(self), persistent);
}

namespace {
// A copy may be going inside the tree it copies (a clone under its own original or one
// of its children): it copies the tree as it was, so the children are listed before the
// copy is made and the copy's own top is never copied again (everything else the copy
// makes lies under that top).
GameObject* CloneTree(const GameObject* src, GameObject* parent, CloneMap& map,
                      std::vector<Component*>& clonedComps, const GameObject*& top) {
  std::vector<const GameObject*> kids;
  kids.reserve(src->children().size());
  for (auto& child : src->children())
    if (!child->IsDestroyPending() && child.get() != top) kids.push_back(child.get());
  GameObject* g = GameObject::Create(src->name, parent, src->activeSelf());
  // Set once by the outermost call and shared by reference with all the nested ones.
  if (!top) top = g;
  g->tag = src->tag;
  g->layer = src->layer;
  g->transform()->CopyLocalFrom(*src->transform());
  map.map[src] = g;
  for (auto& c : src->components()) {
    if (c->IsDestroyPending()) continue;
    auto copy = c->CloneComponent();
    if (!copy) {
      Log::Warning(std::string("Instantiate: component ") + c->TypeName() + " on " + src->name + " cannot be cloned");
      continue;
    }
    map.map[c.get()] = copy.get();
    // Attach only queues the waking here, because Instantiate holds a build open around the
    // copying.
    clonedComps.push_back(g->Attach(std::move(copy)));
  }
  for (const GameObject* child : kids)
    if (child != top) CloneTree(child, g, map, clonedComps, top);
  return g;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
  if (!original) {
    Log::Warning("Instantiate: the original is missing");
    return nullptr;
  }
  BuildScope scope;  // wakes the whole clone once it is complete
  CloneMap map;
  std::vector<Component*> comps;
  const GameObject* top = nullptr;
  GameObject* g = CloneTree(original, parent, map, comps, top);
  g->name = original->name + "(Clone)";
  // The tree copy carries local values, which mean something else without the original's parent,
  // so world placement is worked out afresh. With a parent and no worldPositionStays, the local
  // values stand.
  if (!parent || worldPositionStays) {
    const Transform* ot = original->transform();
    g->transform()->SetLocalScale({1, 1, 1});
    Vec3 s = ot->lossyScale();
    Transform* p = g->transform()->parent();
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    g->transform()->SetLocalScale({safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)});
    g->transform()->SetEulerAngles(ot->eulerAngles());
    g->transform()->SetPosition(ot->position());
  }
  // References are remapped only after the whole tree is copied, since a component may point to an
  // object copied later. The build scope is still open, so Awake sees the remapped ones.
  for (Component* c : comps) c->RemapRefs(map);
  return g;
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Vec3 eulerAngles, GameObject* parent) {
  GameObject* g = nullptr;
  {
    // This outer scope stays open after the inner Instantiate closes its own, so the given
    // rotation and position are set before the clone wakes.
    BuildScope scope;
    g = Instantiate(original, parent, true);
    if (g) {
      g->transform()->SetEulerAngles(eulerAngles);
      g->transform()->SetPosition(position);
    }
  }
  return g;
}

}  // namespace engine
