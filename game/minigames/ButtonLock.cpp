#include "game/minigames/ButtonLock.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"

using namespace engine;

namespace {
// The collider that stands for the button: its "3D" box, else its 2D box.
Component* ButtonCollider(GameObject* g) {
  if (!g) return nullptr;
  if (auto* c = g->GetComponent<BoxCollider>()) return c;
  return g->GetComponent<BoxCollider2D>();
}
}  // namespace

void ButtonLock::Lock(const std::vector<Ref<GameObject>>& buttons) {
  const bool first = depth_ == 0;
  ++depth_;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i >= static_cast<size_t>(kCapacity)) {
      Log::Warning("ButtonLock: more than " + std::to_string(kCapacity) + " buttons; the rest stay as they are");
      break;
    }
    Component* c = ButtonCollider(buttons[i].get());
    if (!c) continue;  // a button without a box keeps its old record
    if (first) record_[i] = c->enabled();
    c->SetEnabled(false);
  }
}

void ButtonLock::Unlock(const std::vector<Ref<GameObject>>& buttons) {
  if (depth_ > 1) {
    --depth_;
    return;
  }
  depth_ = 0;
  for (size_t i = 0; i < buttons.size() && i < static_cast<size_t>(kCapacity); ++i)
    if (Component* c = ButtonCollider(buttons[i].get())) c->SetEnabled(record_[i]);
}
