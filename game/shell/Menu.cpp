/*
 * Drives a popup's open and close through animator triggers while a full-screen layer takes the
 * taps. OpenMenu and CloseMenu set the phase, raise the block and start a timer; the clip's end
 * event then calls MenuOpened or MenuClosed, which lowers the block. If the event does not come,
 * the Fallback coroutine makes the same call. phase_ tells the timer which ending is still due,
 * and blocking_ whether this panel holds the block.
 */
#include "game/shell/Menu.h"

#include "engine/anim/AnimationClip.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

GameObject* FindBlockAll() {
  if (GameObject* g = GameObject::Find("Canvas/BlockAll", true)) return g;
  return GameObject::Find("BlockAll", true);
}

}  // namespace

Menu::Menu() {
  // The clip events and the StartCoroutine calls go by these strings, so a renamed method needs
  // its text changed in both places.
  RegisterMethod("OpenMenu", &Menu::OpenMenu);
  RegisterMethod("CloseMenu", &Menu::CloseMenu);
  RegisterMethod("MenuOpened", &Menu::MenuOpened);
  RegisterMethod("MenuClosed", &Menu::MenuClosed);
  RegisterMethod("ResetObject", &Menu::ResetObject);
  RegisterMethod("DisableObject", &Menu::DisableObject);
  RegisterCoroutine("Fallback", &Menu::Fallback);
}

void Menu::RemapRefs(const CloneMap& m) {
  m.Remap(_animtor);
  m.Remap(BlockAll);
}

void Menu::Awake() {
  _animtor = gameObject()->GetComponent<Animator>();
  // Fill the parent: the shade behind the popup covers the whole screen.
  if (GameObject* p = gameObject()->parent()) {
    transform()->SetSizeDelta(p->transform()->sizeDelta());
    transform()->SetAnchoredPosition({0, 0});
  }
}

void Menu::Start() {
  if (!BlockAll) BlockAll = FindBlockAll();
}

void Menu::OnDisable() {
  // A panel switched off while it moved must not leave the screen blocked.
  if (blocking_) Block(false);
  phase_ = Phase::Idle;
}

void Menu::Block(bool on) {
  if (!BlockAll) BlockAll = FindBlockAll();
  blocking_ = on;
  if (!BlockAll) return;
  if (auto* g = BlockAll->GetComponent<Graphic>()) g->raycastTarget = on;
}

void Menu::OpenMenu() {
  if (!BlockAll) BlockAll = FindBlockAll();
  if (Animator* a = _animtor.get()) {
    a->SetTrigger("tOpen");
    // Drops a close request the animator has not used yet; left set, it would shut the panel again
    // right after opening.
    a->ResetTrigger("tClose");
  }
  phase_ = Phase::Opening;
  Block(true);
  // The old timer must go first. Closing at 0 s and reopening at 0.9 s would otherwise let it fire
  // at 1.0 s, when the new 0.35 s clip has barely begun.
  StopCoroutine("Fallback");
  StartCoroutine("Fallback");
}

void Menu::CloseMenu() {
  if (Animator* a = _animtor.get()) {
    a->SetTrigger("tClose");
    a->ResetTrigger("tOpen");
  }
  phase_ = Phase::Closing;
  Block(true);
  StopCoroutine("Fallback");
  StartCoroutine("Fallback");
}

void Menu::MenuOpened() {
  // An open event that arrives once closing has begun leaves the phase alone, so the timer can
  // still finish the close.
  if (phase_ == Phase::Opening) phase_ = Phase::Idle;
  Block(false);
}

void Menu::MenuClosed() {
  phase_ = Phase::Idle;
  Block(false);
  // Comes last: with the block already down, the OnDisable this sets off has nothing left to lift.
  ResetObject();
}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(std::string gameObjectName) {
  GameObject* g = GameObject::Find(gameObjectName);  // active objects only
  if (g && g->activeSelf()) g->SetActive(false);
}

Routine Menu::Fallback() {
  co_await WaitForSecondsRealtime(kBlockFallback);
  // After a normal ending the phase is Idle and blocking_ is false, so neither branch runs.
  if (phase_ == Phase::Closing) MenuClosed();
  else if (blocking_) MenuOpened();
}

std::shared_ptr<AnimatorController> Menu::PopUpController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "PopUp";
    c->AddTrigger("tOpen");
    c->AddTrigger("tClose");

    auto closed = std::make_shared<AnimationClip>("Closed", 0.1f, true);
    closed->Curve("AnimationHolder", AnimProperty::LocalScale, {{0, 0}});

    // A springy grow-in: over, back, settle.
    auto open = std::make_shared<AnimationClip>("Open", kOpenSeconds);
    open->Curve("AnimationHolder", AnimProperty::LocalScale,
                {{0, 0.2f}, {0.2f, 1.08f}, {0.28f, 0.97f}, {kOpenSeconds, 1.0f}});
    open->Event(kOpenSeconds, "MenuOpened");

    auto shown = std::make_shared<AnimationClip>("Shown", 0.1f, true);
    shown->Curve("AnimationHolder", AnimProperty::LocalScale, {{0, 1}});

    auto close = std::make_shared<AnimationClip>("Close", kCloseSeconds);
    close->Curve("AnimationHolder", AnimProperty::LocalScale, {{0, 1.0f}, {0.08f, 1.05f}, {kCloseSeconds, 0.0f}});
    close->Event(kCloseSeconds, "MenuClosed");

    c->AddState("Closed", closed);
    c->AddState("Open", open);
    c->AddState("Shown", shown);
    c->AddState("Close", close);
    c->AddAnyStateTransition("Open").If("tOpen");
    c->AddAnyStateTransition("Close").If("tClose");
    c->AddTransition("Open", "Shown").ExitTime(1.0f);
    return c;
  }();
  return controller;
}
