#include "game/home/HomeBuilder.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/effects/DecorBuilders.h"
#include "game/kit/MascotBuilder.h"
#include "game/kit/SceneKit.h"
#include "game/shell/HomeKit.h"
#include "game/home/HomeScene.h"
#include "game/shell/MainMenuButton.h"
#include "game/shell/MenuManager.h"
#include "game/home/ParentsCorner.h"

using namespace engine;
using namespace scenekit;
using namespace homekit;

namespace {

const Color kPink = Color::Hex(0xff5fa2);
const Color kBlue = Color::Hex(0x37a6ff);

// A title word, as on the splash.
void Word(const char* name, GameObject* parent, Vec2 pos, const char* text, Color color) {
  ShadowedWord(name, parent, pos, {460, 150}, text, 104, color);
}

}  // namespace

HomeScreen BuildHomeScreen(GameObject* canvas, HomeScene& home, MainMenuButton& buttons, MenuManager& menus,
                           GameObject* privacyPopUp, GameObject* parentsCorner) {
  HomeScreen s;
  GameObject* title = UiObject("Title", canvas, {0, 405}, {900, 200});
  UiImage(title, std::string(kArt) + "title_banner.svg");
  Word("Bubble", title, {-170, 8}, "Bubble", kPink);
  Word("Wash", title, {195, 8}, "Wash", kBlue);
  DOScale(title->transform(), 1.04f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  decor::TwinkleStars(title, {{-470, 70}, {455, -60}, {-380, -85}, {300, 95}}, 64);

  // The mascot waves the child in; a tap makes it laugh.
  s.mascot = BuildDodedCharacter(canvas);
  s.mascot->transform()->SetAnchoredPosition({-470, -110});
  s.mascot->transform()->SetLocalScale({1.2f, 1.2f, 1});
  // The tap target lies over the mascot, not inside it: its children are its poses.
  GameObject* mascotTap = UiObject("MascotTap", canvas, {-470, -110}, {500, 550});
  auto* hit = mascotTap->AddComponent<Image>();
  hit->color = Color(1, 1, 1, 0);
  Ref<HomeScene> h = &home;
  OnClick(mascotTap, [h] {
    if (h) h->MascotTapped();
  });

  // Play: the biggest thing on the screen, breathing so the eye finds it.
  GameObject* playHolder = UiObject("PlayHolder", canvas, {330, -110}, {360, 360});
  s.play = PushButton("PlayButton", playHolder, {0, 0}, {360, 360}, "btn_play", [h] {
    if (h) h->btnPlayClick();
  }, false);
  DOScale(playHolder->transform(), 1.08f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  // The claw machines and coin games: a claw-machine picture that opens the mini-games.
  GameObject* clawHolder = UiObject("MiniGamesHolder", canvas, {760, -200}, {300, 423});
  s.miniGames = PushButton("MiniGamesButton", clawHolder, {0, 0}, {300, 423}, "btn_claw", [h] {
    if (h) h->btnMiniGamesClick();
  });
  DOLocalRotate(clawHolder->transform(), {0, 0, 3}, 1.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  s.settings = PushButton("SettingsButton", canvas, {820, 410}, {170, 170}, "btn_settings", [h] {
    if (h) h->btnSettingsClicked();
  });

  // The grown-ups' corner: every way out of the game behind it asks a grown-up first.
  Ref<MainMenuButton> b = &buttons;
  s.rate = PushButton("RateButton", canvas, {-820, 410}, {160, 160}, "btn_rate", [b] {
    if (b) b->RateUsShow();
  }, false);
  Ref<MenuManager> mm = &menus;
  Ref<GameObject> pp = privacyPopUp;
  s.privacy = PushButton("PrivacyButton", canvas, {-640, 410}, {160, 160}, "btn_privacy", [mm, pp] {
    if (mm && pp) mm->ShowPopUpMenu(pp.get());
  });
  s.buttons = {playHolder, clawHolder, s.settings, s.rate, s.privacy};
  if (parentsCorner) {
    s.parents = BuildParentsCornerButton(canvas, parentsCorner, menus);
    s.buttons.push_back(s.parents);
  }
  // The home's buttons are only switched off while a popup is open over them, and the
  // popup's veil already dims them: a faded button would show through as a ghost.
  for (GameObject* g : s.buttons)
    if (g)
      for (Button* btn : g->GetComponentsInChildren<Button>(true)) btn->disabledColor = btn->normalColor;
  return s;
}

void BuildHomeLoading(GameObject* canvas, HomeScreen& s) {
  s.loading = UiObject("Loading", canvas, {0, 0}, {1920, 1080}, false);
  auto* bg = UiImage(s.loading, std::string(kArt) + "loading_bg.svg");
  bg->raycastTarget = true;  // nothing behind it takes a tap while it shows
  GameObject* mascot = Picture("Mascot", s.loading, {0, 120}, {320, 350}, "doded_happy");
  DOLocalMoveY(mascot->transform(), 150, 0.4f).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
  Picture("BarBack", s.loading, {0, -230}, {900, 90}, "bar_back");
  GameObject* fill = Picture("BarFill", s.loading, {0, -230}, {860, 54}, "bar_fill");
  s.progressBar = fill->GetComponent<Image>();
  s.progressBar->type = ImageType::Filled;
  s.progressBar->fillMethod = FillMethod::Horizontal;
  s.progressBar->fillAmount = 0;
}
