/*
 * Builds the parts of the home's pictures and popups on top of scenekit's objects. Art names are
 * joined to kArt and ".svg", so callers pass bare names. One handler runs a press in order: the
 * sound if asked for, then Wiggle, then the caller's function. Popup panels come back inactive,
 * and the caller fills the body.
 */
#include "game/shell/HomeKit.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/Menu.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;

namespace homekit {

void Wiggle(GameObject* g) {
  if (!g) return;
  Transform* t = g->transform();
  // Stops the tweens already on this transform, so an endless motion belongs on a parent, as with
  // PlayHolder around the play button.
  DOKill(t);
  // Absolute angles, so a second tap mid-wiggle still ends upright.
  Ref<GameObject> ref = g;
  DOLocalRotate(t, {0, 0, 9}, 0.06f).SetEase(Ease::OutQuad).OnComplete([ref] {
    if (!ref) return;
    DOLocalRotate(ref->transform(), {0, 0, -6}, 0.08f).SetEase(Ease::InOutQuad).OnComplete([ref] {
      if (ref) DOLocalRotate(ref->transform(), {0, 0, 0}, 0.07f).SetEase(Ease::OutQuad);
    });
  });
}

GameObject* PushButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& art,
                       std::function<void()> f, bool click) {
  GameObject* g = UiObject(name, parent, pos, size);
  UiImage(g, kArt + art + ".svg")->raycastTarget = true;
  Ref<GameObject> ref = g;
  OnClick(g, [ref, click, f = std::move(f)] {
    if (click)
      if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    // Before f, since f may hide or destroy the button; the Ref lets Wiggle see null instead of a
    // dangling pointer.
    Wiggle(ref.get());
    if (f) f();
  });
  return g;
}

GameObject* Picture(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& art,
                    bool active) {
  GameObject* g = UiObject(name, parent, pos, size, active);
  UiImage(g, kArt + art + ".svg");
  return g;
}

Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
            Color color, bool bold) {
  GameObject* g = UiObject(name, parent, pos, size);
  Text* t = UiText(g, text, fontSize, color);
  if (bold) t->fontStyle = FontStyle::Bold;
  return t;
}

GameObject* PopUpPanel(const std::string& name, GameObject* parent, GameObject** body, bool animated) {
  GameObject* panel = UiObject(name, parent, {0, 0}, {1920, 1080}, false);
  Shade(panel);  // also catches every tap that misses the card
  GameObject* holder = UiObject("AnimationHolder", panel, {0, 0}, {1920, 1080});
  GameObject* b = UiObject("Body", holder, {0, 0}, {1920, 1080});
  if (animated) {
    // Zero scale hides the card until the popup controller grows it; a panel without the animator
    // keeps full scale and shows as soon as it is active.
    holder->transform()->SetLocalScale({0, 0, 1});
    panel->AddComponent<Animator>()->runtimeAnimatorController = Menu::PopUpController();
    panel->AddComponent<Menu>();
  }
  if (body) *body = b;
  return panel;
}

}  // namespace homekit
