/*
 * Builds the selection scene's top bar and its two popups in code and wires their buttons to
 * handlers. BuildSelectionHud makes the bar, then calls BuildSettings and BuildRate, which store
 * their panels in the SelectCar passed in; the balance text joins that controller's list, so its
 * code can reach it. The handlers run long after building, so they capture Ref handles and test
 * them before use instead of holding raw pointers.
 */
#include "game/garage/SelectionHud.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/effects/hearteffect.h"
#include "game/effects/ParticlePresets.h"
#include "game/garage/CarouselBuilder.h"
#include "game/garage/SelectCar.h"
#include "game/garage/Shop.h"
#include "game/kit/MascotBuilder.h"
#include "game/kit/SceneKit.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/setting.h"
#include "game/progress/Progress.h"

using namespace engine;
using namespace scenekit;

namespace {


// Without a SoundManager the click is skipped and the button still does its work.
void Click() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

// A panel that is gone or already inactive is left alone, so a second tap or a late tween callback
// does not close it twice. Without a menu manager the panel is just switched off.
void Close(Ref<MenuManager> menus, Ref<GameObject> panel) {
  if (!panel || !panel->activeSelf()) return;
  if (menus) menus->ClosePopUpMenu(panel.get());
  else panel->SetActive(false);
}

void BuildSettings(GameObject* hud, GameObject* popups, MenuManager* menus, SelectCar& sc) {
  GameObject* panel = BuildPopUpPanel("PopUpSettings", popups, {820, 520}, menus);
  GameObject* holder = panel->FindChild("AnimationHolder");
  // The switches' behaviour stays awake while the panel is closed, so their looks are
  // right the moment it opens.
  auto* s = UiObject("SettingsSwitches", hud, {0, 0}, {10, 10})->AddComponent<setting>();
  // The behaviour exists before its buttons because their handlers capture it; the two button
  // images can only be handed over further down, once the buttons are made.
  s->SettingPanle = panel;
  // Both lists hold the off picture first and the on picture second.
  s->audioOnOff = {MakeSprite("ui/select/sound_off.svg", {220, 220}), MakeSprite("ui/select/sound_on.svg", {220, 220})};
  s->vibrationOnOff = {MakeSprite("ui/select/vibrate_off.svg", {220, 220}),
                       MakeSprite("ui/select/vibrate_on.svg", {220, 220})};
  Ref<setting> ref = s;
  GameObject* audio = RoundButton("btnAudio", holder, {-170, 40}, 220, "ui/select/sound_on.svg", [ref] {
    // The click is asked for before the switch, so it is requested while the old audio setting
    // still holds.
    Click();
    if (ref) ref->ON_Off_Audio();
  });
  GameObject* vibration = RoundButton("btnVibration", holder, {170, 40}, 220, "ui/select/vibrate_on.svg", [ref] {
    if (ref) ref->ON_Off_Vibration();
    Click();
  });
  s->Audio_button_image = audio->GetComponent<Image>();
  s->vibration_button_image = vibration->GetComponent<Image>();
  Ref<MenuManager> menusRef = menus;
  Ref<GameObject> panelRef = panel;
  RoundButton("btnOk", holder, {0, -255}, 170, "wash/ui_tool_ok.svg", [menusRef, panelRef] {
    Click();
    Close(menusRef, panelRef);
  });
  sc.SettingPanle = panel;
}

void BuildRate(GameObject* popups, MenuManager* menus, SelectCar& sc) {
  GameObject* panel = BuildPopUpPanel("PopUpRate", popups, {900, 460}, menus);
  GameObject* holder = panel->FindChild("AnimationHolder");
  Ref<MenuManager> menusRef = menus;
  Ref<GameObject> panelRef = panel;
  // The star handler looks these objects up by the path
  // "AnimationHolder/StarsHolder/StarBG<i>/Star", so renaming one of them means changing the
  // lookups too.
  GameObject* row = UiObject("StarsHolder", holder, {0, 40}, {800, 150});
  for (int i = 1; i <= 5; ++i) {
    // Star 3 sits in the middle: i = 1 gives x = -300, i = 3 gives 0 and i = 5 gives 300.
    GameObject* b = RoundButton(("StarBG" + std::to_string(i)).c_str(), row, {(i - 3) * 150.f, 0}, 140,
                                "ui/select/star_off.svg", [menusRef, panelRef, i] {
                                  if (!panelRef) return;
                                  Click();
                                  // Rated once is rated: the popup does not come back.
                                  progress::MarkRated();
                                  // Saved right after marking, so the rating is kept even if the
                                  // app ends while the popup is still closing.
                                  PlayerPrefs::Save();
                                  GameObject* stars = panelRef->FindChild("AnimationHolder/StarsHolder");
                                  // A tap on star 4 switches the lit pictures 1 to 4 on and 5 off.
                                  // A missing row ends the loop before its first turn.
                                  for (int k = 1; stars && k <= 5; ++k)
                                    if (GameObject* on = stars->FindChild("StarBG" + std::to_string(k) + "/Star"))
                                      on->SetActive(k <= i);
                                  GameObject* lit = stars ? stars->FindChild("StarBG" + std::to_string(i)) : nullptr;
                                  // With no star to animate there would be no completion callback
                                  // to close the popup, so it closes here.
                                  if (!lit) return Close(menusRef, panelRef);
                                  // The popup closes only when the 0.5 s punch has finished, which
                                  // leaves the lit stars on view for that long.
                                  DOPunchScale(lit->transform(), {0.3f, 0.3f, 0}, 0.5f).OnComplete([menusRef, panelRef] {
                                    Close(menusRef, panelRef);
                                  });
                                });
    // The lit star is a child of the same 140 size lying over the empty one, so rating only
    // switches children and never swaps pictures.
    GameObject* on = UiObject("Star", b, {0, 0}, {140, 140}, false);
    UiImage(on, "ui/select/star.svg");
  }
  RoundButton("btnClose", holder, {400, 200}, 130, "ui/select/close.svg", [menusRef, panelRef] {
    Click();
    Close(menusRef, panelRef);
  });
  sc.PopUpRate = panel;
}

}  // namespace

// Fills txtDispalyStars, SettingPanle and PopUpRate of the controller. The text list is appended
// to, so building twice for one controller would list two balance texts.
void BuildSelectionHud(GameObject* hud, GameObject* popups, MenuManager* menus, SelectCar& sc) {
  Ref<SelectCar> ref = &sc;
  RoundButton("btnBack", hud, {-830, 430}, 160, "wash/ui_tool_home.svg", [ref] {
    if (ref) ref->btnBackClick();
  });

  GameObject* counter = UiObject("StarCounter", hud, {20, 440}, {420, 130});
  UiImage(counter, "ui/select/counter.svg");
  // The star beats, on a holder of its own so the beat is the star's size.
  GameObject* beat = UiObject("StarBeat", counter, {-150, 4}, {140, 140});
  beat->AddComponent<hearteffect>();
  UiImage(UiObject("Star", beat, {0, 0}, {140, 140}), "ui/select/star.svg");
  Text* balance = UiText(UiObject("Text", counter, {45, 0}, {300, 110}), "0", 84, kInk);
  balance->fontStyle = FontStyle::Bold;
  // The controller writes the balance through this list; a text left out of it would go on showing
  // 0.
  sc.txtDispalyStars.push_back(balance);

  // The mascot breathes on its own scale, so it is made smaller through a holder.
  GameObject* mascotHolder = UiObject("Mascot", hud, {-330, 420}, {420, 460});
  mascotHolder->transform()->SetLocalScale({0.5f, 0.5f, 1});
  BuildDodedCharacter(mascotHolder);
  // A poke makes it giggle.
  mascotHolder->AddComponent<Image>()->color = Color(1, 1, 1, 0);
  // The fully transparent Image draws nothing but gives the holder an area that taps can hit.
  OnClick(mascotHolder, [] {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star);
    if (Shop* shop = Shop::Instance.get()) {
      // Stopping first makes a new poke restart the mood instead of running two at once. Happy
      // shows its pose after 0.1 s and Normal returns 2.25 s later, so the mascot calms down about
      // 2.35 s after the last poke.
      shop->StopCoroutine("Happy");
      shop->StartCoroutine("Happy");
    }
  });

  RoundButton("btnSettings", hud, {835, 440}, 150, "ui/select/gear.svg", [ref] {
    if (!ref) return;
    ref->PopShowSoundPlay();
    ref->btnSettingsClicked();
  });

  // The celebration when stars have counted in: a burst of stars over the counter.
  ParticleSystem* ps = Burst("DailyRewardParticles", {0.2f, 4.4f, 0}, &ParticlePresets::Stars, true);
  // The burst waits for Shop::DailyRewardParticlePlay, which finds it by the name
  // "DailyRewardParticles" and plays it.
  ps->main.playOnAwake = false;
  ps->sortingLayerName = "UI";
  ps->sortingOrder = 60;

  BuildSettings(hud, popups, menus, sc);
  BuildRate(popups, menus, sc);
}
