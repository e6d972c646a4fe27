#include "game/wash/WashHud.h"

#include "game/ads/AdsCaller_Ume.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "game/effects/ParticlePresets.h"
#include "engine/ui/Button.h"
#include "game/kit/SceneKit.h"
#include "game/shell/BackKeyButton.h"
#include "game/wash/BannerClearance.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/wash/Gameplay.h"
#include "game/wash/StarBar.h"
#include "game/wash/ToolButtonsRow.h"

using namespace engine;
using namespace scenekit;

namespace {

// Written as fractions: a hair off the game ink, kept so the counter draws as it always has.
constexpr Color kCounterInk = Color(0.169f, 0.129f, 0.251f, 1);

std::shared_ptr<AnimatorController> BobController() {
  static std::shared_ptr<AnimatorController> c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "GuideBob";
    auto bob = std::make_shared<AnimationClip>("Bob", 0.8f, true);
    bob->Curve("Arrow", AnimProperty::LocalPositionY, {{0, 0}, {0.4f, -22}, {0.8f, 0}})
        .Curve("Arrow", AnimProperty::LocalScale, {{0, 1}, {0.4f, 0.9f}, {0.8f, 1}});
    ctl->AddState("Bob", bob);
    return ctl;
  }();
  return c;
}

// A bouncing arrow above a tool button: the guide that says "this one next".
GameObject* Guide(const std::string& name, GameObject* button) {
  GameObject* g = UiObject(name, button, {0, 150}, {120, 140}, false);
  GameObject* arrow = UiObject("Arrow", g, {0, 0}, {120, 140});
  UiImage(arrow, "wash/ui_tool_arrow.svg");
  g->AddComponent<Animator>()->runtimeAnimatorController = BobController();
  return g;
}

GameObject* RoundButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const char* art,
                        std::function<void()> click) {
  return TapPicture(name, parent, at, size, std::string("wash/") + art, std::move(click));
}

}  // namespace

GameObject* BuildToolButton(const wash::ToolInfo& t, GameObject* row, Ref<Gameplay> gp) {
  GameObject* b = UiObject(t.button, row, {0, 0}, {180, 180});
  GameObject* glow = UiObject("Glow", b, {0, 0}, {250, 250}, false);
  UiImage(glow, "wash/ui_tool_glow.svg");
  // A steady warm ring while the tool is in hand.
  GameObject* selected = UiObject("Selected", b, {0, 0}, {230, 230}, false);
  UiImage(selected, "wash/ui_tool_glow.svg", Color::Hex(0xffe066));
  auto* img = b->AddComponent<Image>();
  img->sprite = MakeSprite(std::string("wash/ui_tool_") + t.id + ".svg", {180, 180});
  b->AddComponent<ButtonSelectTool>();
  auto select = t.select;
  OnClick(b, [gp, select] {
    if (gp) (gp.get()->*select)();
  });
  b->AddComponent<Animator>()->runtimeAnimatorController = ButtonSelectTool::BuildController();
  // On a light pill: the tray's stripes behind would swallow the small stars.
  GameObject* stars = UiObject("HolderStars", b, {0, -100}, {186, 40});
  UiImage(stars, "wash/ui_tool_counter.svg")->raycastTarget = false;
  for (int k = 1; k <= 5; ++k) {
    GameObject* star = UiObject("Star" + std::to_string(k), stars, {(k - 3) * 31.f, 0}, {30, 30});
    UiImage(star, "wash/ui_tool_star_off.svg");
    auto* starAnim = star->AddComponent<Animator>();
    starAnim->runtimeAnimatorController = ButtonSelectTool::BuildStarController();
    // Stars already earned stay when the tool row is hidden and shown again.
    starAnim->keepStateOnDisable = true;
    UiImage(UiObject("On", star, {0, 0}, {30, 30}), "wash/ui_tool_star_on.svg");
  }
  return b;
}

WashHud BuildWashHud(Gameplay& gp) {
  WashHud out;
  Ref<Gameplay> gpRef = &gp;
  GameObject* hud = HudCanvas("Canvas", 0);

  // ---- the tool rows: the shelf under the buttons is white in the salon, warm in the garage ----
  GameObject* pipe = UiObject("ToolsBtnHolderPipe", hud, {0, -410}, {1300, 210});
  gp.image_to_hide = UiImage(pipe, "wash/ui_tool_rail.svg");
  gp.image_to_show = WashPic(pipe, "GarageRail", "ui_tool_rail.svg", {0, 0}, {1300, 210}, true);
  gp.image_to_show->color = Color::Hex(0xffd089);
  gp.image_to_show->SetEnabled(false);
  GameObject* row1 = UiObject("ToolsButtonsHolder1", hud, {0, -400}, {1300, 200});
  row1->AddComponent<ToolButtonsRow>();
  GameObject* row2 = UiObject("ToolsButtonsHolder2", hud, {0, -400}, {1300, 200});
  row2->AddComponent<ToolButtonsRow>();
  gp.ToolsButtonsHolder1 = row1;
  gp.ToolsButtonsHolder2 = row2;
  gp.ToolsBtnHolderPipe = pipe;
  // An advertisement strip at the foot of the screen must cover no tool button.
  auto* clearance = hud->AddComponent<BannerClearance>();
  for (GameObject* g : {pipe, row1, row2}) clearance->Add(g);

  for (const wash::ToolInfo& t : wash::Tools()) {
    GameObject* b = BuildToolButton(t, row1, gpRef);
    out.buttons.push_back(b);
    if (t.guide) gp.*t.guide = Guide(t.guideName, b);
  }
  // Shown while the hose is the tool to use: a drop on the hose button.
  GameObject* hoseButton = out.buttons[static_cast<size_t>(wash::Tool::WaterHose) - 1];
  GameObject* nozal = UiObject("Nozal", hoseButton, {62, 62}, {70, 70}, false);
  UiImage(nozal, "wash/ui_tool_03.svg");
  gp.Nozal = nozal;
  // The guides' hands: the arrows bob by themselves, so these only keep the fields set.
  gp.hand = GameObject::Create("GuideHand", hud);
  gp.wheelhand = GameObject::Create("GuideWheelHand", hud);

  // ---- the star bars, one per tool and a second for the fuel pump ----
  GameObject* bars = UiObject("BarHolder", hud, {0, 430}, {560, 150});
  gp.BarHolder = bars;
  for (const wash::ToolInfo& t : wash::Tools()) gp.BarRef(t.tool) = StarBar::Build(t.barName, bars, t.id);
  gp.GasPumpBarHolder = StarBar::Build("GasPumpBar", bars, wash::Id(wash::Tool::FuelPump));

  // ---- buttons and the coins ----
  gp.ButtonNext = RoundButton("btnNext", hud, {800, -300}, {200, 200}, "ui_tool_next.svg", [gpRef] {
    if (gpRef) gpRef->Next_too_funtion();
  });
  // The back key does what the home button does.
  BackKeyButton::Mark(RoundButton("btnHome", hud, {-850, 440}, {150, 150}, "ui_tool_home.svg", [gpRef] {
    if (gpRef) gpRef->btnHomeClicked();
  }));
  RoundButton("btnRestart", hud, {-850, 275}, {140, 140}, "ui_tool_restart.svg", [gpRef] {
    if (gpRef) gpRef->RESET_ALL();
  });
  GameObject* counter = UiObject("GarageCoins", hud, {760, 450}, {320, 110});
  UiImage(counter, "wash/ui_tool_counter.svg");
  WashPic(counter, "Coin", "ui_tool_coin.svg", {-105, 0}, {90, 90});
  gp.total_coins = UiText(UiObject("Text", counter, {35, 0}, {200, 90}), "0", 56, kCounterInk);

  // ---- the test drive's pedal and speed meter ----
  GameObject* pedal = UiObject("btnGasPedal", hud, {800, -330}, {200, 236});
  UiImage(pedal, "wash/ui_tool_pedal.svg")->raycastTarget = true;
  out.pedal = pedal->AddComponent<ToolkitButton>();
  gp.btnGasPedal = pedal;
  GameObject* meter = UiObject("SpeedMeter", hud, {-760, -380}, {320, 200});
  UiImage(meter, "wash/ui_tool_speedmeter.svg");
  GameObject* needle = UiObject("IndicatorArrow", meter, {0, -80}, {40, 140});
  needle->transform()->SetPivot({0.5f, 20.0f / 140.0f});
  UiImage(needle, "wash/ui_tool_needle.svg");
  gp.SpeedMeter = meter;
  out.needle = needle;

  // ---- celebrations, and the advertisement triggers ----
  gp.psDisableTool = Burst("psDisableTool", {0, 0, 0}, &ParticlePresets::Stars, true);
  gp.psDisableTool->main.playOnAwake = false;
  gp.task_reward_particle = Burst("task_reward_particle", {0, 0.8f, 0}, &ParticlePresets::Stars, true);
  gp.task_reward_particle->main.playOnAwake = false;
  gp.levelCompleteParticle = Burst("levelCompleteParticle", {0, 3, 0}, &ParticlePresets::Confetti, false)->gameObject();
  gp.levelCompeted_particle = Burst("levelCompeted_particle", {0, 3, 0}, &ParticlePresets::Confetti, false)->gameObject();
  // Switching one of these on asks for an interstitial at its placement.
  gp.SelectionAd = GameObject::Create("SelectionAd", nullptr, false);
  gp.SelectionAd->AddComponent<AdsCaller_Ume>()->AdsType = Adspref::Selection;
  gp.vedioAd = GameObject::Create("vedioAd", nullptr, false);
  gp.vedioAd->AddComponent<AdsCaller_Ume>()->AdsType = Adspref::GameEnd;
  return out;
}
