#include "game/wash/tools/WashToolBuilders.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "game/effects/ParticlePresets.h"
#include "game/wash/tools/Branch.h"
#include "game/wash/tools/CleaningCloth.h"
#include "game/wash/tools/GasPump.h"
#include "game/wash/tools/LeafBlower.h"
#include "game/wash/tools/Polisher.h"
#include "game/wash/tools/SegmentDistanceScale.h"
#include "game/wash/tools/Shears.h"
#include "game/wash/tools/TirePump.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WheelBrush.h"

using namespace engine;

namespace {

constexpr const char* kLayer = "Tools";

// A world sprite child drawn at `px` reference pixels.
GameObject* Art(GameObject* parent, const std::string& name, const std::string& path, Vec2 px, Vec3 at = {0, 0, 0},
                int order = 0) {
  GameObject* g = GameObject::Create(name, parent);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, px);
  sr->sortingLayerName = kLayer;
  sr->sortingOrder = order;
  g->transform()->SetLocalPosition(at);
  return g;
}

// A UI image child laid out in the parent's pixels.
Image* UiArt(GameObject* parent, const std::string& name, const std::string& path, Vec2 size, Vec2 at,
             bool raycast = false) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetSizeDelta(size);
  g->transform()->SetAnchoredPosition(at);
  auto* img = g->AddComponent<Image>();
  img->sprite = MakeSprite(path, size);
  img->raycastTarget = raycast;
  return img;
}

// Presses are picked on a tool's art, so they sort with what the child sees on top.
void Grip(GameObject* g, Vec2 size, bool trigger = false) {
  auto* c = g->AddComponent<BoxCollider2D>();
  c->size = size;
  c->isTrigger = trigger;
}

std::shared_ptr<AnimationClip> Loop(const std::string& name, float length) {
  return std::make_shared<AnimationClip>(name, length, true);
}

// Idle <-> a looping "busy" clip, switched by one bool.
std::shared_ptr<AnimatorController> BoolController(const std::string& param, std::shared_ptr<AnimationClip> busy) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool(param);
  auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, true);
  c->AddState("Idle", idle);
  c->AddState("Busy", std::move(busy));
  c->AddTransition("Idle", "Busy").If(param);
  c->AddTransition("Busy", "Idle").IfNot(param);
  return c;
}

Animator* Animate(GameObject* g, std::shared_ptr<AnimatorController> c) {
  auto* a = g->AddComponent<Animator>();
  a->runtimeAnimatorController = std::move(c);
  return a;
}

}  // namespace

GameObject* BuildPolisherTool(GameObject* parent) {
  GameObject* tool = GameObject::Create("Polisher", parent, false);
  Grip(Art(tool, "Art", "tools/polisher.svg", {240, 220}), {2.2f, 2.0f});
  auto buzz = Loop("Polish", 0.12f);
  buzz->Curve("Art", AnimProperty::LocalRotationZ, {{0, -3}, {0.06f, 3}, {0.12f, -3}});
  buzz->Curve("Art", AnimProperty::LocalPositionX, {{0, -0.02f}, {0.06f, 0.02f}, {0.12f, -0.02f}});
  Animate(tool, BoolController("bPolish", buzz));
  tool->AddComponent<Polisher>();
  return tool;
}

GameObject* BuildCleaningClothTool(GameObject* parent) {
  GameObject* tool = GameObject::Create("CleaningCloth", parent, false);
  Grip(Art(tool, "Art", "tools/cloth.svg", {220, 180}), {2.0f, 1.6f});
  auto rub = Loop("Rub", 0.4f);
  rub->Curve("Art", AnimProperty::LocalScaleX, {{0, 1}, {0.2f, 0.9f}, {0.4f, 1}});
  rub->Curve("Art", AnimProperty::LocalScaleY, {{0, 1}, {0.2f, 1.06f}, {0.4f, 1}});
  Animate(tool, BoolController("clean", rub));
  auto* cloth = tool->AddComponent<CleaningCloth>();
  if (parent)
    if (GameObject* p = parent->FindChild("Polisher")) cloth->polisher = p->GetComponent<Polisher>();
  return tool;
}

GameObject* BuildTirePumpTool(GameObject* parent) {
  GameObject* tool = GameObject::Create("TirePump", parent, false);
  GameObject* art = Art(tool, "Art", "tools/pump_tyre.svg", {200, 300});
  // The valve clip at the end of the pump's hose.
  GameObject* tip = GameObject::Create("PumpTip", tool);
  tip->transform()->SetLocalPosition({-0.65f, 0.38f, 0});
  Grip(art, {1.6f, 2.8f});
  // One stroke per 0.83 s: the pump squashes as the handle goes down, with a puff of air.
  auto stroke = Loop("Stroke", 0.83f);
  stroke->Curve("Art", AnimProperty::LocalScaleY, {{0, 1}, {0.3f, 0.88f}, {0.45f, 0.88f}, {0.83f, 1}});
  stroke->Event(0.3f, "PlayTireSound");
  Animate(tool, BoolController("active", stroke));
  tool->AddComponent<TirePump>();
  return tool;
}

GameObject* BuildGasPumpTool(GameObject* parent, Vec3 restPosition) {
  // The pump is a canvas object: its nozzle slides inside a clipping rect, in pixels.
  GameObject* holder = GameObject::Create("GasPumpCanvas", parent);
  auto* canvas = holder->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->sortingLayerName = kLayer;
  canvas->sortingOrder = 5;
  holder->transform()->SetPosition(restPosition);
  holder->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  holder->transform()->SetSizeDelta({400, 300});

  GameObject* pump = GameObject::Create("GasPump", holder, false);
  pump->transform()->SetSizeDelta({260, 200});
  pump->transform()->SetAnchoredPosition({0, 0});
  // The clipping rect's left edge (x = -150) is where the spout enters the tank.
  GameObject* mask = GameObject::Create("NozzleMask", pump);
  mask->transform()->SetSizeDelta({300, 200});
  mask->transform()->SetAnchoredPosition({0, 0});
  mask->AddComponent<RectMask2D>();
  GameObject* nozzle = GameObject::Create("Nozzle", mask);
  nozzle->transform()->SetSizeDelta({0, 0});
  UiArt(nozzle, "Spout", "tools/fuel_nozzle.svg", {110, 32}, {-95, 38});
  GameObject* tip = GameObject::Create("NozzleTip", mask);
  tip->transform()->SetSizeDelta({0, 0});
  tip->transform()->SetAnchoredPosition({-150, 38});
  // How far the spout goes in: 48 pixels behind the tip.
  GameObject* end = GameObject::Create("NozzleEnd", pump);
  end->transform()->SetSizeDelta({0, 0});
  end->transform()->SetAnchoredPosition({-102, 38});
  UiArt(pump, "Handle", "tools/fuel_pump.svg", {260, 200}, {0, 0}, true);
  auto* grip = pump->AddComponent<BoxCollider2D>();
  grip->size = {260, 200};  // scaled with the canvas
  pump->AddComponent<GasPump>();
  return pump;
}

GameObject* BuildWheelBrushTool(GameObject* parent) {
  GameObject* tool = GameObject::Create("WheelBrush", parent, false);
  Grip(Art(tool, "Art", "tools/brush_wheel.svg", {260, 180}), {2.4f, 1.7f});
  auto scrub = Loop("Scrub", 0.2f);
  scrub->Curve("Art", AnimProperty::LocalRotationZ, {{0, -8}, {0.1f, 8}, {0.2f, -8}});
  Animate(tool, BoolController("clean", scrub));
  // The arrows travel to the muddy wheels; they are laid out in the vehicle's pixels.
  for (int n = 1; n <= 3; ++n) {
    Image* arrow = UiArt(parent, "Arrow" + std::to_string(n), "tools/brush_arrow.svg", {100, 140}, {0, 0});
    arrow->transform()->SetPivot({0.5f, -0.9f});  // drawn above the wheel, pointing down at it
    arrow->SetEnabled(false);
  }
  tool->AddComponent<WheelBrush>();
  return tool;
}

GameObject* BuildLeafBlowerTool(GameObject* parent) {
  GameObject* tool = GameObject::Create("LeafBlower", parent, false);
  Grip(Art(tool, "Art", "tools/blower.svg", {320, 200}), {3.0f, 1.8f});
  GameObject* air = Art(tool, "Air", "tools/blower_air.svg", {240, 140}, {-2.7f, -0.3f, 0}, -1);
  auto* gust = air->AddComponent<ParticleSystem>();
  ParticlePresets::Smoke(*gust);
  gust->main.startColor = Color{1, 1, 1, 0.7f};
  gust->main.startSpeed = MinMax(3, 5);
  gust->main.startLifetime = MinMax(0.3f, 0.5f);
  gust->main.gravityModifier = 0;
  gust->shape.rotation = 90;  // blow to the left
  GameObject* target = GameObject::Create("Target", tool);
  target->transform()->SetLocalPosition({-2.2f, -0.3f, 0});
  tool->AddComponent<LeafBlower>();
  return tool;
}

GameObject* BuildShearsTool(GameObject* parent) {
  GameObject* tool = GameObject::Create("Shears", parent, false);
  // The grip sorts with the art for presses; the blades' trigger on the shears cuts.
  Grip(Art(tool, "Art", "tools/shears.svg", {280, 200}), {2.4f, 1.6f});
  Grip(tool, {1.2f, 0.8f}, true);
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Cut");
  c->AddState("Idle", std::make_shared<AnimationClip>("Idle", 0.1f, true));
  auto snip = std::make_shared<AnimationClip>("Snip", 0.3f, false);
  snip->Curve("Art", AnimProperty::LocalScaleY, {{0, 1}, {0.1f, 0.55f}, {0.3f, 1}});
  c->AddState("Snip", snip);
  c->AddAnyStateTransition("Snip").If("Cut");
  c->AddTransition("Snip", "Idle").ExitTime(1);
  Animate(tool, c);
  tool->AddComponent<Shears>();
  return tool;
}

GameObject* BuildWaterGunTool(GameObject* tools2, Vec3 compressorPosition) {
  GameObject* compressor = GameObject::Create("Compressor", tools2);
  compressor->transform()->SetPosition(compressorPosition);
  Art(compressor, "Body", "tools/watergun_compressor.svg", {260, 240}, {0, 0, 0}, -2);

  // The chain starts at the compressor's outlet, hinged to the world there; the gun
  // clones it into the rest of the hose when it starts.
  constexpr float kPiece = 0.36f;  // 30 pieces: almost 11 units of hose
  GameObject* hose = GameObject::Create("Hose", compressor);
  GameObject* first = Art(hose, "Seg3", "tools/watergun_hose.svg", {kPiece * 100 + 10, 26}, {-1.1f, 0.6f, 0}, -1);
  first->tag = "T1";
  auto* rb = first->AddComponent<Rigidbody2D>();
  rb->SetMass(1000);
  rb->angularDrag = rb->drag = 1;
  auto* ring = first->AddComponent<CircleCollider2D>();
  ring->radius = 0.1f;
  ring->isTrigger = true;  // weight only: the hose never pushes the vehicle or the tools
  auto* hinge = first->AddComponent<HingeJoint2D>();
  hinge->anchor = {kPiece / 2, 0};
  first->AddComponent<DistanceJoint2D>()->SetEnabled(false);
  // Pulled farther than the hose reaches, its pieces stretch instead of showing gaps.
  first->AddComponent<SegmentDistanceScale>();

  GameObject* gun = GameObject::Create("WaterGun", compressor);
  GameObject* gunArt = Art(gun, "Art", "tools/watergun.svg", {300, 200});
  gunArt->tag = "T1";
  GameObject* splash = GameObject::Create("splash2", gun);
  splash->transform()->SetLocalPosition({-1.55f, 0.27f, 0});
  GameObject* spray = GameObject::Create("Spray", splash, false);
  auto* drops = spray->AddComponent<ParticleSystem>();
  ParticlePresets::WaterSpray(*drops);
  drops->shape.rotation = 90;  // along the lance, to the left
  drops->sortingLayerName = "Effects";
  GameObject* end = GameObject::Create("GunEnd", gun);
  end->transform()->SetLocalPosition({0.4f, -0.8f, 0});
  auto* endBody = end->AddComponent<Rigidbody2D>();
  endBody->bodyType = RigidbodyType2D::Kinematic;
  // Tied to the far end of the last piece wherever that piece is when the hose is built.
  auto* endHinge = end->AddComponent<HingeJoint2D>();
  endHinge->autoConfigureConnectedAnchor = false;
  endHinge->connectedAnchor = {-kPiece / 2, 0};
  Grip(gunArt, {3.0f, 1.9f});

  auto spraying = Loop("Spray", 0.5f);
  spraying->Curve("splash2/Spray", AnimProperty::Active, {{0, 1}, {0.5f, 1}});
  spraying->Curve("Art", AnimProperty::LocalPositionX, {{0, 0}, {0.05f, 0.04f}, {0.1f, 0}});
  Animate(gun, BoolController("clean", spraying));

  auto* wg = gun->AddComponent<WaterGun>();
  wg->StartSegment = first;
  wg->EndSegment = end;
  wg->offset = {-kPiece, 0, 0};
  return gun;
}

GameObject* BuildRotatingBrushTool(GameObject* parent, float y) {
  GameObject* root = GameObject::Create("RotatingBrush2", parent, false);
  root->transform()->SetLocalPosition({0, y, 0});
  GameObject* rod1 = Art(root, "rod1", "tools/rotating_frame.svg", {1400, 120}, {0, 0, 0}, 2);
  GameObject* rod2 = Art(rod1, "rod2", "tools/rotating_arm.svg", {120, 200}, {-6.5f, -1.3f, 0}, 3);
  GameObject* holder = Art(rod2, "part1Holder", "tools/rotating_brush.svg", {240, 520}, {0, -3.2f, 0}, 4);
  GameObject::Create("CleaningPosition", holder)->transform()->SetLocalPosition({0.6f, 0, 0});
  auto* suds = holder->AddComponent<ParticleSystem>();
  ParticlePresets::Bubbles(*suds);
  suds->sortingLayerName = "Effects";

  // The sweep: the carriage rides from the left to the right end of the rail while the
  // roller spins (its bristles squeeze in and out).
  auto sweep = std::make_shared<AnimationClip>("Sweep", 13.f, false);
  sweep->Curve("rod2", AnimProperty::LocalPositionX, {{0, -6.5f}, {2.5f, -6.5f}, {12.5f, 6.5f}, {13, 6.5f}});
  std::vector<Keyframe> spin;
  for (int k = 0; k <= 80; ++k) spin.push_back({k * 0.16f, k % 2 ? 0.82f : 1.f});
  sweep->Curve("rod2/part1Holder", AnimProperty::LocalScaleX, std::move(spin));
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("bClean");
  auto park = std::make_shared<AnimationClip>("Park", 0.1f, true);
  park->Curve("rod2", AnimProperty::LocalPositionX, {{0, -6.5f}});
  c->AddState("Park", park);
  c->AddState("Sweep", sweep);
  c->AddTransition("Park", "Sweep").If("bClean");
  c->AddTransition("Sweep", "Park").IfNot("bClean");
  Animate(rod1, c);
  return root;
}

// ---------------------------------------------------------------- vehicle parts

namespace {

template <class T>
T* Ensure(GameObject* g) {
  if (T* t = g->GetComponent<T>()) return t;
  return g->AddComponent<T>();
}

void Marker(GameObject* at, const std::string& name, const std::string& path, Vec2 size, Vec2 offset) {
  if (!at || at->FindChild(name)) return;
  Image* img = UiArt(at, name, path, size, offset);
  img->SetEnabled(false);
}

}  // namespace

void AttachToolParts(GameObject* car, float pixelsPerUnit) {
  if (!car) return;
  const float px = pixelsPerUnit > 0 ? pixelsPerUnit : 100;

  for (int n = 1; n <= 5; ++n) {
    const std::string k = std::to_string(n);
    if (GameObject* g = car->FindChild("Leaves/Leaves" + k); g && !g->GetComponent<ParticleSystem>()) {
      auto* ps = g->AddComponent<ParticleSystem>();
      ParticlePresets::Leaves(*ps);
      ps->main.playOnAwake = false;
      ps->main.simulationSpace = ParticleSimulationSpace::World;
      ps->sortingLayerName = "Effects";
    }
    if (GameObject* g = car->FindChild("Branches/branch" + k)) {
      Ensure<Branch>(g);
      if (!g->GetComponent<Collider2D>()) {
        auto* c = g->AddComponent<BoxCollider2D>();
        Vec2 size = g->transform()->sizeDelta();
        c->size = size.x > 0 ? size : Vec2{1.2f * px, 0.5f * px};
        c->isTrigger = true;
      }
      if (!g->FindChild("H1")) {
        Vec2 size = g->transform()->sizeDelta();
        if (size.x <= 0) size = {1.2f * px, 0.5f * px};
        Image* glow = UiArt(g, "H1", "tools/shears_glow.svg", size + Vec2{20, 20}, {0, 0});
        glow->SetEnabled(false);
      }
    }
    if (GameObject* g = car->FindChild("Sparkles/sp" + k); g && !g->GetComponent<ParticleSystem>()) {
      auto* ps = g->AddComponent<ParticleSystem>();
      ParticlePresets::Sparkles(*ps);
      ps->emission.enabled = false;  // lit by the polisher
      ps->main.simulationSpace = ParticleSimulationSpace::World;
      ps->sortingLayerName = "Effects";
    }
    Marker(car->FindChild("Mask/Stains/stain" + k), "StainNew" + k, "tools/watergun_marker.svg", {1.2f * px, 1.2f * px},
           {0, 0});
  }
  for (int n = 1; n <= 3; ++n) {
    const std::string wheel = "Wheel" + std::to_string(n);
    GameObject* w = car->FindChild(wheel);
    if (!w) continue;
    const bool muddy = w->FindChild("AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(n)) != nullptr;
    if (muddy && !w->FindChild("psDirt")) {
      GameObject* g = GameObject::Create("psDirt", w);
      auto* ps = g->AddComponent<ParticleSystem>();
      ParticlePresets::Smoke(*ps);
      ps->main.startColor = Color::Hex(0x8a5a2b);
      ps->main.gravityModifier = 0.4f;
      ps->main.playOnAwake = false;
      ps->main.simulationSpace = ParticleSimulationSpace::World;
      ps->emission.enabled = false;
      ps->sortingLayerName = "Effects";
    }
    if (n <= 2) Marker(w->FindChild("Valwe"), "np" + std::to_string(n), "tools/pump_marker.svg", {0.9f * px, 0.9f * px}, {0, 0});
  }
}
