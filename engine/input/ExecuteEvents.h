#pragma once
// Delivery of pointer events to handler components. A component handles an event type
// by deriving from its interface (engine/core/Events.h); only enabled components on
// active objects receive anything.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace ExecuteEvents {

template <class H>
void GetHandlers(GameObject* go, std::vector<H*>& out) {
  out.clear();
  if (!go || !go->activeInHierarchy() || go->IsDestroyPending()) return;
  for (auto& c : go->components()) {
    if (!c->enabled() || c->IsDestroyPending()) continue;
    if (H* h = ComponentCast<H>(c.get())) out.push_back(h);
  }
}

template <class H>
bool CanHandle(GameObject* go) {
  std::vector<H*> hs;
  GetHandlers<H>(go, hs);
  return !hs.empty();
}

// The object itself or the nearest parent that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent())
    if (CanHandle<H>(g)) return g;
  return nullptr;
}

// Calls fn(handler) for every handler of H on the object. True when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
  std::vector<H*> hs;
  GetHandlers<H>(go, hs);
  for (H* h : hs) fn(*h);
  return !hs.empty();
}

// Execute on the nearest object up the parents that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, fn);
  return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
