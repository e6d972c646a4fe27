#include "game/wash/tools/WashToolBuilders.h"

#include "game/kit/SceneKit.h"
#include "game/wash/WashTools.h"
#include "game/wash/tools/ToolArt.h"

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
#include "game/wash/tools/LimitRotation.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/Sponge.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"
#include "game/wash/tools/bubblesChang.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "game/wash/tools/WheelBrush.h"

using namespace engine;
using namespace toolart;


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

// The rotating brush's sweep: it rolls in from the left, crosses the vehicle while the
// run counts its stars, and rolls out on the right; the roller wobbles as it spins.
namespace {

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

}  // namespace

GameObject* BuildRotatingBrushTool(GameObject* parent) {
  GameObject* brush = GameObject::Create("RotatingBrush2", parent, false);
  brush->transform()->SetPosition({0, 0, 0});
  GameObject* rod1 = GameObject::Create("rod1", brush);
  rod1->transform()->SetLocalPosition({-9, 0, 0});
  GameObject* rail = GameObject::Create("Rail", rod1);
  rail->transform()->SetLocalPosition({0, 3.55f, 0});
  scenekit::WorldSprite(rail, "wash/rotating_brush_rod.svg", {500, 60}, "Tools", 1);
  GameObject* rod2 = GameObject::Create("rod2", rod1);
  rod2->transform()->SetLocalPosition({0, 2.7f, 0});
  scenekit::WorldSprite(rod2, "wash/rotating_brush_hanger.svg", {90, 225}, "Tools", 2);
  GameObject* holder = GameObject::Create("part1Holder", rod2);
  holder->transform()->SetLocalPosition({0, -2.6f, 0});
  GameObject* roller = GameObject::Create("Roller", holder);
  scenekit::WorldSprite(roller, "wash/rotating_brush_bristles.svg", {290, 520}, "Tools", 3);
  GameObject* point = GameObject::Create("CleaningPosition", holder);
  point->transform()->SetLocalPosition({0, 0, 0});
  auto* foam = GameObject::Create("Foam", holder)->AddComponent<ParticleSystem>();
  ParticlePresets::Bubbles(*foam);
  foam->sortingLayerName = "Effects";
  // rod1 is the brush's first child: the controller takes child 0's animator.
  rod1->AddComponent<Animator>()->runtimeAnimatorController = BrushController();
  return brush;
}

std::vector<GameObject*> BuildWashTools() {
  GameObject* tools = GameObject::Create("Tools");
  BuildLeafBlowerTool(tools);
  BuildShearsTool(tools);
  BuildWheelBrushTool(tools);
  BuildSpongeTool(tools);
  BuildPolisherTool(tools);
  BuildCleaningClothTool(tools);
  BuildTirePumpTool(tools);
  GameObject* pumpCanvas = BuildGasPumpTool(nullptr, kGasPumpRest)->parent();

  GameObject* tools2 = GameObject::Create("Tools2");
  BuildWaterHoseTool(tools2);
  // No plan offers the water gun: its compressor waits switched off until it is taken up.
  if (GameObject* gun = BuildWaterGunTool(tools2, kCompressorAt))
    if (GameObject* compressor = gun->parent()) compressor->SetActive(false);

  GameObject* gantry = BuildRotatingBrushTool(nullptr);

  // Where the helping hand starts each demonstration: where a selected tool appears.
  for (const wash::ToolInfo& t : wash::Tools()) {
    if (t.tool == wash::Tool::RotatingBrush) continue;  // the brush runs by itself
    GameObject* mark = GameObject::Create(std::string("TutPosStart_") + t.tutorialState);
    mark->transform()->SetPosition({0.4f, -0.2f, 0});
  }
  return {tools, pumpCanvas, tools2, gantry};
}

// ---------------------------------------------------------------- water tools

namespace {

SpriteRenderer* Picture(GameObject* g, const std::string& path, Vec2 px, int order) {
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, px);
  sr->sortingLayerName = "Tools";
  sr->sortingOrder = order;
  return sr;
}

constexpr Vec2 kHoseSegmentPx{(kHoseLink + kHoseThickness) * 100, kHoseThickness * 100};

}  // namespace

GameObject* BuildHoseStartSegment(GameObject* parent, const std::string& name, Vec3 at, const std::string& tag,
                                  const std::string& sprite) {
  GameObject* s = GameObject::Create(name, parent);
  s->tag = tag;
  s->transform()->SetPosition(at);
  // A segment points back along the hose: its local +x end is the one nearer the tap.
  s->transform()->SetEulerAngles({0, 0, 180});
  auto* rb = s->AddComponent<Rigidbody2D>();
  rb->SetMass(10);
  rb->drag = 1.5f;  // a hose sways, it does not whip
  rb->angularDrag = 1.5f;
  // A trigger: the segment gets its turning weight without bumping into anything.
  auto* box = s->AddComponent<BoxCollider2D>();
  box->size = {kHoseLink, kHoseThickness};
  box->isTrigger = true;
  auto* hinge = s->AddComponent<HingeJoint2D>();
  hinge->anchor = {kHoseLink / 2, 0};
  // Centre to centre never more than one link: a fast drag cannot pull the hose apart.
  auto* rope = s->AddComponent<DistanceJoint2D>();
  rope->autoConfigureDistance = false;
  rope->distance = kHoseLink;
  rope->maxDistanceOnly = true;
  rope->SetEnabled(false);
  s->AddComponent<LimitRotation>()->SetEnabled(false);
  s->AddComponent<SegmentDistanceScale>();
  Picture(s, sprite, kHoseSegmentPx, 10);
  return s;
}

GameObject* BuildWaterHoseTool(GameObject* tools2) {
  constexpr Vec3 kTap{-8.45f, -1.0f, 0};
  constexpr Vec3 kNozzleRest{3.2f, 0.6f, 0};

  GameObject* root = GameObject::Create("WaterHose", tools2);
  GameObject* tap = GameObject::Create("Tap", root);
  tap->transform()->SetPosition(kTap + Vec3{-0.25f, 0, 0});
  Picture(tap, "tools/hose_reel.svg", {190, 190}, 12);

  GameObject* start = BuildHoseStartSegment(root, "Seg3", kTap + Vec3{kHoseLink / 2, 0, 0}, "T2",
                                            "tools/hose_segment.svg");

  GameObject* nozzle = GameObject::Create("Nozzle", root);
  nozzle->tag = "T2";
  nozzle->transform()->SetPosition(kNozzleRest);
  // On the nozzle itself, so a touch on it sorts in front of the vehicle.
  Picture(nozzle, "tools/nozzle.svg", {220, 150}, 20);
  auto* grip = nozzle->AddComponent<CircleCollider2D>();
  grip->radius = 0.8f;
  grip->isTrigger = true;
  nozzle->AddComponent<Animator>()->runtimeAnimatorController = WaterHose::BuildController();

  GameObject* end = GameObject::Create("EndSegment", nozzle);
  end->tag = "T2";
  end->transform()->SetLocalPosition({-0.95f, -0.3f, 0});
  end->transform()->SetLocalEulerAngles({0, 0, 180});
  auto* endBody = end->AddComponent<Rigidbody2D>();
  endBody->bodyType = RigidbodyType2D::Kinematic;  // carried by the nozzle
  auto* endBox = end->AddComponent<BoxCollider2D>();
  endBox->size = {kHoseLink, kHoseThickness};
  endBox->isTrigger = true;
  auto* endHinge = end->AddComponent<HingeJoint2D>();
  endHinge->anchor = {kHoseLink / 2, 0};
  // Pulls the last segment's far end onto the nozzle wherever the nozzle rests.
  endHinge->autoConfigureConnectedAnchor = false;
  endHinge->connectedAnchor = {-kHoseLink / 2, 0};
  Picture(end, "tools/hose_segment.svg", kHoseSegmentPx, 11);

  GameObject* jet = GameObject::Create("Jet", nozzle, false);
  jet->transform()->SetLocalPosition({1.45f, 0.12f, 0});
  Picture(jet, "tools/nozzle_jet.svg", {150, 60}, 19);

  GameObject* sprayObj = GameObject::Create("Spray", nozzle);
  sprayObj->transform()->SetLocalPosition({1.0f, 0.12f, 0});
  auto* ps = sprayObj->AddComponent<ParticleSystem>();
  ParticlePresets::WaterSpray(*ps);
  ps->main.playOnAwake = false;
  ps->main.startSpeed = {3, 4.5f};
  ps->main.startLifetime = {0.3f, 0.45f};
  ps->emission.rateOverTime = 60;
  ps->shape.rotation = -90;  // along the nozzle (+x)
  ps->shape.angle = 14;
  ps->sortingLayerName = "Effects";

  GameObject* splash = GameObject::Create("splash", nozzle);
  splash->transform()->SetLocalPosition({2.1f, 0.1f, 0});
  auto* wet = splash->AddComponent<CircleCollider2D>();
  wet->radius = 0.55f;
  wet->isTrigger = true;
  wet->SetEnabled(false);
  auto* rinse = splash->AddComponent<bubblesChang>();
  // Bubble pops fly from the rinsed bubble; the effect lives beside the splash so it
  // stays when the splash is sent away at the end of the rinse.
  GameObject* pops = GameObject::Create("BubblePops", nozzle);
  auto* popPs = pops->AddComponent<ParticleSystem>();
  ParticlePresets::Bubbles(*popPs);
  popPs->main.playOnAwake = false;
  popPs->main.looping = false;
  popPs->emission.rateOverTime = 0;
  popPs->main.simulationSpace = ParticleSimulationSpace::World;
  popPs->sortingLayerName = "Effects";
  auto* popSrc = pops->AddComponent<AudioSource>();
  popSrc->clip = SynthLibrary::Get("bubble_pop");
  popSrc->volume = 0.6f;
  rinse->popParticles = popPs;
  rinse->popSound = popSrc;
  GameObject::Create("testPos", splash);
  GameObject* splashArt = GameObject::Create("SplashArt", splash, false);
  Picture(splashArt, "tools/nozzle_splash.svg", {150, 130}, 19);

  auto* hose = nozzle->AddComponent<WaterHose>();
  hose->StartSegment = start;
  hose->EndSegment = end;
  hose->spalch = splash;
  hose->offset = {kHoseLink, 0, 0};
  hose->spray = ps;
  return root;
}

GameObject* BuildWaterSheet(GameObject* vehicleCar) {
  GameObject* mask = GameObject::Create("MaskWater", vehicleCar);
  GameObject* water = GameObject::Create("Water", mask);
  water->transform()->SetAnchoredPosition({0, 350});
  water->transform()->SetSizeDelta({1200, 180});
  auto* img = water->AddComponent<Image>();
  img->sprite = MakeSprite("wash/water_sheet.svg", {1200, 500});
  img->color = Color(1, 1, 1, 0);
  // Water never takes a touch or the hose's dirt test from what it covers.
  img->raycastTarget = false;
  return water;
}

GameObject* BuildSpongeTool(GameObject* toolsParent) {
  GameObject* s = GameObject::Create("Sponge", toolsParent, false);
  // The picture sits on the sponge itself: touches on its collider sort by it, in front
  // of the vehicle's dirt.
  auto* sr = s->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite("tools/sponge.svg", {230, 160});
  sr->sortingLayerName = "Tools";
  sr->sortingOrder = 20;

  GameObject* foam = GameObject::Create("Foam", s, false);
  foam->transform()->SetLocalPosition({0, -0.6f, 0});
  auto* foamArt = foam->AddComponent<SpriteRenderer>();
  foamArt->sprite = MakeSprite("tools/foam_puff.svg", {260, 110});
  foamArt->sortingLayerName = "Tools";
  foamArt->sortingOrder = 21;
  auto* ps = GameObject::Create("Suds", foam)->AddComponent<ParticleSystem>();
  ParticlePresets::Bubbles(*ps);
  ps->sortingLayerName = "Tools";
  ps->sortingOrder = 22;

  auto* box = s->AddComponent<BoxCollider2D>();
  box->size = {2.1f, 1.5f};
  box->isTrigger = true;
  s->AddComponent<Animator>()->runtimeAnimatorController = Sponge::BuildController();
  auto* squish = s->AddComponent<AudioSource>();
  squish->clip = SynthLibrary::Get("squish");
  squish->volume = 0.5f;
  s->AddComponent<Sponge>();
  s->AddComponent<SopeControler>();
  return s;
}
