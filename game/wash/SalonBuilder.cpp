#include "game/wash/SalonBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "game/effects/CranEffect.h"
#include "game/effects/DecorBuilders.h"
#include "game/effects/ParticlePresets.h"
#include "game/effects/niddleNew.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Mask.h"
#include "game/kit/SceneKit.h"
#include "game/shell/Spinner.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/ScrollBackground.h"

using namespace engine;
using namespace scenekit;

namespace {

// BuildStage uses this as pixels and WireStaging divides it by 100 for world units, so one change
// moves the lift, the vehicle and the way points derived from it together.
constexpr float kHolderY = -180;  // px: where the vehicle stands on the lift

// The shutter is as high as its masked opening, 430 px, so a rise of 560 px within one second
// takes it fully out of sight. No transition leads back from Open: once tOpen has fired, the door
// stays up.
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

// ---------------------------------------------------------------- salon

void BuildWalls(SalonParts& s) {
  GameObject* back = WorldCanvas("SalonCanvas", "Background", 0);
  s.bg = WashPic(back, "SalonBG", "salon_bg.svg", {0, 0}, {1920, 1080});
  WashPic(back, "BGSalon (1)", "salon_side.svg", {-360, 330}, {260, 338});
  WashPic(back, "BGSalon (2)", "salon_side.svg", {360, 330}, {260, 338})->transform()->SetLocalScale({-1, 1, 1});

  // The entry door stands open until the vehicle is in, then shuts.
  s.garageImg = WashPic(back, "GarageEntryOpen", "garage_door_open.svg", {-700, 30}, {380, 480});
  s.garageImg1 = WashPic(back, "GarageEntryRamp", "ui_tool_arrow.svg", {-700, -120}, {90, 105});
  s.garageImg1->transform()->SetLocalEulerAngles({0, 0, 90});
  // The shut door stands exactly where the open one does and starts disabled, so the two can be
  // exchanged by their enabled flags alone.
  s.garageImgTumsk = WashPic(back, "GarageEntryShut", "garage_door_closed.svg", {-700, 30}, {380, 480});
  s.garageImgTumsk->SetEnabled(false);

  // The exit: a frame with a shutter that rolls up for the test drive.
  WashPic(back, "GarageExitFrame", "garage_exit_frame.svg", {700, 30}, {380, 480});
  GameObject* opening = UiObject("GarageExitOpening", back, {700, 5}, {270, 430});
  // Clips the shutter to the opening; without the mask the raised shutter would show above the
  // frame.
  opening->AddComponent<RectMask2D>();
  GameObject* shutter = UiObject("GarageDoorExit", opening, {0, 0}, {270, 430});
  UiImage(shutter, "wash/garage_exit_shutter.svg");
  shutter->AddComponent<Animator>()->runtimeAnimatorController = ExitDoorController();

  // Bubble buddies on the wall; they stay behind when the vehicle leaves.
  GameObject* buddies = UiObject("DodedCharacter", back, {0, 0}, {1920, 1080});
  const Vec2 spots[5] = {{-520, 420}, {-250, 470}, {250, 470}, {520, 420}, {0, 300}};
  for (int i = 0; i < 5; ++i) {
    Image* buddy = WashPic(buddies, "Buddy" + std::to_string(i + 1), "foam_bubble.svg", spots[i], {96, 84});
    // They sway, not all in step.
    if (i % 2) buddy->gameObject()->AddComponent<CranEffect>();
    else buddy->gameObject()->AddComponent<niddleNew>();
  }

  // The garage of the second stage, off until the vehicle is lowered.
  s.garageBG = WashPic(back, "GarageBack", "garage_bg.svg", {0, 0}, {1920, 1080});
  s.garageBG->SetEnabled(false);
  for (const char* n : {"BGGarage (1)", "BGGarage (2)"}) {
    // Character 10 of the name is the digit in the brackets: "(1)" goes to x -700 and "(2)" to
    // 700. A longer or shorter name shifts that digit and breaks the choice of side.
    Image* side = WashPic(back, n, "salon_side.svg", {n[10] == '1' ? -700.f : 700.f, 300}, {260, 338});
    // A zero scale hides the picture although it stays enabled, so it appears by being scaled up,
    // not by its enabled flag as the garage back does.
    side->transform()->SetLocalScale({0, 0, 1});
  }
  s.garageTop = WashPic(back, "GarageTop", "garage_top.svg", {0, 410}, {1920, 260});
  s.garageTop->SetEnabled(false);
  s.garageTopTumsk = WashPic(back, "GarageTopShade", "garage_top.svg", {0, 430}, {1920, 220}, true);
  s.garageTopTumsk->color = Color(1, 1, 1, 0.5f);
  s.garageTopTumsk->SetEnabled(false);
  // The longer name puts the digit at index 13 here, not 10.
  for (const char* n : {"BGGarageTop (1)", "BGGarageTop (2)"})
    WashPic(back, n, "fan_ceiling.svg", {n[13] == '1' ? -500.f : 500.f, 360}, {260, 60})->transform()->SetLocalScale({0, 0, 1});
  s.garageDoor = WashPic(back, "GarageDoor", "garage_door_closed.svg", {-700, 30}, {380, 480});
  s.garageDoor->SetEnabled(false);

  // Fans: a ceiling fan turning about y, two wall fans about x and z.
  struct FanSpec { const char* name; const char* art; Vec2 px; Vec3 at; Spinner::Axis axis; };
  const FanSpec fans[] = {{"FAN", "wash/fan_ceiling.svg", {390, 90}, {0, 3.05f, 0}, Spinner::Axis::Y},
                          {"pFAN", "wash/fan.svg", {130, 130}, {6.6f, 3.35f, 0}, Spinner::Axis::X},
                          {"FANn", "wash/fan.svg", {130, 130}, {-6.6f, 3.35f, 0}, Spinner::Axis::Z}};
  // The fans stand outside the canvases, so their places are world units: x 6.6 is 660 px right of
  // the centre. The cage has order 4 and the fan 5, which draws the blades in front of the cage.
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

void BuildStage(SalonParts& s) {
  GameObject* cars = WorldCanvas("CarCanvas", "Vehicle", 0);
  s.liftPlatform = UiObject("NextLevelPlatform", cars, {0, kHolderY}, {1000, 140});
  UiImage(UiObject("bar", s.liftPlatform, {0, -120}, {900, 60}), "wash/lift_bar.svg");
  s.lift = UiObject("Lift", s.liftPlatform, {1, -250}, {980, 300});
  s.lift->transform()->SetPivot({0.5f, 1.0f});
  UiImage(s.lift, "wash/lift.svg");

  s.holder = UiObject("VehicleHolder", cars, {0, kHolderY}, {1200, 600});
  s.placeholder = UiObject("CAR", s.holder, {0, 0}, {1200, 600});
  GameObject* smoke = UiObject("psExhaustSmoke", s.holder, {-440, 20}, {10, 10});
  auto* ps = smoke->AddComponent<ParticleSystem>();
  ParticlePresets::Smoke(*ps);
  ps->main.startSize = MinMax(ps->main.startSize.min * 100, ps->main.startSize.max * 100);
  ps->main.startSpeed = MinMax(ps->main.startSpeed.min * 100, ps->main.startSpeed.max * 100);
  ps->shape.rotation = 90;
  ps->emission.enabled = false;
  ps->sortingLayerName = "Effects";

  GameObject* front = WorldCanvas("SalonFGCanvas", "Vehicle", 5);
  // The floor in front of the lift pit: the lift and a rising vehicle disappear behind it.
  s.platform = WashPic(front, "SalonFloorFront", "salon_floor.svg", {0, -395}, {1500, 310});
  WashPic(front, "FGSalon (1)", "salon_fg.svg", {-880, 0}, {220, 1080});
  WashPic(front, "FGSalon (2)", "salon_fg.svg", {880, 0}, {220, 1080})->transform()->SetLocalScale({-1, 1, 1});
  // Bunting that drops in once the vehicle has arrived. It is strung in the gaps of the
  // top bar (home button, star pill, coin counter) so it never hangs over any of them.
  s.fg = WashPic(front, "SalonGarlandLeft", "salon_garland_left.svg", {-528, 472}, {460, 136});
  s.fg1 = WashPic(front, "SalonGarlandRight", "salon_garland_right.svg", {442, 472}, {290, 136});
  s.fg1->transform()->SetLocalScale({-1, 1, 1});
  s.fg->SetEnabled(false);
  s.fg1->SetEnabled(false);
  s.garageBarMask = WashPic(front, "GarageBarMask", "garage_bar_mask.svg", {0, -260}, {1200, 120});
  s.garageBarMask->SetEnabled(false);
}

ScrollBackground* BuildRoad() {
  GameObject* road = GameObject::Create("TestDriveBG", nullptr, false);
  auto* scroll = road->AddComponent<ScrollBackground>();
  // One step is 1920 px, while each picture is 1924 px wide: neighbours overlap by 4 px, which
  // hides the seam while they scroll.
  const float w = 19.2f;
  for (int i = 0; i < 4; ++i) {
    GameObject* part = GameObject::Create("Road" + std::to_string(i + 1), road);
    // The pieces stand at x -38.4, -19.2, 0 and 19.2. ScrollBackground measures the first and the
    // third in its Start, so they must be placed, and listed from left to right, before that.
    part->transform()->SetPosition({(i - 2) * w, 0, 0});
    WorldSprite(part, "wash/road_bg.svg", {1924, 1080}, "Background", 20);
    scroll->BG.push_back(part);
  }
  // ScrollBackground draws an index from 0 to 2 into this list. The three entries name the same
  // picture, so the looks differ only in the hedge.
  scroll->spritesTestDriveBG = {"wash/road_bg.svg", "wash/road_bg.svg", "wash/road_bg.svg"};
  scroll->spriteSize = {1924, 1080};
  scroll->speed = 6;
  // Clouds drift and bushes rush by while the vehicle drives; the tall hedge grows on
  // one road look of three.
  decor::DriftingClouds(4, 2.6f, 4.2f, 21, 1, road);
  // They stand on the verge, just above the kerb (y 0).
  GameObject* hedge = GameObject::Create("Bushes", road);
  decor::RoadBushes(5, 1.0f, "Background", 22, hedge);
  for (auto& b : hedge->children()) b->transform()->SetLocalScale({1.3f, 1.3f, 1});
  // These bushes hang on the road itself, not on the hedge, so they keep their size and stay
  // visible when ScrollBackground switches the hedge off.
  decor::RoadBushes(6, 0.6f, "Background", 23, road);
  scroll->Bushes = hedge;
  return scroll;
}

}  // namespace

SalonParts BuildSalon() {
  SalonParts s;
  BuildWalls(s);
  BuildStage(s);
  s.road = BuildRoad();
  return s;
}

// Note that _car_holder receives the lift, not the vehicle's holder. The lists VEHICLES, buttons
// and salonTools and the IndicatorArrow are left untouched.
void WireStaging(MoveVehicle& mv, const SalonParts& s) {
  mv.CAR = s.placeholder;
  mv._car_holder = s.lift;
  mv.NextLevelPlatform = s.liftPlatform;
  mv.SalonBG = s.bg;
  mv.SalonBGPlateFormTumsk = s.platform;
  mv.SalonFG = s.fg;
  mv.SalonFG1 = s.fg1;
  mv.GrageImg = s.garageImg;
  mv.GrageImage1 = s.garageImg1;
  mv.GrageImgTumsk = s.garageImgTumsk;
  mv.GarargeBG = s.garageBG;
  mv.GarargeBGTop = s.garageTop;
  mv.GarargeBGTop_Tumsk = s.garageTopTumsk;
  mv.GarargeBarMask = s.garageBarMask;
  mv.GarargeDoor = s.garageDoor;
  mv.TestDriveBG = s.road;
  const Vec3 holderAt{0, kHolderY / 100.0f, 0};
  mv.startPos = holderAt;  // the vehicle comes up on the lift, right where it is washed
  // From the holder's (0, -1.8) this gives y -8.8 below, 6.2 above and x 16 at the exit. A vehicle
  // filling the 12 by 6 unit holder is then wholly outside the 19.2 by 10.8 frame below and on the
  // right. The platform gets the same offsets, so both cover equal distances.
  mv.carDownPos = holderAt + Vec3{0, -7, 0};
  mv.carUpPos = holderAt + Vec3{0, 8, 0};
  mv.exitGaragePos = holderAt + Vec3{16, 0, 0};
  mv.drivePos = {0, -0.55f, 0};
  mv.platformStartPos = holderAt;
  mv.platformDownPos = holderAt + Vec3{0, -7, 0};
  mv.platformUpPos = holderAt + Vec3{0, 8, 0};
}
