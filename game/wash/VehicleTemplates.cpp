/*
 * Turns one row of the vehicle art table into a tree of UI objects with the animator that drives
 * it. BuildVehicle picks the row, then the Add functions each hang one group of parts on the car
 * at the places the row gives. The animation clips reach these parts by child path, such as
 * "Wheel2/AnimationHolder/Mask/Wheel", so an object's name and its path in the clips must change
 * together. Particle presets are filled in first and scaled to body pixels after.
 * RegisterVehicleTemplates wraps BuildVehicle in one function per index and hands it to Resources.
 */
#include "game/wash/VehicleTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "game/effects/ParticlePresets.h"
#include "game/kit/SceneKit.h"
#include "game/vehicles/VehicleArt.h"
#include "game/vehicles/VehicleEyes.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WashToolBuilders.h"

using namespace engine;
using scenekit::ChildRect;

namespace {

constexpr Vec2 kBottomCentre{0.5f, 0.0f};
// The vehicle is staged at 0.7 on a canvas of 0.01 units per pixel: particle sizes and
// speeds are given in world units by the presets and must be scaled into body pixels.
constexpr float kPixelsPerUnit = 100.0f / 0.7f;

Image* Picture(GameObject* g, const std::string& path, bool raycast, Color color = Color::white()) {
  auto* img = g->AddComponent<Image>();
  img->sprite = MakeSprite(path, g->transform()->sizeDelta());
  img->color = color;
  img->raycastTarget = raycast;
  return img;
}

// A part layer covering the body, origin at the bottom centre like the vehicle itself.
GameObject* Layer(const std::string& name, GameObject* parent) {
  return ChildRect(name, parent, {0, 0}, kVehicleBodySize, kBottomCentre);
}

// Multiplies what is already in the system, so it must run once and after the preset: a start size
// of 0.1 units becomes about 14.3 pixels, and a second call would scale that again.
void ToBodyPixels(ParticleSystem& ps) {
  ps.main.startSize = MinMax(ps.main.startSize.min * kPixelsPerUnit, ps.main.startSize.max * kPixelsPerUnit);
  ps.main.startSpeed = MinMax(ps.main.startSpeed.min * kPixelsPerUnit, ps.main.startSpeed.max * kPixelsPerUnit);
  ps.shape.radius *= kPixelsPerUnit;
  ps.shape.boxSize = ps.shape.boxSize * kPixelsPerUnit;
  ps.shape.position = ps.shape.position * kPixelsPerUnit;
  // Gravity pulls in world units already (the engine applies it in world space).
  ps.sortingLayerName = "Effects";
}

// ---------------------------------------------------------------- controllers

const char* const kBounceParts[] = {"Body", "Mask", "Leaves", "Branches", "Bubbles", "MaskWater", "Sparkles"};

// The path leads to the inner wheel picture, not to the outer "Wheel1" object, so turning it
// leaves the valve and the flat tyre upright while the mud ring turns along.
std::string WheelPath(int w) { return "Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel"; }

// Every state puts the wheels at their axles: after a flier's climb they come back down.
void SeatWheels(AnimationClip& clip, const VehicleArt& art) {
  for (int w = 1; w <= std::min(art.wheelCount, 3); ++w)
    clip.Curve("Wheel" + std::to_string(w), AnimProperty::LocalPositionY, {{0, art.wheels[w - 1].y}});
}

// Wheels turn a full circle per `turn` seconds; the body bobs `bob` pixels twice a turn.
std::shared_ptr<AnimationClip> RollClip(const std::string& name, const VehicleArt& art, float turn, float bob) {
  // The clip lasts one turn, and rotation and height end where they began (-360 degrees looks like
  // 0), so the loop has no jump. With turn 0.6 and bob 6 the parts stand 6 pixels high at 0.15 s
  // and 0.45 s and are down at 0, 0.3 and 0.6 s. The wheels are not among the bouncing parts, so
  // they stay on the ground.
  auto clip = std::make_shared<AnimationClip>(name, turn, true);
  int wheels = std::min(art.wheelCount, 3);
  for (int w = 1; w <= wheels; ++w) clip->Curve(WheelPath(w), AnimProperty::LocalRotationZ, {{0, 0}, {turn, -360}});
  SeatWheels(*clip, art);
  for (const char* part : kBounceParts)
    clip->Curve(part, AnimProperty::LocalPositionY,
                {{0, 0}, {turn * 0.25f, bob}, {turn * 0.5f, 0}, {turn * 0.75f, bob}, {turn, 0}});
  return clip;
}

// Holds every bouncing part at height 0, which undoes the 90 pixels FlyOut leaves behind. It has
// no curve for the wheels' rotation.
std::shared_ptr<AnimationClip> RestClip(const VehicleArt& art) {
  auto clip = std::make_shared<AnimationClip>("Rest", 0.1f, true);
  for (const char* part : kBounceParts) clip->Curve(part, AnimProperty::LocalPositionY, {{0, 0}});
  SeatWheels(*clip, art);
  return clip;
}

// A flier climbs off the lift: every part and wheel rises and the nose lifts a little.
std::shared_ptr<AnimationClip> FlyClip(const VehicleArt& art) {
  // Plays once. Each wheel starts from its own axle height, so one at y = 50 ends at 140 and keeps
  // its place under the body, which rises by the same 90.
  auto clip = std::make_shared<AnimationClip>("FlyOut", 1.2f, false);
  for (const char* part : kBounceParts)
    clip->Curve(part, AnimProperty::LocalPositionY, {{0, 0}, {1.2f, 90}});
  for (int w = 1; w <= std::min(art.wheelCount, 3); ++w) {
    float y = art.wheels[w - 1].y;
    clip->Curve("Wheel" + std::to_string(w), AnimProperty::LocalPositionY, {{0, y}, {1.2f, y + 90}});
    clip->Curve(WheelPath(w), AnimProperty::LocalRotationZ, {{0, 0}, {1.2f, -720}});
  }
  return clip;
}

// The conditions rank the states FlyOut, Test, Drive, DriveOut, Idle: each transition demands that
// the bools of all higher states are off. Exactly one therefore matches whatever the four bools
// hold. With bDrive and bTest both set, Test plays; clear bTest and Drive takes over. A new state
// needs its bool excluded in every transition ranked below it.
std::shared_ptr<AnimatorController> BuildVehicleController(const VehicleArt& art) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Vehicle";
  for (const char* b : {"bDrive", "bDriveOut", "bFlyOut", "bTest"}) c->AddBool(b);
  c->AddState("Idle", RestClip(art));
  c->AddState("Drive", RollClip("Drive", art, 0.6f, 6));
  c->AddState("DriveOut", RollClip("DriveOut", art, 0.45f, 5));
  c->AddState("FlyOut", FlyClip(art));
  c->AddState("Test", RollClip("Test", art, 0.3f, 4));
  c->AddAnyStateTransition("FlyOut").If("bFlyOut");
  c->AddAnyStateTransition("Test").If("bTest").IfNot("bFlyOut");
  c->AddAnyStateTransition("Drive").If("bDrive").IfNot("bTest").IfNot("bFlyOut");
  c->AddAnyStateTransition("DriveOut").If("bDriveOut").IfNot("bDrive").IfNot("bTest").IfNot("bFlyOut");
  c->AddAnyStateTransition("Idle").IfNot("bDrive").IfNot("bDriveOut").IfNot("bFlyOut").IfNot("bTest");
  return c;
}

// ---------------------------------------------------------------- parts

void AddEyes(GameObject* body, const VehicleArt& art) {
  GameObject* eyes = ChildRect("Eyes", body, art.eyes, kEyesSize);
  Picture(ChildRect("Open", eyes, {0, 0}, kEyesSize), "vehicles/eyes_open.svg", false);
  GameObject* closed = ChildRect("Closed", eyes, {0, 0}, kEyesSize);
  Picture(closed, "vehicles/eyes_closed.svg", false);
  closed->SetActive(false);
  eyes->AddComponent<Animator>()->runtimeAnimatorController = EyesController();
}

void AddWheel(GameObject* car, const VehicleArt& art, int w) {
  Vec2 at = art.wheels[w - 1];
  // A wheel with no radius of its own (0 or less) takes the vehicle's shared one.
  float r = art.wheelRadii[w - 1] > 0 ? art.wheelRadii[w - 1] : art.wheelRadius;
  Vec2 size{2 * r, 2 * r};
  GameObject* wheel = ChildRect("Wheel" + std::to_string(w), car, at, size);
  GameObject* holder = ChildRect("AnimationHolder", wheel, {0, 0}, size);
  GameObject* mask = ChildRect("Mask", holder, {0, 0}, size * 1.2f);
  // A flat tyre sits a little low; the pump lifts the wheel back to the middle.
  GameObject* img = ChildRect("Wheel", mask, {0, -r * 0.12f}, size);
  // The clips here rotate this picture but never write its height, so the low seat holds until
  // other code moves it, as HideDirtOf does for a full tyre.
  Picture(img, art.wheel, false);
  Picture(ChildRect("WheelDirt0" + std::to_string(w), img, {0, 0}, size * kWheelDirtScale), "wash/wheel_dirt.svg", true);
  float flatW = 2 * r * kWheelDirtScale;
  float flatH = flatW * kFlatTireSize.y / kFlatTireSize.x;
  Picture(ChildRect("FlatTire", holder, {0, -r + flatH * 0.3f}, {flatW, flatH}), "wash/flat_tire.svg", false);
  ChildRect("Valwe", wheel, {r * 0.45f, r * 0.45f}, {40, 40});

  GameObject* mud = ChildRect("psDirt", wheel, {0, -r * 0.6f}, {10, 10});
  auto* ps = mud->AddComponent<ParticleSystem>();
  ParticlePresets::Smoke(*ps);
  ToBodyPixels(*ps);
  ps->main.startColor = Color::Hex(0x8a5a2b);
  ps->main.playOnAwake = false;
  ps->emission.enabled = false;
}

void AddPatches(GameObject* holder, const char* name, const char* art, int artCount, const Vec2* at, int count,
                Vec2 size, bool raycast, Color color) {
  // `at` must hold at least `count` places. Pictures repeat once the drawings run out: with
  // artCount 5, k = 6 gives (6 - 1) % 5 + 1 = 1, the first drawing again. The calls in
  // BuildVehicle pass equal counts, so there each patch has its own.
  for (int k = 1; k <= count; ++k) {
    std::string path = std::string("wash/") + art + std::to_string((k - 1) % artCount + 1) + ".svg";
    Picture(ChildRect(name + std::to_string(k), holder, at[k - 1], size), path, raycast, color);
  }
}

void AddLeaves(GameObject* car, const VehicleArt& art) {
  GameObject* leaves = Layer("Leaves", car);
  for (int k = 1; k <= 3; ++k) {
    GameObject* heap = ChildRect("Leaves" + std::to_string(k), leaves, art.leaves[k - 1], kLeafClusterSize);
    auto* ps = heap->AddComponent<ParticleSystem>();
    ParticlePresets::Leaves(*ps);
    ToBodyPixels(*ps);
    ps->main.playOnAwake = false;
    Picture(ChildRect("Heap", heap, {0, 0}, kLeafClusterSize), "wash/leaf_cluster_" + std::to_string(k) + ".svg", false);
  }
}

void AddBranches(GameObject* car, const VehicleArt& art) {
  GameObject* branches = Layer("Branches", car);
  for (int k = 1; k <= 3; ++k) {
    std::string path = "wash/branch_" + std::to_string(k) + ".svg";
    GameObject* b = ChildRect("branch" + std::to_string(k), branches, art.branches[k - 1], kBranchSize);
    Picture(b, path, true);
    auto* box = b->AddComponent<BoxCollider2D>();
    box->size = kBranchSize;
    box->isTrigger = true;
    // The glow that shows which branches to cut while the shears are held.
    GameObject* h = ChildRect("H1", b, {0, 0}, kBranchSize * 1.08f);
    Picture(h, path, false, Color(1.0f, 0.95f, 0.4f, 0.6f))->SetEnabled(false);
    h->transform()->SetSiblingIndex(0);
  }
}

// Anchors cover the painted side of the vehicle in a loose grid (the same for every
// visit, so a wash plays the same each time).
void AddBubbles(GameObject* car, const VehicleArt& art) {
  GameObject* bubbles = Layer("Bubbles", car);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  auto grow = [&](Vec2 p) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  };
  for (Vec2 p : art.dirt) grow(p);
  for (Vec2 p : art.wax) grow(p);
  grow(art.eyes);
  x0 -= 60; x1 += 60; y0 -= 40; y1 += 30;
  // 90 anchors in 15 columns make 6 rows. The count must stay a multiple of 15: the division drops
  // the remainder, so 100 would still give 6 rows and the last ten anchors would land above the
  // box.
  constexpr int cols = 15, rows = kBubbleAnchorCount / cols;
  auto controller = BuildBubbleController();
  for (int i = 0; i < kBubbleAnchorCount; ++i) {
    int c = i % cols, r = i / cols;
    // Sine and cosine of the index take the place of random numbers, shifting an anchor by up to
    // 14 pixels sideways and 10 up or down.
    float jx = std::sin(i * 12.9898f) * 14, jy = std::cos(i * 78.233f) * 10;
    // The 0.5 aims at the middle of a cell: i = 17 is column 2, row 1, so it lies at 2.5 / 15 of
    // the width and 1.5 / 6 of the height before the shift.
    Vec2 at{x0 + (x1 - x0) * (c + 0.5f) / cols + jx, y0 + (y1 - y0) * (r + 0.5f) / rows + jy};
    GameObject* a = ChildRect("Bubble" + std::to_string(i + 1), bubbles, at, {110, 96});
    a->tag = "ANCHOR";
    Picture(a, "wash/foam_bubble.svg", false)->SetEnabled(false);
    auto* circle = a->AddComponent<CircleCollider2D>();
    circle->radius = 25;
    circle->isTrigger = true;
    a->AddComponent<Animator>()->runtimeAnimatorController = controller;
  }
}

void AddSparkles(GameObject* car, const VehicleArt& art) {
  GameObject* sparkles = Layer("Sparkles", car);
  for (int k = 1; k <= 5; ++k) {
    GameObject* sp = ChildRect("sp" + std::to_string(k), sparkles, art.wax[k - 1], kSparkleSize);
    auto* ps = sp->AddComponent<ParticleSystem>();
    ParticlePresets::Sparkles(*ps);
    ToBodyPixels(*ps);
    ps->main.playOnAwake = false;
  }
}

}  // namespace

// ---------------------------------------------------------------- public

std::shared_ptr<AnimatorController> VehicleController() { return BuildVehicleController(GetVehicleArt(0)); }

std::string VehicleTemplatePath(int index) { return "Vehicles/V" + std::to_string(index); }

GameObject* BuildVehicle(int index, GameObject* parent) {
  // The object is named after the clamped index: -1 builds V0, and anything too high builds the
  // last vehicle under that vehicle's name.
  if (index < 0 || index >= Keys::kVehicleCount)
    Log::Warning("vehicle " + std::to_string(index) + " is not in the garage; building the nearest one");
  int i = std::clamp(index, 0, Keys::kVehicleCount - 1);
  const VehicleArt& art = GetVehicleArt(i);

  GameObject* car = ChildRect("V" + std::to_string(i), parent, {0, 0}, kVehicleBodySize, kBottomCentre);
  // A new layer that should bob with the body needs its name in kBounceParts too; without it the
  // layer would stay still while the rest moves.
  GameObject* body = Layer("Body", car);
  Picture(body, art.body, false);
  AddEyes(body, art);
  for (int w = 1; w <= std::min(art.wheelCount, 3); ++w) AddWheel(car, art, w);

  GameObject* mask = Layer("Mask", car);
  AddPatches(Layer("Dirt", mask), "Dirt", "dirt_", 5, art.dirt, 5, kDirtSize, true, Color::white());
  AddPatches(Layer("Stains", mask), "stain", "stain_", 3, art.stains, 3, kStainSize, true, Color::white());
  // Wax goes on clear and shows as it is rubbed in.
  AddPatches(Layer("Wax", mask), "Wax", "wax_", 5, art.wax, 5, kWaxSize, true, Color(1, 1, 1, 0));
  Picture(ChildRect("FuelTank", mask, art.fuelTank, kFuelTankSize), "wash/fuel_tank.svg", false);

  AddLeaves(car, art);
  AddBranches(car, art);
  AddBubbles(car, art);

  GameObject* maskWater = Layer("MaskWater", car);
  maskWater->AddComponent<RectMask2D>();
  Picture(ChildRect("Water", maskWater, {0, 350}, {kWaterSheetSize.x, 180}), "wash/water_sheet.svg", false,
          Color(1, 1, 1, 0));

  AddSparkles(car, art);
  // What the tools add on the vehicle's parts: the branches' cut behaviour, the valve and
  // stain markers (our particle systems stay; the tools only add missing ones).
  AttachToolParts(car, kPixelsPerUnit);
  // Each vehicle gets a controller of its own, since the clips carry its axle heights and wheel
  // count; a shared one would seat the wheels at another vehicle's height.
  car->AddComponent<Animator>()->runtimeAnimatorController = BuildVehicleController(art);
  return car;
}

void RegisterVehicleTemplates() {
  for (int i = 0; i < Keys::kVehicleCount; ++i) {
    std::string path = VehicleTemplatePath(i);
    // A path already registered is kept, so a second call changes nothing. The lambda copies i,
    // since it outlives this loop.
    if (Resources::Has(path)) continue;
    Resources::Register(path, [i](GameObject* parent) { return BuildVehicle(i, parent); });
  }
}
