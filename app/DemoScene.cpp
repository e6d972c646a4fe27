// The engine demo scene (--scene Demo): a drawn car on a
// wash spot, a sponge to drag over it (bubbles and a squish where they touch), a button
// that makes a star burst, a title, and the "BlockAll" layer that swallows touches for
// the first second, as the game's scenes do on entry.
#include <string>

#include "app/App.h"
#include "game/kit/SceneKit.h"
#include "game/scenes/SceneBuilders.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tween.h"
#include "game/effects/ParticlePresets.h"
#include "game/scenes/SceneTable.h"

namespace app {
using namespace engine;

namespace {

// Follows the pointer while held, keeping the grab offset.
class DemoDrag : public Behaviour {
  BW_COMPONENT(DemoDrag)
 public:
  // Stores the gap between object and pointer so the object does not jump to the finger. Grabbed
  // at x 5.2 while it stands at 5.5, it keeps 0.3 and lands at 1.3 when the pointer reaches 1.
  void OnMouseDown() override {
    Vec3 p = RectUtility::ScreenToWorld(Input::mousePosition().xy());
    grab_ = transform()->position() - Vec3{p.x, p.y, 0};
    grab_.z = 0;
    dragging_ = true;
  }
  void OnMouseDrag() override {
    if (!dragging_) return;
    Vec3 p = RectUtility::ScreenToWorld(Input::mousePosition().xy());
    Vec3 target{p.x + grab_.x, p.y + grab_.y, transform()->position().z};
    // The limits apply to the object's centre, so its edges may pass them; they keep it where it
    // can be grabbed again.
    target.x = mathf::Clamp(target.x, -8.5f, 8.5f);
    target.y = mathf::Clamp(target.y, -4.8f, 4.8f);
    transform()->SetPosition(target);
  }
  void OnMouseUp() override { dragging_ = false; }

 private:
  Vec3 grab_;
  bool dragging_ = false;
};

// The car: foams while the sponge rubs it, counts the bubbles, bobs gently.
class DemoCar : public Behaviour {
  BW_COMPONENT(DemoCar)
 public:
  Ref<ParticleSystem> bubbles;
  Ref<Text> counter;
  Ref<AudioSource> squish;
  // Shared with the star button, which adds to it directly; both write the total to the same
  // counter text.
  int count = 0;
  float t = 0;
  // Rest position, read once in Start. Update sets the position from it every frame, so moving the
  // car by other means has no lasting effect unless this changes too.
  Vec3 home;
  bool rubbing = false;
  float sinceBubble = 0;

  void Start() override { home = transform()->localPosition(); }
  void Update() override {
    t += Time::deltaTime;
    // The offset is worked out from home and not added to the last position, so the bob cannot
    // drift. It reaches 0.06 each way, and one swing takes 2 pi / 3, about 2.1 s.
    transform()->SetLocalPosition(home + Vec3{0, 0.06f * std::sin(t * 3.0f), 0});
    if (rubbing) {
      sinceBubble += Time::deltaTime;
      // One bubble per quarter second of contact, about every 15 frames at 60 fps. The timer is
      // not cleared when the sponge leaves, so short rubs add up.
      if (sinceBubble >= 0.25f) {
        sinceBubble = 0;
        ++count;
        if (counter) counter->text = "Bubbles: " + std::to_string(count);
      }
    }
  }
  // The other collider is not examined: the sponge carries the only other one in this scene. A
  // further collider would also make the car foam.
  void OnTriggerEnter2D(Collider2D*) override {
    rubbing = true;
    if (bubbles) bubbles->emission.enabled = true;
    if (squish) squish->Play();
    Log::Info("Sponge touches the car");
  }
  void OnTriggerExit2D(Collider2D*) override {
    rubbing = false;
    if (bubbles) bubbles->emission.enabled = false;
    if (squish) squish->Stop();
  }
};

// Lifts the blocking layer after a moment.
class DemoUnblock : public Behaviour {
  BW_COMPONENT(DemoUnblock)
 public:
  Ref<Image> layer;
  Routine Run() {
    co_await WaitForSeconds(1.0);
    // Only the ray blocking is switched off; the image itself stays. The test covers a layer
    // destroyed during the wait.
    if (layer) layer->raycastTarget = false;
    Log::Info("BlockAll off");
  }
  void Start() override { StartCoroutine(Run()); }
};

// The position is local to the parent; without a parent the object is a root and it is a world
// position. The layer name should be one that BuildDemo has defined.
GameObject* MakeSpriteObject(const char* name, const char* path, Vec2 px, Vec3 pos, const char* layer, int order,
                       GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = engine::MakeSprite(path, px);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  g->transform()->SetLocalPosition(pos);
  return g;
}

GameObject* MakeUi(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetSizeDelta(size);
  g->transform()->SetAnchoredPosition(pos);
  return g;
}

// Builds the scene from back to front and wires the parts together as they appear: the car's
// behaviour gets its bubbles, sound and counter once each exists, and the button's handler comes
// after everything it uses.
void BuildDemo(Scene&) {
  // Defined before any sprite names them. The rising orders put the sponge over the car and the
  // particles over both.
  SortingLayers::Define("Background", -10);
  SortingLayers::Define("Vehicle", 10);
  SortingLayers::Define("Tools", 20);
  SortingLayers::Define("Effects", 30);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();

  MakeSpriteObject("Background", "demo/background.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  MakeSpriteObject("Pad", "demo/pad.svg", {600, 200}, {0, -2.9f, 0}, "Background", 1);
  GameObject* car = MakeSpriteObject("CAR", "demo/car.svg", {720, 468}, {0, -1.2f, 0}, "Vehicle", 0);
  auto* box = car->AddComponent<BoxCollider2D>();
  // Smaller than the drawing: at 100 pixels to a unit the car is 7.2 by 4.68, so the sponge must
  // reach a little inside the outline before it foams.
  box->size = {6.4f, 3.6f};
  box->isTrigger = true;
  auto* carBehaviour = car->AddComponent<DemoCar>();

  // A child of the car, so the foam's source bobs along with it. Emission stays off until the
  // sponge touches.
  GameObject* foam = GameObject::Create("Bubbles", car);
  auto* ps = foam->AddComponent<ParticleSystem>();
  ParticlePresets::Bubbles(*ps);
  ps->sortingLayerName = "Effects";
  ps->emission.enabled = false;
  carBehaviour->bubbles = ps;

  auto* squish = car->AddComponent<AudioSource>();
  squish->clip = SynthLibrary::Get("sponge_scrub");
  // Looped because contact has no fixed length: OnTriggerEnter2D starts the sound and
  // OnTriggerExit2D stops it.
  squish->loop = true;
  squish->volume = 0.6f;
  carBehaviour->squish = squish;

  GameObject* sponge = MakeSpriteObject("Sponge", "demo/sponge.svg", {300, 210}, {5.5f, 1.5f, 0}, "Tools", 0);
  auto* sb = sponge->AddComponent<BoxCollider2D>();
  sb->size = {3.0f, 2.1f};
  sponge->AddComponent<DemoDrag>();

  GameObject* burst = GameObject::Create("Stars", nullptr);
  burst->transform()->SetPosition({-6.5f, 3.2f, 0});
  auto* stars = burst->AddComponent<ParticleSystem>();
  ParticlePresets::Stars(*stars);
  stars->sortingLayerName = "Effects";
  // Keeps the burst from going off when the scene opens; the button's handler plays it.
  stars->main.playOnAwake = false;

  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->transform()->SetSizeDelta({1920, 1080});

  GameObject* title = MakeUi("Title", canvasObj, {0, 440}, {1200, 140});
  auto* tt = title->AddComponent<Text>();
  tt->text = "Bubble Wash";
  tt->fontSize = 96;
  tt->color = scenekit::kInk;
  // The title breathes gently so the screen never looks frozen.
  DOScale(title->transform(), 1.06f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  GameObject* counter = MakeUi("Counter", canvasObj, {0, 330}, {800, 90});
  auto* ct = counter->AddComponent<Text>();
  ct->text = "Bubbles: 0";
  ct->fontSize = 56;
  ct->color = Color::Hex(0x1d5fa8);
  carBehaviour->counter = ct;

  GameObject* btn = MakeUi("btnBubbles", canvasObj, {-760, 320}, {220, 220});
  auto* bi = btn->AddComponent<Image>();
  bi->sprite = engine::MakeSprite("demo/star_button.svg", {220, 220});
  auto* chime = btn->AddComponent<AudioSource>();
  chime->clip = SynthLibrary::Get("chime");
  auto* button = btn->AddComponent<Button>();
  // The handler outlives this function and may run after one of these objects is gone, so it
  // captures Refs and tests them at each press.
  Ref<ParticleSystem> starsRef(stars);
  Ref<AudioSource> chimeRef(chime);
  Ref<Text> counterRef(ct);
  Ref<DemoCar> carRef(carBehaviour);
  button->onClick.AddListener([starsRef, chimeRef, counterRef, carRef] {
    if (starsRef) starsRef->Play();
    if (GameObject* b = GameObject::Find("btnBubbles")) DOPunchScale(b->transform(), {0.25f, 0.25f, 0}, 0.4f);
    if (chimeRef) chimeRef->Play();
    if (carRef && counterRef) {
      // Adds to the car's own count and not just to the text, so rubbing carries on from there: 7
      // becomes 17, and the next bubble shows 18.
      carRef->count += 10;
      counterRef->text = "Bubbles: " + std::to_string(carRef->count);
    }
    Log::Info("Star button pressed");
  });

  // Full-screen layer on top; swallows every touch while its ray blocking is on.
  GameObject* block = MakeUi("BlockAll", canvasObj, {0, 0}, {1920, 1080});
  auto* bl = block->AddComponent<Image>();
  // Alpha 0 makes the layer invisible, yet it still takes touches, since that depends on
  // raycastTarget.
  bl->color = Color(0, 0, 0, 0);
  bl->raycastTarget = true;
  block->AddComponent<DemoUnblock>()->layer = bl;
}

}  // namespace

// Must run before a scene is looked up or loaded by name. The scenes added here pass -1 as build
// index, while FirstScene asks for index 0.
void RegisterScenes() {
  RegisterGameScenes();
  // The engine demo stays reachable with --scene Demo.
  SceneManager::Register("Demo", -1, BuildDemo);
  // The reward panels, to look at with --scene.
  SceneManager::Register("RewardBoxes", -1, [](Scene& s) { BuildRewardPreviewScene(s, "gift"); });
  SceneManager::Register("RewardStars", -1, [](Scene& s) { BuildRewardPreviewScene(s, "stars"); });
}
std::string FirstScene() { return SceneManager::NameOfBuildIndex(0); }

}  // namespace app
