/*
 * Thin wrappers over scenekit that turn a bare art name into a file under kArt, plus the nested
 * object tree of a popup panel. The name "x" becomes "ui/home/x.svg".
 */
#include "game/shell/HomeKit.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"
#include "game/shell/Menu.h"

using namespace engine;
using namespace scenekit;

namespace homekit {

GameObject* PushButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& art,
                       std::function<void()> f, bool click) {
  return PressPicture(name, parent, pos, size, kArt + art + ".svg", std::move(f), true, click);
}

GameObject* Picture(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& art,
                    bool active) {
  return UiPicture(name, parent, pos, size, kArt + art + ".svg", active);
}

Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
            Color color, bool bold) {
  if (bold) return BoldText(name, parent, pos, size, text, fontSize, color);
  return UiText(UiObject(name, parent, pos, size), text, fontSize, color);
}

GameObject* PopUpPanel(const std::string& name, GameObject* parent, GameObject** body, bool animated) {
  GameObject* panel = UiObject(name, parent, {0, 0}, {1920, 1080}, false);
  Shade(panel);  // also catches every tap that misses the card
  GameObject* holder = UiObject("AnimationHolder", panel, {0, 0}, {1920, 1080});
  GameObject* b = UiObject("Body", holder, {0, 0}, {1920, 1080});
  if (animated) {
    // The card starts at zero width and height, so it is not seen at full size before the
    // animation grows it. Without `animated` the scale is left alone and there is no Menu, so the
    // panel appears complete as soon as it is switched on.
    holder->transform()->SetLocalScale({0, 0, 1});
    panel->AddComponent<Animator>()->runtimeAnimatorController = Menu::PopUpController();
    panel->AddComponent<Menu>();
  }
  // `body` may be null for callers that do not need the inner object.
  if (body) *body = b;
  return panel;
}

}  // namespace homekit
