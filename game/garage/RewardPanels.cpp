/*
 * Assembles two reward popups in code: a shuffling game of three gift boxes and a star panel with
 * coin totals. Both builders make an inactive panel, put one controlling component on it
 * (showingBoxCoins or Star_Controller), lay out pictures, texts and buttons below it and store in
 * the component's fields the objects it works with. Button presses reach that component through
 * the callbacks made by Call. Movement is written as keyframe clips whose paths name the child
 * objects, so renaming Body, a box or a burst bit means changing its path too.
 */
#include "game/garage/RewardPanels.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/effects/DecorBuilders.h"
#include "game/garage/Star_Controller.h"
#include "game/garage/showingBoxCoins.h"
#include "game/kit/SceneKit.h"
#include "game/shell/BackKeyButton.h"
#include "game/shell/HomeKit.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr const char* kReward = "ui/reward/";
constexpr const char* kHome = "ui/home/";

// The folder must end in a slash, since none is added here: kReward with "box_closed" gives
// ui/reward/box_closed.svg.
std::string Art(const char* folder, const std::string& name) { return std::string(folder) + name + ".svg"; }

// Binds a method to its component as a parameterless callback. The reference is tested at the
// moment of the press, so an empty one makes the press do nothing.
template <class T>
std::function<void()> Call(T* target, void (T::*fn)()) {
  Ref<T> ref = target;
  return [ref, fn] {
    if (ref) (ref.get()->*fn)();
  };
}

// ---- the gift boxes ----

constexpr float kSlotX[3] = {-450, 0, 450};
constexpr float kBoxY = -20;
constexpr float kBoxSize = 300;
constexpr float kSwapSeconds = 0.38f;
// The box going over rises by the full hop, to y = -20 + 130 = 110; the one going under dips by 60
// percent of it, to -20 - 78 = -98.
constexpr float kHop = 130;

// One shuffle: a row of swaps of two places. Boxes passing each other hop over and under,
// so a child can follow box 1 with a finger.
std::shared_ptr<AnimationClip> ShuffleClip(const std::string& name, const std::vector<std::pair<int, int>>& swaps) {
  auto clip = std::make_shared<AnimationClip>(name, kSwapSeconds * swaps.size());
  // Which place each box occupies at the moment, indexed by box. The swaps name places, not boxes,
  // so this is what turns a swap into box movements.
  int slotOf[3] = {0, 1, 2};
  std::vector<Keyframe> xs[3], ys[3];
  // Every box gets a key at time 0, so one that sits out the first swaps still has a defined
  // starting place.
  for (int b = 0; b < 3; ++b) {
    xs[b].push_back({0, kSlotX[b]});
    ys[b].push_back({0, kBoxY});
  }
  for (size_t k = 0; k < swaps.size(); ++k) {
    const float t0 = kSwapSeconds * k, t1 = t0 + kSwapSeconds;
    // The lower-numbered box of the pair goes over and the other under, whichever way they travel.
    bool over = true;
    for (int b = 0; b < 3; ++b) {
      const int s = slotOf[b];
      // A box outside the swap gets no keys for it and stands still until its next move.
      if (s != swaps[k].first && s != swaps[k].second) continue;
      const int to = s == swaps[k].first ? swaps[k].second : swaps[k].first;
      // Pins the box to its present place as the swap begins. Without this key a box that had
      // waited would drift slowly from its last key towards the new place instead of resting and
      // then moving.
      xs[b].push_back({t0, kSlotX[s]});
      ys[b].push_back({t0, kBoxY});
      ys[b].push_back({(t0 + t1) / 2, kBoxY + (over ? kHop : -kHop * 0.6f)});
      xs[b].push_back({t1, kSlotX[to]});
      ys[b].push_back({t1, kBoxY});
      // Changing this inside the loop is fine because each box reads only its own entry. In
      // "boxplay" box 1 goes through places 0, 1, 2, 0, 1, 2 and sits out the last swap, ending at
      // x = 450.
      slotOf[b] = to;
      over = false;
    }
  }
  for (int b = 0; b < 3; ++b) {
    // The path starts from the panel, which carries the Animator; the boxes are named from 1 while
    // the index starts at 0.
    const std::string path = "Body/box" + std::to_string(b + 1);
    clip->Curve(path, AnimProperty::LocalPositionX, xs[b]);
    clip->Curve(path, AnimProperty::LocalPositionY, ys[b]);
  }
  return clip;
}

std::shared_ptr<AnimatorController> ShuffleController() {
  static const std::shared_ptr<AnimatorController> c = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    // Box 1 ends in the right, the middle and the left place.
    c->AddState("boxplay", ShuffleClip("boxplay", {{0, 1}, {1, 2}, {0, 2}, {0, 1}, {1, 2}, {0, 1}}));
    c->AddState("boxplay2", ShuffleClip("boxplay2", {{0, 2}, {1, 2}, {0, 1}, {0, 2}, {1, 2}, {0, 2}}));
    c->AddState("boxplay3", ShuffleClip("boxplay3", {{1, 2}, {0, 1}, {0, 2}, {1, 2}, {0, 1}, {0, 1}}));
    return c;
  }();
  return c;
}

// Waiting boxes breathe, so they ask to be touched.
std::shared_ptr<AnimatorController> BoxController() {
  static const std::shared_ptr<AnimatorController> c = [] {
    auto c = std::make_shared<AnimatorController>();
    auto idle = std::make_shared<AnimationClip>("Breathe", 1.2f, true);
    // The empty path animates the box that carries the Animator. Only scale is touched, so
    // breathing does not compete with the shuffle, which writes position. The last key equals the
    // first, so the repeat has no jump.
    idle->Curve("", AnimProperty::LocalScaleX, {{0, 1}, {0.6f, 1.05f}, {1.2f, 1}});
    idle->Curve("", AnimProperty::LocalScaleY, {{0, 1}, {0.6f, 0.96f}, {1.2f, 1}});
    c->AddState("Breathe", idle);
    return c;
  }();
  return c;
}

// A burst drawn on the canvas itself (world particles would sit behind a screen canvas):
// `count` pictures fly out from the centre, spin a little and fade. It plays from the
// start every time its object is switched on or its "Burst" state is played.
GameObject* UiBurst(const std::string& name, GameObject* parent, const std::string& art, int count, float reach,
                    float size, float seconds) {
  GameObject* g = UiObject(name, parent, {0, 0}, {10, 10}, false);
  // Built anew for each burst, unlike the shared controllers above, because the clip depends on
  // the count, reach, size of time and picture names given here.
  auto c = std::make_shared<AnimatorController>();
  auto clip = std::make_shared<AnimationClip>("Burst", seconds);
  for (int i = 0; i < count; ++i) {
    const std::string bit = "Bit" + std::to_string(i + 1);
    UiPicture(bit, g, {0, 0}, {size, size}, art);
    // The half step centres each bit in its share of the circle: with 12 bits they leave at 15,
    // 45, 75 degrees and so on.
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // Every second bit flies only 70 percent as far, which gives two rings: a reach of 520 makes
    // radii of 520 and 364.
    const float r = reach * (i % 2 ? 0.7f : 1.0f);
    clip->Curve(bit, AnimProperty::LocalPositionX, {{0, 0}, {seconds * 0.6f, std::cos(a) * r}});
    // A little gravity: up and out, then a small drop.
    clip->Curve(bit, AnimProperty::LocalPositionY,
                {{0, 0}, {seconds * 0.6f, std::sin(a) * r + 60}, {seconds, std::sin(a) * r - 20}});
    clip->Curve(bit, AnimProperty::LocalRotationZ, {{0, 0}, {seconds, i % 2 ? 90.0f : -90.0f}});
    clip->Curve(bit, AnimProperty::LocalScale, {{0, 0.3f}, {seconds * 0.3f, 1.1f}, {seconds, 0.8f}});
    // Stays opaque until 70 percent of the time, after the outward flight has ended at 60 percent.
    // For 1.4 seconds the flight ends at 0.84 and the fade starts at 0.98.
    clip->Curve(bit, AnimProperty::ColorA, {{0, 1}, {seconds * 0.7f, 1}, {seconds, 0}});
  }
  c->AddState("Burst", clip);
  g->AddComponent<Animator>()->runtimeAnimatorController = c;
  return g;
}

}  // namespace

// Wires the whole gift panel before returning it, so the fields of showingBoxCoins are filled by
// the time the caller switches the panel on.
GameObject* BuildGiftBoxes(GameObject* canvas, const std::string& name) {
  GameObject* panel = UiObject(name, canvas, {0, 0}, {1920, 1080}, false);
  Shade(panel);
  GameObject* body = UiObject("Body", panel, {0, 0}, {1920, 1080});
  UiPicture("Card", body, {0, 0}, {1500, 860}, Art(kHome, "panel_wide"));
  panel->AddComponent<Animator>()->runtimeAnimatorController = ShuffleController();
  auto* gift = panel->AddComponent<showingBoxCoins>();
  gift->Thispanle = panel;

  gift->closeVBox = MakeSprite(Art(kReward, "box_closed"), {kBoxSize, kBoxSize});
  gift->defalt_sprite = gift->closeVBox;
  gift->box1_open_image = MakeSprite(Art(kReward, "box_open_coins"), {kBoxSize, kBoxSize});
  gift->box2_open_image = MakeSprite(Art(kReward, "box_open_empty"), {kBoxSize, kBoxSize});
  // Boxes 2 and 3 share one empty picture, so replacing the sprite means setting both fields.
  gift->box3_open_image = gift->box2_open_image;
  // Box 1 holds the coins; the shuffle decides where it ends up.
  using Pick = void (showingBoxCoins::*)();
  // In the order of the boxes, not of the places: the action travels with its box, so box 1 calls
  // getCoins wherever the shuffle leaves it.
  const Pick picks[3] = {&showingBoxCoins::getCoins, &showingBoxCoins::EmptyBox, &showingBoxCoins::EmptyBox};
  for (int b = 0; b < 3; ++b) {
    // The starting places are the same constants as the clip's keys at time 0, so the shuffle
    // begins without a jump.
    GameObject* box = PressPicture("box" + std::to_string(b + 1), body, {kSlotX[b], kBoxY}, {kBoxSize, kBoxSize},
                            Art(kReward, "box_closed"), Call(gift, picks[b]));
    box->GetComponent<Button>()->disabledColor = Color::white();  // a box never greys out
    box->AddComponent<Animator>()->runtimeAnimatorController = BoxController();
    gift->boxs.push_back(box);
  }
  // The same three objects as in boxs, in the same order; the two forms must stay in step.
  gift->box1 = gift->boxs[0];
  gift->box2 = gift->boxs[1];
  gift->box3 = gift->boxs[2];

  // The garage money, top left of the card.
  GameObject* money = UiObject("Money", body, {-480, 330}, {420, 130});
  UiPicture("Coin", money, {-140, 0}, {120, 120}, Art(kHome, "coin"));
  Text* moneyText = BoldText("giftPanle_totalCoinsText", money, {70, 0}, {280, 110}, "0", 72);
  moneyText->alignment = TextAnchor::MiddleLeft;
  gift->giftPanle_totalCoinsText = moneyText;
  // The way out is always there.
  PressPicture("Close", body, {660, 340}, {150, 150}, Art(kHome, "btn_close"), Call(gift, &showingBoxCoins::NoThaksl));

  gift->watchVediobtn = PressPicture("watchVediobtn", body, {-130, -320}, {320, 200}, Art(kReward, "btn_video_retry"),
                              Call(gift, &showingBoxCoins::WatchRetryVideo), false);
  GameObject* decline = PressPicture("Nothakhss", body, {250, -320}, {170, 170}, Art(kHome, "btn_close"),
                              Call(gift, &showingBoxCoins::NoThaksl), false);
  // Besides being inactive it has zero scale, so switching it on is not enough to make it visible:
  // its scale has to be raised as well.
  decline->transform()->SetLocalScale({0, 0, 0});
  gift->Nothakhss = decline;

  // The win: coins fountain up, and the double-coins card pops over the boxes.
  gift->Finaleparticle = UiBurst("Finaleparticle", panel, Art(kHome, "coin"), 12, 520, 110, 1.4f);
  GameObject* dbl = UiObject("doubleCoinspanle", panel, {0, -40}, {1920, 1080}, false);
  gift->doubleCoinspanle = dbl;
  UiPicture("Card", dbl, {0, 0}, {900, 600}, Art(kHome, "panel_small"));
  decor::TurningRays(dbl, {-180, 110}, 460);
  UiPicture("Box", dbl, {-180, 110}, {240, 240}, Art(kReward, "box_open_coins"));
  UiPicture("Coin", dbl, {70, 110}, {110, 110}, Art(kHome, "coin"));
  Text* amount = BoldText("CoinsText", dbl, {220, 110}, {220, 110}, "100", 80);
  gift->CoinsText = amount;
  gift->doubleCoinsBtn = PressPicture("doubleCoinsBtn", dbl, {-110, -140}, {320, 200}, Art(kReward, "btn_video_double"),
                               Call(gift, &showingBoxCoins::WatchDoubleVideo));
  gift->nothanksForPanle = PressPicture("nothanksForPanle", dbl, {250, -140}, {160, 160}, Art(kHome, "btn_close"),
                                 Call(gift, &showingBoxCoins::NoThaksl), false);
  // Takes the same way out as the cross, through NoThaksl. It spans x from -95 to 95 and
  // doubleCoinsBtn from -270 to 50, so the two would overlap if both were shown.
  gift->continueBtn = PressPicture("continueBtn", dbl, {0, -140}, {190, 190}, Art(kHome, "btn_ok"),
                            Call(gift, &showingBoxCoins::NoThaksl), false);

  gift->happySound = ClipSource(panel, "voice_yay", 0.6f);
  gift->sad_sound = ClipSource(panel, "pop_hide", 0.6f);
  gift->CoinSound = ClipSource(panel, "coin", 0.6f);
  return panel;
}

// ---- the star panel ----

GameObject* BuildStarPanel(GameObject* canvas) {
  // Stays inactive while it is filled, so Star_Controller has its stars, texts and buttons before
  // the panel opens.
  GameObject* panel = UiObject("StarPanel", canvas, {0, 0}, {1920, 1080}, false);
  Shade(panel);
  GameObject* body = UiObject("Body", panel, {0, 0}, {1920, 1080});
  UiPicture("Card", body, {0, 0}, {1400, 820}, Art(kHome, "panel_wide"));
  auto* sc = panel->AddComponent<Star_Controller>();
  decor::TurningRays(body, {0, 180}, 460);
  decor::TwinkleStars(body, {{-520, 260}, {520, 250}, {-470, 40}, {480, 60}}, 70);
  const Vec2 places[3] = {{-300, 150}, {0, 200}, {300, 150}};
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = UiPicture("Slot" + std::to_string(i + 1), body, places[i], {260, 260}, Art(kReward, "star_slot"));
    // The lit star is an inactive child of its slot, stored from left to right. At 280 against 260
    // it covers the empty slot once switched on, and it moves with the slot.
    sc->Star[i] = UiPicture("Star", slot, {0, 0}, {280, 280}, Art(kReward, "star_on"), false);
  }
  sc->StarParticle = UiBurst("StarParticle", panel, "wash/sparkle.svg", 8, 230, 80, 0.8f);

  GameObject* collected = UiObject("Collected", body, {-200, -70}, {360, 120});
  UiPicture("Star", collected, {-110, 0}, {110, 110}, Art(kHome, "star_lit"));
  Text* c = BoldText("CointText", collected, {60, 0}, {220, 110}, "0", 76);
  c->alignment = TextAnchor::MiddleLeft;
  sc->CointText = c;
  GameObject* total = UiObject("Total", body, {200, -70}, {360, 120});
  UiPicture("Coin", total, {-110, 0}, {110, 110}, Art(kHome, "coin"));
  Text* t = BoldText("Total_Coins", total, {60, 0}, {220, 110}, "0", 76);
  t->alignment = TextAnchor::MiddleLeft;
  sc->Total_Coins = t;

  sc->retray = PressPicture("retray", body, {-430, -280}, {190, 190}, Art(kReward, "btn_again"), Call(sc, &Star_Controller::Retry));
  sc->doubleCoinBtn = PressPicture("doubleCoinBtn", body, {0, -280}, {320, 200}, Art(kReward, "btn_video_double"),
                            Call(sc, &Star_Controller::WatchDoubleVideo));
  sc->next = PressPicture("next", body, {430, -280}, {190, 190}, Art(kHome, "btn_play"), Call(sc, &Star_Controller::Next));
  // Back is "again": the carousel, where the home button leads as well.
  BackKeyButton::Mark(sc->retray.get());
  return panel;
}
