/*
 * Builds the popups of the home scene as trees of UI objects and binds their buttons to the
 * behaviours placed on each panel. BuildHomePopUps makes one shared root, calls one builder per
 * popup and hands back plain pointers to the panels. Most builders get two objects from
 * PopUpPanel: the outer panel, which carries the behaviours, and a body, which holds the visible
 * pieces. The daily gift lays out its own panel instead, because an animator moves it in and out.
 * Button callbacks capture Refs and test them on each tap, so a tap does nothing once its target
 * is gone.
 */
#include "game/home/HomePopUps.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"
#include "game/effects/DecorBuilders.h"
#include "game/shell/DailyRewards.h"
#include "game/shell/HomeKit.h"
#include "game/progress/Keys.h"
#include "game/shell/MainMenuButton.h"
#include "game/shell/MenuManager.h"
#include "game/shell/ParentalGate.h"
#include "game/home/PopUpRateScript_Tumsk.h"
#include "game/home/Privacy_polocy.h"
#include "game/shell/Rate.h"
#include "game/home/RateUs.h"
#include "game/home/Rate_us_with_stars.h"
#include "game/home/ParentsCorner.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/SoundState.h"
#include "game/home/exit_script.h"
#include "game/home/privacy_policy.h"

using namespace engine;
using namespace scenekit;
using namespace homekit;

namespace {

const Color kSoft = Color::Hex(0x5b4aa8);

// Turns a behaviour and one of its methods into a button callback. It fits only void methods
// without arguments; a button that must pass a value, such as a star or a digit, needs its own
// lambda.
template <class T>
std::function<void()> Call(T* behaviour, void (T::*fn)()) {
  // The lambda captures this Ref, not the raw pointer, and fetches the pointer anew on each tap;
  // an empty Ref makes the tap a no-op.
  Ref<T> ref = behaviour;
  return [ref, fn] {
    if (T* b = ref.get()) (b->*fn)();
  };
}

// Closing goes through the MenuManager instead of hiding the panel directly, and needs both the
// manager and the panel to be there. Used by popups whose closing button has no behaviour method
// of its own.
std::function<void()> Close(MenuManager& menus, GameObject* panel) {
  Ref<MenuManager> mm = &menus;
  Ref<GameObject> p = panel;
  return [mm, p] {
    if (mm && p) mm->ClosePopUpMenu(p.get());
  };
}

// ---- settings: music, sound effects, vibration ----
GameObject* Settings(GameObject* popups, MenuManager& menus) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("PopUpSettings", popups, &body);
  Picture("Card", body, {0, 0}, {1100, 700}, "panel");
  Picture("Gear", body, {0, 250}, {150, 150}, "btn_settings");
  auto* ss = panel->AddComponent<SoundSettings>();
  Ref<SoundSettings> s = ss;
  struct Switch {
    const char* button;
    const char* icon;
    const char* mark;
    float x;
  };
  // One loop builds all three switches, at x -330, 0 and 330. The mark string has two jobs: it
  // names the overlay object, and it picks the branch in the callback below, so renaming a mark
  // here means renaming it there as well.
  for (Switch sw : {Switch{"MusicButton", "icon_music", "MusicOnOff", -330}, Switch{"SoundButton", "icon_sound", "SoundOnOff", 0},
                    Switch{"VibrationButton", "icon_vibration", "VibrationOnOff", 330}}) {
    // Copied into a std::string so that the == tests in the callback compare the text; on the
    // const char* they would compare addresses.
    const std::string mark = sw.mark;
    GameObject* b = PushButton(sw.button, body, {sw.x, -20}, {240, 240}, sw.icon, [s, mark] {
      // Guards all three switches, though only the vibration branch calls the behaviour.
      if (!s) return;
      // Through the one sound state, so the parents' corner shows the same.
      if (mark == "MusicOnOff") soundstate::SetMusicOn(soundstate::MusicLevel() == 0);
      else if (mark == "SoundOnOff") soundstate::SetEffectsOn(soundstate::EffectsLevel() == 0);
      else {
        // Must run before the copy below: the key is read again after the toggle, so the tools'
        // switch gets the new setting. A stored 0 is passed on as true, anything else as false.
        s->VibrationOnOff();
        // One vibration switch for grown-ups: the tools' own switch follows it.
        soundstate::StoreToolVibration(Keys::Vibration.Get() == 0);
        // Called after a toggle in either direction; this line does not look at the new setting.
        s->Vibrate();
      }
    }, false);
    GameObject* m = UiObject(sw.mark, b, {0, 0}, {240, 240});
    // Only the Image is disabled while its object stays active, so showing the mark means enabling
    // the Image, not activating the object.
    UiImage(m, std::string(kArt) + "mark_off.svg")->SetEnabled(false);
  }
  PushButton("Close", body, {0, -265}, {160, 160}, "btn_ok", Close(menus, panel), false);
  return panel;
}

// ---- the rate request: five stars and "no thanks" ----
GameObject* RatePopUp(GameObject* popups) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("PopUpRate", popups, &body);
  auto* rate = panel->AddComponent<Rate>();
  Picture("Card", body, {0, 0}, {1100, 700}, "panel");
  Picture("Heart", body, {0, 200}, {200, 200}, "heart");
  Label("Title", body, {0, 60}, {900, 70}, "Do you like Bubble Wash?", 46, kSoft);
  GameObject* content = UiObject("ContentHolder", body, {0, -90}, {1000, 200});
  GameObject* stars = UiObject("StarsHolder", content, {0, 0}, {1000, 200});
  // Stars count from 1 here, and RateClicked gets that same number. The row is centred on the
  // third star: i = 1 gives x = -370, i = 3 gives 0 and i = 5 gives 370.
  for (int i = 1; i <= 5; ++i) {
    Ref<Rate> r = rate;
    GameObject* bg = PushButton("StarBG" + std::to_string(i), stars, {(i - 3) * 185.0f, 0}, {170, 170}, "star_dark",
                                [r, i] {
                                  if (r) r->RateClicked(i);
                                }, false);
    Picture("Star", bg, {0, 0}, {170, 170}, "star_lit", false);
  }
  PushButton("NoThanks", body, {470, 270}, {150, 150}, "btn_close", Call(rate, &Rate::NoThanks), false);
  return panel;
}

// ---- the grown-ups' "rate us" panel of the home ----
GameObject* RateUsPanel(GameObject* popups) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("RateUsPanel", popups, &body);
  auto* stars = panel->AddComponent<Rate_us_with_stars>();
  auto* rateUs = panel->AddComponent<RateUs>();
  auto* store = panel->AddComponent<PopUpRateScript_Tumsk>();
  // Both behaviours are handed the very panel they sit on, as their reference to the whole popup.
  rateUs->oth = panel;
  stars->main_panal = panel;
  Picture("Card", body, {0, 0}, {1100, 700}, "panel");
  Picture("Heart", body, {0, 210}, {180, 180}, "heart");
  Label("Title", body, {0, 85}, {900, 70}, "How many stars for us?", 46, kSoft);
  // Unlike the rate request above, these stars count from 0: the button named RateStar1 passes 0
  // and RateStar5 passes 4.
  for (int i = 0; i < 5; ++i) {
    Ref<Rate_us_with_stars> s = stars;
    GameObject* b = PushButton("RateStar" + std::to_string(i + 1), body, {(i - 2) * 185.0f, -50}, {170, 170},
                               "star_dark", [s, i] {
                                 if (s) s->Rate_us_star_cont_fun(i);
                               }, false);
    GameObject* lit = Picture("Lit", b, {0, 0}, {170, 170}, "star_lit");
    // Pushed in the same order as the buttons, so the index a button passes is also the index of
    // its lit picture in this list. Adding or reordering stars must keep the two in step.
    stars->Drak_Stars.push_back(lit->GetComponent<Image>());
  }
  // Starts inactive and is handed to the star behaviour. It covers x -510 to 290, which leaves the
  // post button clear at 305 but takes in the store button at -85 to 85, so showing both at once
  // puts the store button over the text.
  GameObject* comment = UiObject("Comment_Box", body, {-110, -230}, {800, 110}, false);
  UiText(comment, "Thank you! We will make it even better.", 36, kSoft)->fontStyle = FontStyle::Bold;
  stars->Comment_Box = comment;
  stars->Post_btn = PushButton("Post_btn", body, {380, -230}, {150, 150}, "btn_ok", Call(stars, &Rate_us_with_stars::Post),
                               false);
  stars->storeButton = PushButton("StoreButton", body, {0, -230}, {170, 170}, "btn_store",
                                  Call(store, &PopUpRateScript_Tumsk::GoingToStore), false);
  PushButton("Close", body, {470, 270}, {150, 150}, "btn_close", Call(rateUs, &RateUs::HideAllPanel), false);
  return panel;
}

// ---- privacy, opened from the grown-ups' corner ----
GameObject* PrivacyPopUp(GameObject* popups) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("PopUpPrivacy", popups, &body);
  auto* pp = panel->AddComponent<privacy_policy>();
  Picture("Card", body, {0, 0}, {1100, 700}, "panel");
  Picture("Shield", body, {0, 200}, {190, 190}, "shield");
  Label("Title", body, {0, 55}, {960, 70}, "Hello grown-ups!", 50, kSoft);
  Label("Text", body, {0, -35}, {960, 110}, "Bubble Wash keeps nothing about your child\nand needs no account.", 36,
        kInk, false);
  PushButton("Accept", body, {0, -220}, {180, 180}, "btn_ok", Call(pp, &privacy_policy::AcceptOurPrivacyPolicy),
             false);
  // Offered only when a privacy address is set; the tick stays in the middle either way.
  pp->websiteButton =
      PushButton("Website", body, {370, -230}, {150, 150}, "btn_web", Call(pp, &privacy_policy::VisitWebsite), false);
  return panel;
}

// ---- the privacy notice of the first visit ----
GameObject* PrivacyNotice(GameObject* popups) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("PrivacyNotice", popups, &body, false);
  panel->SetActive(true);  // the notice decides for itself whether it shows
  // Added when the panel is already active, and before websiteButton is set further down, so code
  // that runs during AddComponent does not have that button yet.
  auto* notice = panel->AddComponent<Privacy_polocy>();
  Picture("Card", body, {0, 0}, {1100, 700}, "panel");
  Picture("Shield", body, {0, 200}, {190, 190}, "shield");
  Label("Title", body, {0, 55}, {960, 70}, "Hello grown-ups!", 50, kSoft);
  Label("Text", body, {0, -35}, {960, 110}, "Bubble Wash keeps nothing about your child\nand needs no account.", 36,
        kInk, false);
  PushButton("Later", body, {0, -220}, {180, 180}, "btn_ok", Call(notice, &Privacy_polocy::Later), false);
  notice->websiteButton =
      PushButton("Website", body, {370, -230}, {150, 150}, "btn_web", Call(notice, &Privacy_polocy::vist_website), false);
  return panel;
}

// ---- exit: stay (big) or leave (after the grown-ups' check) ----
GameObject* ExitPopUp(GameObject* popups) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("PopUpExit", popups, &body);
  auto* ex = panel->AddComponent<exit_script>();
  ex->exitpop = panel;
  Picture("Card", body, {0, 0}, {900, 560}, "panel_small");
  Picture("Sleepy", body, {0, 140}, {190, 208}, "doded_sleepy");
  PushButton("No", body, {-150, -90}, {240, 240}, "btn_stay", Call(ex, &exit_script::No), false);
  PushButton("Yes", body, {190, -110}, {170, 170}, "btn_leave", Call(ex, &exit_script::Yes), false);
  return panel;
}

// ---- the daily gift: six days of coins sliding down from the top ----
std::shared_ptr<AnimatorController> GiftPanelController() {
  // Built on the first call and then shared: later calls return the same controller, so a change
  // made to it through one animator's pointer reaches the others too.
  static const std::shared_ptr<AnimatorController> c = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("IsOpen");
    // Far enough up to clear the screen: a 1080-high panel centred at 1740 spans 1200 to 2280,
    // while the screen's top edge is at 540.
    const float high = 1740;
    // The panel drops in from above; its veil stays put on the screen while it does.
    auto hidden = std::make_shared<AnimationClip>("Hidden", 0.1f, true);
    // The empty path moves the animated panel itself, and "Shade" is its child. The child's offset
    // has to be the exact negative of the panel's at the same key times, or the veil drifts; in
    // Open at 0.42 s the panel is at -50 and the veil at +50, which adds up to 0.
    hidden->Curve("", AnimProperty::LocalPositionY, {{0, high}});
    hidden->Curve("Shade", AnimProperty::LocalPositionY, {{0, -high}});
    auto open = std::make_shared<AnimationClip>("Open", 0.6f);
    // Falls past its resting place to -50, bounces up to 14 and settles at 0, all within 0.6 s.
    open->Curve("", AnimProperty::LocalPositionY, {{0, high}, {0.42f, -50}, {0.52f, 14}, {0.6f, 0}});
    open->Curve("Shade", AnimProperty::LocalPositionY, {{0, -high}, {0.42f, 50}, {0.52f, -14}, {0.6f, 0}});
    // The veil reaches its full 0.45 at 0.4 s, just before the panel gets to its lowest point.
    open->Curve("Shade", AnimProperty::ColorA, {{0, 0}, {0.4f, 0.45f}});
    auto shown = std::make_shared<AnimationClip>("Opened", 0.1f, true);
    shown->Curve("", AnimProperty::LocalPositionY, {{0, 0}});
    shown->Curve("Shade", AnimProperty::LocalPositionY, {{0, 0}});
    auto close = std::make_shared<AnimationClip>("Close", 0.45f);
    // Dips 40 first as a wind-up, then leaves upwards. The veil's fade starts from the 0.45 that
    // Open ended on, so closing from Opened shows no jump.
    close->Curve("", AnimProperty::LocalPositionY, {{0, 0}, {0.12f, -40}, {0.45f, high}});
    close->Curve("Shade", AnimProperty::LocalPositionY, {{0, 0}, {0.12f, 40}, {0.45f, -high}});
    close->Curve("Shade", AnimProperty::ColorA, {{0, 0.45f}, {0.45f, 0}});
    c->AddState("Hidden", hidden);
    c->AddState("Open", open);
    c->AddState("Opened", shown);
    c->AddState("Close", close);
    c->AddTransition("Hidden", "Open").If("IsOpen");
    // Waits for the whole Open clip; the next transition lets IsOpen turning false cut it short.
    c->AddTransition("Open", "Opened").ExitTime(1);
    c->AddTransition("Open", "Close").IfNot("IsOpen");
    c->AddTransition("Opened", "Close").IfNot("IsOpen");
    // Nothing leads back to Hidden: Close ends at the same heights as Hidden, so the panel can
    // rest there and open again from it.
    c->AddTransition("Close", "Open").If("IsOpen");
    return c;
  }();
  return c;
}

// A day lights up: its coins go from faded to full and hop.
std::shared_ptr<AnimatorController> DayController() {
  // One controller serves all six days; each day has its own Animator, so they can be triggered
  // one by one.
  static const std::shared_ptr<AnimatorController> c = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("EnableImage");
    auto on = std::make_shared<AnimationClip>("On", 0.45f);
    // "Image" must match the name of the coin picture under each day. The fade starts at 0.35, the
    // same alpha the panel builder gives that picture, so lighting up begins without a jump.
    on->Curve("Image", AnimProperty::ColorA, {{0, 0.35f}, {0.25f, 1}});
    on->Curve("Image", AnimProperty::LocalScale, {{0, 1}, {0.2f, 1.25f}, {0.45f, 1}});
    // Has no clip, so the faded colour set by the builder stays until the trigger fires. No
    // transition leaves On, so a lit day stays lit.
    c->AddState("Off");
    c->AddState("On", on);
    c->AddAnyStateTransition("On").If("EnableImage");
    return c;
  }();
  return c;
}

// Lays out the gift panel, inactive at first. DailyRewards is handed only the money text here; the
// days can be told apart by their names, Day1 to Day6.
GameObject* DailyRewardPanel(GameObject* popups) {
  GameObject* panel = UiObject("DailyReward", popups, {0, 0}, {1920, 1080}, false);
  // Comes before the holder so the veil is drawn behind the content. It stays a direct child of
  // the panel because the clips address it by the path "Shade".
  Shade(panel);
  GameObject* holder = UiObject("AnimationHolder", panel, {0, 0}, {1920, 1080});
  GameObject* body = UiObject("Body", holder, {0, 0}, {1920, 1080});
  panel->AddComponent<Animator>()->runtimeAnimatorController = GiftPanelController();
  auto* gift = panel->AddComponent<DailyRewards>();
  Picture("Card", body, {0, 0}, {1500, 820}, "panel_wide");
  decor::TurningRays(body, {0, 360}, 380);
  Picture("Gift", body, {0, 360}, {220, 220}, "gift");
  decor::TwinkleStars(body, {{-170, 420}, {160, 300}, {190, 440}}, 60);
  for (int i = 1; i <= 6; ++i) {
    // Centres six cards on the panel: day 1 is at x = -562.5 and day 6 at 562.5. A step of 225
    // with cards 210 wide leaves gaps of 15, and the row ends at 667.5, inside the card's edge at
    // 750.
    GameObject* day = UiObject("Day" + std::to_string(i), body, {(i - 3.5f) * 225.0f, 70}, {210, 264});
    UiImage(day, std::string(kArt) + "day_card.svg");
    day->AddComponent<Animator>()->runtimeAnimatorController = DayController();
    Picture("Today", day, {0, 0}, {222, 280}, "day_today", false);
    Label("DayNumber", day, {0, 90}, {160, 56}, std::to_string(i), 44, kSoft);
    GameObject* coins = Picture("Image", day, {0, -5}, {150, 150}, "coins_" + std::to_string(i));
    coins->GetComponent<Image>()->color = Color(1, 1, 1, 0.35f);
    Label("NumberText", day, {0, -95}, {180, 56}, "", 42, kInk);
    Picture("Tick", day, {70, 100}, {80, 80}, "tick", false);
  }
  GameObject* coinsHolder = UiObject("CoinsHolder", body, {-250, -250}, {440, 150});
  GameObject* coinsAnim = UiObject("AnimationHolder", coinsHolder, {0, 0}, {440, 150});
  Picture("Coin", coinsAnim, {-150, 0}, {130, 130}, "coin");
  Text* money = Label("Text", coinsAnim, {60, 0}, {280, 110}, "0", 72, kInk);
  money->alignment = TextAnchor::MiddleLeft;
  gift->moneyText = money;
  Ref<DailyRewards> g = gift;
  GameObject* collect = PushButton("Collect", body, {300, -250}, {420, 170}, "btn_collect", [g] {
    if (g) g->Collect();
  }, false);
  Picture("Coin", collect, {-110, 4}, {110, 110}, "coin");
  Picture("Tick", collect, {60, 4}, {110, 110}, "tick");
  return panel;
}

// ---- the message popup ----
GameObject* MessagePopUp(GameObject* popups, MenuManager& menus) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("PopUpMessage", popups, &body);
  Picture("Card", body, {0, 0}, {900, 560}, "panel_small");
  GameObject* header = UiObject("HeaderHolder", body, {0, 150}, {800, 90});
  // Header and message both start empty, so whoever shows this popup has to fill them in.
  Label("TextHeader", header, {0, 0}, {800, 90}, "", 54, kSoft);
  GameObject* content = UiObject("ContentHolder", body, {0, 10}, {800, 160});
  GameObject* bg = UiObject("TextBG", content, {0, 0}, {800, 160});
  Label("TextMessage", bg, {0, 0}, {800, 160}, "", 38, kInk, false);
  PushButton("Ok", body, {0, -170}, {160, 160}, "btn_ok", Close(menus, panel), false);
  return panel;
}

// ---- the grown-ups' check ----
GameObject* GatePopUp(GameObject* popups) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("ParentalGate", popups, &body);
  auto* gate = panel->AddComponent<ParentalGate>();
  Picture("Card", body, {0, 0}, {1400, 860}, "panel_wide");
  Picture("GrownUps", body, {-520, 250}, {200, 200}, "grownup");
  Label("Title", body, {40, 310}, {900, 70}, "For grown-ups", 50, kSoft);
  Text* q = Label("Question", body, {40, 210}, {700, 110}, "", 88, kInk);
  gate->question = q;
  Picture("AnswerBox", body, {40, 75}, {360, 150}, "answer_box");
  gate->answerText = Label("Answer", body, {40, 75}, {340, 130}, "_ _", 80, kInk);
  Ref<ParentalGate> g = gate;
  // Keypad order with 0 last. The position comes from k and the digit from this table, so the
  // layout can change without touching what a key sends.
  const int order[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  for (int k = 0; k < 10; ++k) {
    const int digit = order[k];
    // Two rows of five, centred: k = 0 gives (-350, -110), and k = 7 gives column 2 of the second
    // row, (0, -280), which carries the digit 8.
    const Vec2 pos{(k % 5 - 2) * 175.0f, k < 5 ? -110.0f : -280.0f};
    GameObject* key = PushButton("Key" + std::to_string(digit), body, pos, {150, 150}, "key", [g, digit] {
      if (g) g->PressDigit(digit);
    }, false);
    Label("Digit", key, {0, 4}, {130, 120}, std::to_string(digit), 76, kInk);
  }
  PushButton("Close", body, {600, 320}, {150, 150}, "btn_close", Call(gate, &ParentalGate::Cancel), false);
  return panel;
}

}  // namespace

// Opens the file-local builder to other scenes. No MenuManager is needed, since the close button
// goes to ParentalGate::Cancel.
GameObject* BuildParentalGatePopUp(GameObject* popups) { return GatePopUp(popups); }

HomePopUps BuildHomePopUps(GameObject* canvas, MenuManager& menus) {
  HomePopUps p;
  // Has to exist first, as each builder below hangs its panel under it.
  p.root = UiObject("PopUps", canvas, {0, 0}, {1920, 1080});
  // Back to front: a gift or a check always shows above the panel it came from.
  p.privacyNotice = PrivacyNotice(p.root);
  p.settings = Settings(p.root, menus);
  p.rate = RatePopUp(p.root);
  p.rateUs = RateUsPanel(p.root);
  p.privacy = PrivacyPopUp(p.root);
  p.exit = ExitPopUp(p.root);
  p.dailyReward = DailyRewardPanel(p.root);
  p.message = MessagePopUp(p.root, menus);
  p.parents = BuildParentsCorner(p.root, menus);
  p.gate = GatePopUp(p.root);
  return p;
}
