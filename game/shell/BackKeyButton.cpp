/*
 * Finds the button a back key press should go to and presses it. Marks enter a shared list when
 * enabled and leave it when disabled, so the list's order is the order of showing. Top searches it
 * from the newest end for a mark that passes Pressable, and PressTop hands that mark to Press,
 * which runs its own action or fires the button's events.
 */
#include "game/shell/BackKeyButton.h"

#include <algorithm>

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ToolkitButton.h"

using namespace engine;

std::vector<Ref<BackKeyButton>> BackKeyButton::shown_;

BW_STATIC_RESET(BackKeyButton) { BackKeyButton::ClearForProgramStart(); }

namespace {

bool Within(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// A canvas button takes a finger only where nothing lies over its middle.
bool Uncovered(const GameObject* g) {
  // Without an event system or a screen rectangle the button counts as covered, so back passes it
  // over.
  Rect r;
  EventSystem* es = EventSystem::current();
  if (!es || !Canvas::ScreenRectOf(g, r)) return false;
  PointerEventData data;
  data.position = {r.x + r.width / 2, r.y + r.height / 2};
  std::vector<RaycastResult> hits;
  es->RaycastAll(data, hits);
  // Only the front hit decides. It may be a child of the button, such as its label, hence the walk
  // up the parents.
  return !hits.empty() && Within(hits.front().gameObject, g);
}

}  // namespace

BackKeyButton* BackKeyButton::Mark(GameObject* button) {
  if (!button) return nullptr;
  if (auto* m = button->GetComponent<BackKeyButton>()) return m;
  return button->AddComponent<BackKeyButton>();
}

BackKeyButton* BackKeyButton::Mark(GameObject* shown, std::function<void()> action) {
  BackKeyButton* m = Mark(shown);
  // Marking the same object again replaces its action, while the one-argument Mark leaves an
  // existing action alone.
  if (m) m->action_ = std::move(action);
  return m;
}

void BackKeyButton::OnEnable() {
  // Removing before adding keeps one entry per mark and moves a re-shown one to the end;
  // references to destroyed marks go too.
  std::erase_if(shown_, [this](const Ref<BackKeyButton>& r) { return !r || r.get() == this; });
  shown_.push_back(this);
}

void BackKeyButton::OnDisable() {
  std::erase_if(shown_, [this](const Ref<BackKeyButton>& r) { return !r || r.get() == this; });
}

bool BackKeyButton::Pressable() const {
  const GameObject* g = gameObject();
  if (!g->activeInHierarchy()) return false;
  // A mark with an action needs only to be active: no button state or covering is checked.
  if (action_) return true;
  if (auto* b = g->GetComponent<Button>()) return b->enabled() && b->IsInteractable() && Uncovered(g);
  if (auto* t = g->GetComponent<ToolkitButton>()) {
    if (!t->enabled()) return false;
    // A world button takes taps through its box; a popup's lock switches the box off.
    if (auto* box = g->GetComponent<BoxCollider>(); box && !box->enabled()) return false;
    if (auto* box = g->GetComponent<Collider2D>(); box && !box->enabled()) return false;
    return true;
  }
  return false;
}

void BackKeyButton::Press() {
  GameObject* g = gameObject();
  Log::Info("back key: " + g->name);
  if (action_) {
    auto action = action_;  // the action may end this scene, and this object with it
    action();
    return;
  }
  if (auto* b = g->GetComponent<Button>()) {
    b->onClick.Invoke();
    return;
  }
  if (auto* t = g->GetComponent<ToolkitButton>()) {
    t->OnDown.Invoke();  // the press answers as under a finger: its bounce and click
    t->OnUp.Invoke();
    t->OnClick.Invoke();
  }
}

BackKeyButton* BackKeyButton::Top() {
  // The index is unsigned, so it is tested before it is lowered: three entries give 2, 1, 0, and
  // an empty list ends at once.
  for (size_t i = shown_.size(); i-- > 0;)
    if (BackKeyButton* m = shown_[i].get(); m && m->Pressable()) return m;
  return nullptr;
}

bool BackKeyButton::PressTop() {
  BackKeyButton* m = Top();
  if (!m) return false;
  m->Press();
  return true;
}
