// The wash salon ("Gameplay"): the salon with its fans and lift, the vehicle of the visit,
// the tools, the tool buttons with their star bars, the helping hand, the curtain and the
// controls. The vehicle itself comes from its template (VehicleTemplates.h); MoveVehicle
// puts it on the lift and Gameplay runs the visit.
//
// Layout: world units with the camera's half-height of 5.4. The salon, the vehicle and
// the foreground are world canvases at 0.01 units per pixel, so their children are laid
// out in the pixels of the 1920x1080 reference frame with the origin at the centre. The
// floor line is at y = -210 px; the vehicle holder stands at (0, -180).
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ToolkitButton.h"
#include "game/effects/ParticlePresets.h"
#include "game/scenes/Curtain.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Spinner.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/ScrollBackground.h"
#include "game/wash/ToolButtonsRow.h"
#include "game/wash/Tutorial.h"
#include "game/wash/VehicleTemplates.h"
#include "game/wash/tools/Sponge.h"
#include "game/wash/tools/WashToolBuilders.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr float kHolderY = -180;  // px: where the vehicle stands on the lift
constexpr Color kInk = Color(0.169f, 0.129f, 0.251f, 1);

// ---------------------------------------------------------------- small builders

GameObject* WorldCanvas(const std::string& name, const std::string& layer, int order) {
  GameObject* g = GameObject::Create(name);
  auto* cv = g->AddComponent<Canvas>();
  cv->renderMode = RenderMode::WorldSpace;
  cv->sortingLayerName = layer;
  cv->sortingOrder = order;
  g->transform()->SetSizeDelta({1920, 1080});
  g->transform()->SetLocalScale({0.01f, 0.01f, 1});
  return g;
}

// A screen canvas that sorts among the world on the "UI" layer, so the helping hand (a
// world sprite above it) can point at its buttons.
GameObject* HudCanvas(const std::string& name, int order) {
  GameObject* g = ScreenCanvas(name, order);
  auto* cv = g->GetComponent<Canvas>();
  cv->renderMode = RenderMode::ScreenSpaceCamera;
  cv->sortingLayerName = "UI";
  return g;
}

Image* Pic(GameObject* parent, const std::string& name, const std::string& path, Vec2 pos, Vec2 size,
           bool active = true) {
  GameObject* g = UiObject(name, parent, pos, size, active);
  return UiImage(g, "wash/" + path);
}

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

std::shared_ptr<AnimatorController> ExitDoorController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddTrigger("tOpen");
  auto shut = std::make_shared<AnimationClip>("Shut", 0.1f, true);
  shut->Curve("", AnimProperty::LocalPositionY, {{0, 0}});
  auto open = std::make_shared<AnimationClip>("Open", 1.0f, false);
  open->Curve("", AnimProperty::LocalPositionY, {{0, 0}, {1.0f, 560}});
  ctl->AddState("Shut", shut);
  ctl->AddState("Open", open);
  ctl->AddTransition("Shut", "Open").If("tOpen");
  return ctl;
}

// The rotating brush's sweep: it rolls in from the left, crosses the vehicle while the
// run counts its stars, and rolls out on the right; the roller wobbles as it spins.
std::shared_ptr<AnimatorController> BrushController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddBool("bClean");
  auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, true);
  idle->Curve("", AnimProperty::LocalPositionX, {{0, -9}});
  auto clean = std::make_shared<AnimationClip>("Clean", 14.0f, false);
  clean->Curve("", AnimProperty::LocalPositionX, {{0, -9}, {3.0f, -6.5f}, {4.0f, -6}, {13.0f, 6.5f}, {14.0f, 9}});
  std::vector<Keyframe> wobble;
  for (int i = 0; i <= 70; ++i) wobble.push_back({i * 0.2f, i % 2 ? 0.9f : 1.0f});
  clean->Curve("rod2/part1Holder/Roller", AnimProperty::LocalScaleX, wobble);
  ctl->AddState("Idle", idle);
  ctl->AddState("Clean", clean);
  ctl->AddTransition("Idle", "Clean").If("bClean");
  ctl->AddTransition("Clean", "Idle").IfNot("bClean");
  return ctl;
}

SpriteRenderer* WorldSprite(GameObject* g, const std::string& path, Vec2 px, const std::string& layer, int order,
                            Vec2 pivot = {0.5f, 0.5f}) {
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, px, pivot);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

// ---------------------------------------------------------------- salon

struct Salon {
  Image *bg = nullptr, *platform = nullptr, *fg = nullptr, *fg1 = nullptr;
  Image *garageImg = nullptr, *garageImg1 = nullptr, *garageImgTumsk = nullptr;
  Image *garageBG = nullptr, *garageTop = nullptr, *garageTopTumsk = nullptr, *garageBarMask = nullptr,
        *garageDoor = nullptr;
};

void BuildSalon(Salon& s) {
  GameObject* back = WorldCanvas("SalonCanvas", "Background", 0);
  s.bg = Pic(back, "SalonBG", "salon_bg.svg", {0, 0}, {1920, 1080});
  Pic(back, "BGSalon (1)", "salon_side.svg", {-360, 330}, {260, 338});
  Pic(back, "BGSalon (2)", "salon_side.svg", {360, 330}, {260, 338})->transform()->SetLocalScale({-1, 1, 1});

  // The entry door stands open until the vehicle is in, then shuts.
  s.garageImg = Pic(back, "GarageEntryOpen", "garage_door_open.svg", {-700, 30}, {380, 480});
  s.garageImg1 = Pic(back, "GarageEntryRamp", "ui_tool_arrow.svg", {-700, -120}, {90, 105});
  s.garageImg1->transform()->SetLocalEulerAngles({0, 0, 90});
  s.garageImgTumsk = Pic(back, "GarageEntryShut", "garage_door_closed.svg", {-700, 30}, {380, 480});
  s.garageImgTumsk->SetEnabled(false);

  // The exit: a frame with a shutter that rolls up for the test drive.
  Pic(back, "GarageExitFrame", "garage_exit_frame.svg", {700, 30}, {380, 480});
  GameObject* opening = UiObject("GarageExitOpening", back, {700, 5}, {270, 430});
  opening->AddComponent<RectMask2D>();
  GameObject* shutter = UiObject("GarageDoorExit", opening, {0, 0}, {270, 430});
  UiImage(shutter, "wash/garage_exit_shutter.svg");
  shutter->AddComponent<Animator>()->runtimeAnimatorController = ExitDoorController();

  // Bubble buddies on the wall; they stay behind when the vehicle leaves.
  GameObject* buddies = UiObject("DodedCharacter", back, {0, 0}, {1920, 1080});
  const Vec2 spots[5] = {{-520, 420}, {-250, 470}, {250, 470}, {520, 420}, {0, 300}};
  for (int i = 0; i < 5; ++i) Pic(buddies, "Buddy" + std::to_string(i + 1), "foam_bubble.svg", spots[i], {96, 84});

  // The garage of the second stage, off until the vehicle is lowered.
  s.garageBG = Pic(back, "GarageBack", "garage_bg.svg", {0, 0}, {1920, 1080});
  s.garageBG->SetEnabled(false);
  for (const char* n : {"BGGarage (1)", "BGGarage (2)"}) {
    Image* side = Pic(back, n, "salon_side.svg", {n[10] == '1' ? -700.f : 700.f, 300}, {260, 338});
    side->transform()->SetLocalScale({0, 0, 1});
  }
  s.garageTop = Pic(back, "GarageTop", "garage_top.svg", {0, 410}, {1920, 260});
  s.garageTop->SetEnabled(false);
  s.garageTopTumsk = Pic(back, "GarageTopShade", "garage_top.svg", {0, 430}, {1920, 220}, true);
  s.garageTopTumsk->color = Color(1, 1, 1, 0.5f);
  s.garageTopTumsk->SetEnabled(false);
  for (const char* n : {"BGGarageTop (1)", "BGGarageTop (2)"})
    Pic(back, n, "fan_ceiling.svg", {n[13] == '1' ? -500.f : 500.f, 360}, {260, 60})->transform()->SetLocalScale({0, 0, 1});
  s.garageDoor = Pic(back, "GarageDoor", "garage_door_closed.svg", {-700, 30}, {380, 480});
  s.garageDoor->SetEnabled(false);

  // Fans: a ceiling fan turning about y, two wall fans about x and z.
  struct FanSpec { const char* name; const char* art; Vec2 px; Vec3 at; Spinner::Axis axis; };
  const FanSpec fans[] = {{"FAN", "wash/fan_ceiling.svg", {390, 90}, {0, 3.05f, 0}, Spinner::Axis::Y},
                          {"pFAN", "wash/fan.svg", {130, 130}, {6.6f, 3.35f, 0}, Spinner::Axis::X},
                          {"FANn", "wash/fan.svg", {130, 130}, {-6.6f, 3.35f, 0}, Spinner::Axis::Z}};
  for (const FanSpec& f : fans) {
    if (f.axis != Spinner::Axis::Y) {
      GameObject* cage = GameObject::Create(std::string(f.name) + "Cage");
      cage->transform()->SetPosition(f.at);
      WorldSprite(cage, "wash/fan_cage.svg", {150, 150}, "Background", 4);
    }
    GameObject* fan = GameObject::Create(f.name);
    fan->transform()->SetPosition(f.at);
    WorldSprite(fan, f.art, f.px, "Background", 5);
    auto* spin = fan->AddComponent<Spinner>();
    spin->axis = f.axis;
    spin->multiple = 400;
  }
}

// ---------------------------------------------------------------- vehicle, lift, foreground

struct Stage {
  GameObject *platform = nullptr, *lift = nullptr, *holder = nullptr, *placeholder = nullptr;
};

void BuildStage(Stage& st, Salon& s) {
  GameObject* cars = WorldCanvas("CarCanvas", "Vehicle", 0);
  st.platform = UiObject("NextLevelPlatform", cars, {0, kHolderY}, {1000, 140});
  UiImage(UiObject("bar", st.platform, {0, -120}, {900, 60}), "wash/lift_bar.svg");
  st.lift = UiObject("Lift", st.platform, {1, -250}, {980, 300});
  st.lift->transform()->SetPivot({0.5f, 1.0f});
  UiImage(st.lift, "wash/lift.svg");

  st.holder = UiObject("VehicleHolder", cars, {0, kHolderY}, {1200, 600});
  st.placeholder = UiObject("CAR", st.holder, {0, 0}, {1200, 600});
  GameObject* smoke = UiObject("psExhaustSmoke", st.holder, {-440, 20}, {10, 10});
  auto* ps = smoke->AddComponent<ParticleSystem>();
  ParticlePresets::Smoke(*ps);
  ps->main.startSize = MinMax(ps->main.startSize.min * 100, ps->main.startSize.max * 100);
  ps->main.startSpeed = MinMax(ps->main.startSpeed.min * 100, ps->main.startSpeed.max * 100);
  ps->shape.rotation = 90;
  ps->emission.enabled = false;
  ps->sortingLayerName = "Effects";

  GameObject* front = WorldCanvas("SalonFGCanvas", "Vehicle", 5);
  // The floor in front of the lift pit: the lift and a rising vehicle disappear behind it.
  s.platform = Pic(front, "SalonFloorFront", "salon_floor.svg", {0, -395}, {1500, 310});
  Pic(front, "FGSalon (1)", "salon_fg.svg", {-880, 0}, {220, 1080});
  Pic(front, "FGSalon (2)", "salon_fg.svg", {880, 0}, {220, 1080})->transform()->SetLocalScale({-1, 1, 1});
  // Bunting that drops in once the vehicle has arrived.
  s.fg = Pic(front, "SalonGarlandLeft", "salon_garland.svg", {-480, 470}, {900, 150});
  s.fg1 = Pic(front, "SalonGarlandRight", "salon_garland.svg", {480, 470}, {900, 150});
  s.fg1->transform()->SetLocalScale({-1, 1, 1});
  s.fg->SetEnabled(false);
  s.fg1->SetEnabled(false);
  s.garageBarMask = Pic(front, "GarageBarMask", "garage_bar_mask.svg", {0, -260}, {1200, 120});
  s.garageBarMask->SetEnabled(false);
}

ScrollBackground* BuildRoad() {
  GameObject* road = GameObject::Create("TestDriveBG", nullptr, false);
  auto* scroll = road->AddComponent<ScrollBackground>();
  const float w = 19.2f;
  for (int i = 0; i < 4; ++i) {
    GameObject* part = GameObject::Create("Road" + std::to_string(i + 1), road);
    part->transform()->SetPosition({(i - 2) * w, 0, 0});
    WorldSprite(part, "wash/road_bg.svg", {1924, 1080}, "Background", 20);
    scroll->BG.push_back(part);
  }
  scroll->spritesTestDriveBG = {"wash/road_bg.svg", "wash/road_bg.svg", "wash/road_bg.svg"};
  scroll->spriteSize = {1924, 1080};
  scroll->speed = 6;
  return scroll;
}

// ---------------------------------------------------------------- tools

struct Tools {
  GameObject* rotatingBrush = nullptr;
};

GameObject* BuildRotatingBrush() {
  GameObject* brush = GameObject::Create("RotatingBrush2", nullptr, false);
  brush->transform()->SetPosition({0, 0, 0});
  GameObject* rod1 = GameObject::Create("rod1", brush);
  rod1->transform()->SetLocalPosition({-9, 0, 0});
  GameObject* rail = GameObject::Create("Rail", rod1);
  rail->transform()->SetLocalPosition({0, 3.55f, 0});
  WorldSprite(rail, "wash/rotating_brush_rod.svg", {500, 60}, "Tools", 1);
  GameObject* rod2 = GameObject::Create("rod2", rod1);
  rod2->transform()->SetLocalPosition({0, 2.7f, 0});
  WorldSprite(rod2, "wash/rotating_brush_hanger.svg", {90, 225}, "Tools", 2);
  GameObject* holder = GameObject::Create("part1Holder", rod2);
  holder->transform()->SetLocalPosition({0, -2.6f, 0});
  GameObject* roller = GameObject::Create("Roller", holder);
  WorldSprite(roller, "wash/rotating_brush_bristles.svg", {290, 520}, "Tools", 3);
  GameObject* point = GameObject::Create("CleaningPosition", holder);
  point->transform()->SetLocalPosition({0, 0, 0});
  auto* foam = GameObject::Create("Foam", holder)->AddComponent<ParticleSystem>();
  ParticlePresets::Bubbles(*foam);
  foam->sortingLayerName = "Effects";
  // rod1 is the brush's first child: the controller takes child 0's animator.
  rod1->AddComponent<Animator>()->runtimeAnimatorController = BrushController();
  return brush;
}

// The tools at the paths the controller looks up ("Tools/Sponge", "Tools2/WaterHose/Nozzle"
// ...), each built by its own builder and put away until its button is pressed.
void BuildTools(Tools& t) {
  GameObject* tools = GameObject::Create("Tools");
  BuildLeafBlowerTool(tools);
  BuildShearsTool(tools);
  BuildWheelBrushTool(tools);
  BuildSpongeTool(tools);
  BuildPolisherTool(tools);
  BuildCleaningClothTool(tools);
  BuildTirePumpTool(tools);
  BuildGasPumpTool(nullptr, {6.6f, -0.6f, 0});

  GameObject* tools2 = GameObject::Create("Tools2");
  BuildWaterHoseTool(tools2);
  // No plan offers the water gun: its compressor waits switched off until it is taken up.
  if (GameObject* gun = BuildWaterGunTool(tools2, {8.2f, -3.6f, 0}))
    if (GameObject* compressor = gun->parent()) compressor->SetActive(false);

  t.rotatingBrush = BuildRotatingBrush();

  // Where the helping hand starts each demonstration: where a selected tool appears.
  for (const char* state : {"clean_leaves", "cut_branches", "clean_dirt", "clean_stains", "wheel_brush", "bubbles",
                            "wax_car", "polisher", "inflate_tires", "fuel"}) {
    GameObject* mark = GameObject::Create(std::string("TutPosStart_") + state);
    mark->transform()->SetPosition({0.4f, -0.2f, 0});
  }
}

// ---------------------------------------------------------------- HUD

struct ToolSpec {
  const char* id;
  const char* button;
  void (Gameplay::*select)();
  const char* guide;  // "" when the tool has no guide
};

const ToolSpec kTools[11] = {
    {"01", "btnCleanLeaves", &Gameplay::CleanLeaves, "leves_tool"},
    {"02", "btnCutBranches", &Gameplay::CutBranches, "branches_tool"},
    {"03", "btnCleanDirt", &Gameplay::CleanDirt, "dirt_tool"},
    {"04", "btnCleanStains", &Gameplay::CleanStains, "starins_tool"},
    {"05", "btnWheelBrush", &Gameplay::WheelBrush, "wheelDist_remover"},
    {"06", "btnBubbles", &Gameplay::Bubbles, "sope"},
    {"07", "btnRotatingBrush", &Gameplay::ClearBubbles, "RotationBubble_removes_tool"},
    {"08", "btnWaxCar", &Gameplay::WaxCar, "wex_tool"},
    {"09", "btnPolishCar", &Gameplay::PolishCar, "polish_tool"},
    {"10", "btnInflateTires", &Gameplay::InflateTyres, "pomp_tool"},
    {"11", "btnFuel", &Gameplay::Fuel, ""},
};

void OnClick(GameObject* g, std::function<void()> f) {
  auto* b = g->GetComponent<Button>();
  if (!b) b = g->AddComponent<Button>();
  b->onClick.AddListener(std::move(f));
}

GameObject* ToolButton(const ToolSpec& t, GameObject* row, Ref<Gameplay> gp) {
  GameObject* b = UiObject(t.button, row, {0, 0}, {180, 180});
  GameObject* glow = UiObject("Glow", b, {0, 0}, {250, 250}, false);
  UiImage(glow, "wash/ui_tool_glow.svg");
  auto* img = b->AddComponent<Image>();
  img->sprite = MakeSprite(std::string("wash/ui_tool_") + t.id + ".svg", {180, 180});
  b->AddComponent<ButtonSelectTool>();
  auto select = t.select;
  OnClick(b, [gp, select] {
    if (gp) (gp.get()->*select)();
  });
  b->AddComponent<Animator>()->runtimeAnimatorController = ButtonSelectTool::BuildController();
  GameObject* stars = UiObject("HolderStars", b, {0, -100}, {160, 32});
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

// A star bar: 0 card, 1 fill, 2 tool icon, 3 empty star slots, 4 a shine, 5 the stars.
GameObject* StarBar(const std::string& name, GameObject* parent, const char* id) {
  GameObject* bar = UiObject(name, parent, {0, 0}, {560, 150}, false);
  Pic(bar, "Card", "ui_tool_bar.svg", {0, 0}, {560, 150});
  Image* fill = Pic(bar, "Fill", "ui_tool_bar_fill.svg", {55, 17}, {370, 36});
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  fill->fillAmount = 0;
  Pic(bar, "Icon", std::string("ui_tool_") + id + ".svg", {-200, 0}, {130, 130});
  GameObject* slots = UiObject("Slots", bar, {55, -38}, {370, 60});
  for (int k = 0; k < 5; ++k) Pic(slots, "Slot" + std::to_string(k + 1), "ui_tool_star_off.svg", {(k - 2) * 74.f, 0}, {56, 56});
  UiObject("Shine", bar, {0, 0}, {10, 10});
  GameObject* row = UiObject("Stars", bar, {55, -38}, {370, 60});
  for (int k = 0; k < 5; ++k) {
    Image* s = Pic(row, "Star" + std::to_string(k + 1), "ui_tool_star_on.svg", {(k - 2) * 74.f, 0}, {56, 56});
    s->SetEnabled(false);
  }
  return bar;
}

// A soft dark veil over the scene behind a panel (a plain image: no picture).
void Shade(GameObject* panel) {
  GameObject* g = UiObject("Shade", panel, {0, 0}, {1920, 1080});
  auto* img = g->AddComponent<Image>();
  img->color = Color(0.17f, 0.13f, 0.25f, 0.45f);
}

ParticleSystem* Burst(const std::string& name, Vec3 at, void (*preset)(ParticleSystem&), bool activeAtStart) {
  GameObject* g = GameObject::Create(name, nullptr, activeAtStart);
  g->transform()->SetPosition(at);
  auto* ps = g->AddComponent<ParticleSystem>();
  preset(*ps);
  ps->sortingLayerName = "Effects";
  return ps;
}

}  // namespace

void BuildGameplayScene(Scene&) {
  DefineSortingLayers();
  RegisterVehicleTemplates();
  SoundManager::CreateInScene();
  MainCamera(5.4f, Color::Hex(0xc9f0fb));

  Salon salon;
  BuildSalon(salon);
  Stage stage;
  BuildStage(stage, salon);
  ScrollBackground* road = BuildRoad();
  Tools tools;
  BuildTools(tools);

  // ---- the controller (before the staging: the staging reaches it on entry) ----
  GameObject* ctl = GameObject::Create("GameplayController");
  Gameplay* gp = ctl->AddComponent<Gameplay>();
  Ref<Gameplay> gpRef = gp;
  auto* fanfare = ctl->AddComponent<AudioSource>();
  fanfare->clip = SynthLibrary::Get("fanfare");
  fanfare->volume = 0.6f;
  gp->levelCompeteSound = fanfare;
  if (GameObject* splash = GameObject::Find("Tools2/WaterHose/Nozzle/splash", true))
    gp->splace_collider = splash->GetComponent<CircleCollider2D>();

  // ---- HUD ----
  GameObject* hud = HudCanvas("Canvas", 0);
  // The shelf under the tool buttons: white in the salon, warm in the garage below.
  GameObject* pipe = UiObject("ToolsBtnHolderPipe", hud, {0, -410}, {1300, 210});
  gp->image_to_hide = UiImage(pipe, "wash/ui_tool_rail.svg");
  gp->image_to_show = Pic(pipe, "GarageRail", "ui_tool_rail.svg", {0, 0}, {1300, 210}, true);
  gp->image_to_show->color = Color::Hex(0xffd089);
  gp->image_to_show->SetEnabled(false);
  GameObject* row1 = UiObject("ToolsButtonsHolder1", hud, {0, -400}, {1300, 200});
  row1->AddComponent<ToolButtonsRow>();
  GameObject* row2 = UiObject("ToolsButtonsHolder2", hud, {0, -400}, {1300, 200});
  row2->AddComponent<ToolButtonsRow>();
  gp->ToolsButtonsHolder1 = row1;
  gp->ToolsButtonsHolder2 = row2;
  gp->ToolsBtnHolderPipe = pipe;

  std::vector<GameObject*> buttons;
  for (const ToolSpec& t : kTools) buttons.push_back(ToolButton(t, row1, gpRef));
  auto guideOf = [&](int i) { return kTools[i].guide[0] ? Guide(kTools[i].guide, buttons[i]) : nullptr; };
  gp->leves_tool = guideOf(0);
  gp->branches_tool = guideOf(1);
  gp->dirt_tool = guideOf(2);
  gp->starins_tool = guideOf(3);
  gp->wheelDist_remover = guideOf(4);
  gp->sope = guideOf(5);
  gp->RotationBubble_removes_tool = guideOf(6);
  gp->wex_tool = guideOf(7);
  gp->polish_tool = guideOf(8);
  gp->pomp_tool = guideOf(9);
  // Shown while the hose is the tool to use: a drop on the hose button.
  GameObject* nozal = UiObject("Nozal", buttons[2], {62, 62}, {70, 70}, false);
  UiImage(nozal, "wash/ui_tool_03.svg");
  gp->Nozal = nozal;
  // The guides' hands: the arrows bob by themselves, so these only keep the fields set.
  gp->hand = GameObject::Create("GuideHand", hud);
  gp->wheelhand = GameObject::Create("GuideWheelHand", hud);

  GameObject* bars = UiObject("BarHolder", hud, {0, 430}, {560, 150});
  gp->BarHolder = bars;
  gp->leafBlowerBarHolder = StarBar("LeafBlowerBar", bars, "01");
  gp->shearsBarHolder = StarBar("ShearsBar", bars, "02");
  gp->waterHoseBarHolder = StarBar("WaterHoseBar", bars, "03");
  gp->waterGunBarHolder = StarBar("WaterGunBar", bars, "04");
  gp->wheelBrushBarHolder = StarBar("WheelBrushBar", bars, "05");
  gp->SpongeBarHolder = StarBar("SpongeBar", bars, "06");
  gp->RotatingBrushBarHolder = StarBar("RotatingBrushBar", bars, "07");
  gp->cleningClothBarHolder = StarBar("ClothBar", bars, "08");
  gp->polisherBarHolder = StarBar("PolisherBar", bars, "09");
  gp->TirePumpBarHolder = StarBar("TirePumpBar", bars, "10");
  gp->FuelTankBarHolder = StarBar("FuelTankBar", bars, "11");
  gp->GasPumpBarHolder = StarBar("GasPumpBar", bars, "11");

  GameObject* next = UiObject("btnNext", hud, {800, -300}, {200, 200});
  UiImage(next, "wash/ui_tool_next.svg")->raycastTarget = true;
  OnClick(next, [gpRef] {
    if (gpRef) gpRef->Next_too_funtion();
  });
  gp->ButtonNext = next;

  GameObject* home = UiObject("btnHome", hud, {-850, 440}, {150, 150});
  UiImage(home, "wash/ui_tool_home.svg")->raycastTarget = true;
  OnClick(home, [gpRef] {
    if (gpRef) gpRef->btnHomeClicked();
  });
  GameObject* restart = UiObject("btnRestart", hud, {-850, 275}, {140, 140});
  UiImage(restart, "wash/ui_tool_restart.svg")->raycastTarget = true;
  OnClick(restart, [gpRef] {
    if (gpRef) gpRef->RESET_ALL();
  });

  GameObject* counter = UiObject("GarageCoins", hud, {760, 450}, {320, 110});
  UiImage(counter, "wash/ui_tool_counter.svg");
  Pic(counter, "Coin", "ui_tool_coin.svg", {-105, 0}, {90, 90});
  gp->total_coins = UiText(UiObject("Text", counter, {35, 0}, {200, 90}), "0", 56, kInk);

  // ---- the test drive's pedal and speed meter ----
  GameObject* pedal = UiObject("btnGasPedal", hud, {800, -330}, {200, 236});
  UiImage(pedal, "wash/ui_tool_pedal.svg")->raycastTarget = true;
  auto* pedalButton = pedal->AddComponent<ToolkitButton>();
  gp->btnGasPedal = pedal;
  GameObject* meter = UiObject("SpeedMeter", hud, {-760, -380}, {320, 200});
  UiImage(meter, "wash/ui_tool_speedmeter.svg");
  GameObject* needle = UiObject("IndicatorArrow", meter, {0, -80}, {40, 140});
  needle->transform()->SetPivot({0.5f, 20.0f / 140.0f});
  UiImage(needle, "wash/ui_tool_needle.svg");
  gp->SpeedMeter = meter;

  // ---- celebrations ----
  gp->psDisableTool = Burst("psDisableTool", {0, 0, 0}, &ParticlePresets::Stars, true);
  gp->psDisableTool->main.playOnAwake = false;
  gp->task_reward_particle = Burst("task_reward_particle", {0, 0.8f, 0}, &ParticlePresets::Stars, true);
  gp->task_reward_particle->main.playOnAwake = false;
  gp->levelCompleteParticle = Burst("levelCompleteParticle", {0, 3, 0}, &ParticlePresets::Confetti, false)->gameObject();
  gp->levelCompeted_particle = Burst("levelCompeted_particle", {0, 3, 0}, &ParticlePresets::Confetti, false)->gameObject();
  gp->SelectionAd = GameObject::Create("SelectionAd", nullptr, false);
  gp->vedioAd = GameObject::Create("vedioAd", nullptr, false);

  // ---- sale offer and garage choice (the garage fills these in later) ----
  GameObject* offer = HudCanvas("OfferPanleCanvce", 40);
  offer->SetActive(false);
  Shade(offer);
  Pic(offer, "Panel", "ui_tool_panel.svg", {0, 0}, {1000, 640});
  Pic(offer, "Coins", "ui_tool_sold.svg", {0, 60}, {420, 300});
  GameObject* sell = UiObject("btnSell", offer, {0, -210}, {190, 190});
  UiImage(sell, "wash/ui_tool_ok.svg")->raycastTarget = true;
  gp->OfferPanleCanvce = offer;

  GameObject* choice = HudCanvas("carSelectionpanle", 45);
  choice->SetActive(false);
  Shade(choice);
  GameObject* strip = UiObject("Garages", choice, {0, 40}, {1000, 640});
  strip->AddComponent<RectMask2D>();
  for (int i = 0; i < 10; ++i) {
    GameObject* panel = UiObject("GaragePanel" + std::to_string(i + 1), strip, {i == 0 ? 0.f : 1000.f, 0}, {1000, 640});
    Pic(panel, "Card", "ui_tool_panel.svg", {0, 0}, {1000, 640});
    Pic(panel, "Door", "garage_door_closed.svg", {0, -20}, {300, 460});
    gp->garage_panles.push_back(panel);
  }
  GameObject* prev = UiObject("btnPreviousGarage", choice, {-640, 40}, {150, 150});
  UiImage(prev, "wash/ui_tool_next.svg")->raycastTarget = true;
  prev->transform()->SetLocalScale({-1, 1, 1});
  OnClick(prev, [gpRef] {
    if (gpRef) gpRef->privious_panle();
  });
  GameObject* fwd = UiObject("btnNextGarage", choice, {640, 40}, {150, 150});
  UiImage(fwd, "wash/ui_tool_next.svg")->raycastTarget = true;
  OnClick(fwd, [gpRef] {
    if (gpRef) gpRef->Next_panle();
  });
  GameObject* take = UiObject("btnTakeVehicle", choice, {0, -380}, {170, 170});
  UiImage(take, "wash/ui_tool_ok.svg")->raycastTarget = true;
  gp->carSelectionpanle = choice;

  // ---- the staging ----
  GameObject* staging = GameObject::Create("MoveVehicle");
  auto* mv = staging->AddComponent<MoveVehicle>();
  for (int i = 0; i < 48; ++i) mv->VEHICLES.push_back(VehicleTemplatePath(i));
  mv->CAR = stage.placeholder;
  mv->_car_holder = stage.lift;
  for (GameObject* b : buttons) mv->buttons.push_back(b);
  mv->NextLevelPlatform = stage.platform;
  mv->SalonBG = salon.bg;
  mv->SalonBGPlateFormTumsk = salon.platform;
  mv->SalonFG = salon.fg;
  mv->SalonFG1 = salon.fg1;
  mv->GrageImg = salon.garageImg;
  mv->GrageImage1 = salon.garageImg1;
  mv->GrageImgTumsk = salon.garageImgTumsk;
  mv->GarargeBG = salon.garageBG;
  mv->GarargeBGTop = salon.garageTop;
  mv->GarargeBGTop_Tumsk = salon.garageTopTumsk;
  mv->GarargeBarMask = salon.garageBarMask;
  mv->GarargeDoor = salon.garageDoor;
  mv->IndicatorArrow = needle;
  mv->TestDriveBG = road;
  const Vec3 holderAt{0, kHolderY / 100.0f, 0};
  mv->startPos = holderAt;  // the vehicle comes up on the lift, right where it is washed
  mv->carDownPos = holderAt + Vec3{0, -7, 0};
  mv->carUpPos = holderAt + Vec3{0, 8, 0};
  mv->exitGaragePos = holderAt + Vec3{16, 0, 0};
  mv->drivePos = {0, -0.55f, 0};
  mv->platformStartPos = holderAt;
  mv->platformDownPos = holderAt + Vec3{0, -7, 0};
  mv->platformUpPos = holderAt + Vec3{0, 8, 0};
  Ref<MoveVehicle> mvRef = mv;
  pedalButton->OnDown.AddListener([mvRef] {
    if (mvRef) mvRef->btnGasPedalPressed();
  });
  pedalButton->OnUp.AddListener([mvRef] {
    if (mvRef) mvRef->btnGasPedalReleased();
  });
  // Until the garage trade is in, the offer's button ends the visit with the drive-out:
  // the stars are banked, the vehicle leaves for its test drive, then the selection opens.
  OnClick(sell, [gpRef, offer = Ref<GameObject>(offer)] {
    if (offer) offer->SetActive(false);
    if (!gpRef) return;
    gpRef->btnNextClicked();
    gpRef->StartCoroutine("GoToTestCar");
    gpRef->StartCoroutine("DriveCar");
  });
  OnClick(take, [mvRef, choice = Ref<GameObject>(choice)] {
    if (choice) choice->SetActive(false);
    if (mvRef) mvRef->MoveVehicleUp();
  });

  // ---- the helping hand, the input block and the curtain ----
  GameObject* tutorial = GameObject::Create("Tutorial");
  tutorial->AddComponent<Animator>()->runtimeAnimatorController = Tutorial::BuildController();
  GameObject* handSprite = GameObject::Create("Hand", tutorial);
  WorldSprite(handSprite, "ui/hand.svg", {160, 200}, "UI", 50, {62.0f / 160.0f, 1.0f - 14.0f / 200.0f});
  tutorial->AddComponent<Tutorial>();

  GameObject* blockCanvas = ScreenCanvas("BlockCanvas", 500);
  BlockAllLayer(blockCanvas, true);
  CreateCurtain();
}
