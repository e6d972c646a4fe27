/*
 * Builds scene pieces in code: cameras, canvases, sprites, UI rects, buttons and particle bursts.
 * The larger helpers stack on the smaller ones: a picture button takes its rect from UiObject, its
 * art from UiImage and its tap from OnClick. The order inside matters, because UiImage makes the
 * sprite at the size the rect already has. The one piece of state kept here is the press sound,
 * installed from outside and read at each press.
 */
#include "game/kit/SceneKit.h"

#include "engine/audio/SynthLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace scenekit {

namespace {
// Null until installed. The press listener reads it on each tap, so buttons built earlier pick up
// a sound set later.
void (*pressSound)() = nullptr;
}  // namespace

void SetPressSound(void (*play)()) { pressSound = play; }

// Builders name these layers by string, as Burst does with "Effects" and HudCanvas with "UI", so a
// rename here has to be made there too.
void DefineSortingLayers() {
  SortingLayers::Define("Background", -10);
  SortingLayers::Define("Vehicle", 10);
  SortingLayers::Define("Tools", 20);
  SortingLayers::Define("Effects", 30);
  SortingLayers::Define("UI", 100);
}

GameObject* MainCamera(float orthographicSize, Color background) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  // Ten units back from the z = 0 plane where the scenes are laid out. The default size of 5.4 is
  // half the height, so the view is 10.8 units high: 1080 reference pixels at 100 to the unit.
  cam->transform()->SetPosition({0, 0, -10});
  auto* c = cam->AddComponent<Camera>();
  c->orthographicSize = orthographicSize;
  c->backgroundColor = background;
  return cam;
}

GameObject* ScreenCanvas(const std::string& name, int sortingOrder) {
  GameObject* g = GameObject::Create(name);
  auto* cv = g->AddComponent<Canvas>();
  cv->sortingOrder = sortingOrder;
  g->transform()->SetSizeDelta({1920, 1080});
  return g;
}

GameObject* BlockAllLayer(GameObject* canvas, bool on) {
  GameObject* block = UiObject("BlockAll", canvas, {0, 0}, {1920, 1080});
  auto* img = block->AddComponent<Image>();
  img->color = Color(0, 0, 0, 0);
  // The object stays active either way; this flag alone decides whether it swallows touches.
  img->raycastTarget = on;
  return block;
}

GameObject* SpriteObject(const std::string& name, const std::string& path, Vec2 px, Vec3 pos, const std::string& layer,
                         int order, GameObject* parent) {
  GameObject* g = GameObject::Create(name, parent);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, px);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  g->transform()->SetLocalPosition(pos);
  return g;
}

GameObject* UiObject(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool active) {
  GameObject* g = GameObject::Create(name, parent, active);
  g->transform()->SetSizeDelta(size);
  g->transform()->SetAnchoredPosition(pos);
  return g;
}

Image* UiImage(GameObject* g, const std::string& path, Color color) {
  auto* img = g->AddComponent<Image>();
  // Made at the rect's present size, so set the size before calling; a later resize does not come
  // back here.
  img->sprite = MakeSprite(path, g->transform()->sizeDelta());
  img->color = color;
  // Off, so decoration lets taps through to what lies beneath; TapPicture and PressPicture switch
  // it on again.
  img->raycastTarget = false;
  return img;
}

AudioSource* ClipSource(GameObject* on, const char* clip, float volume) {
  auto* s = on->AddComponent<AudioSource>();
  s->clip = SynthLibrary::Get(clip);
  s->volume = volume;
  return s;
}

Text* UiText(GameObject* g, const std::string& text, int fontSize, Color color) {
  auto* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

GameObject* WorldCanvas(const std::string& name, const std::string& layer, int order) {
  GameObject* g = GameObject::Create(name);
  auto* cv = g->AddComponent<Canvas>();
  cv->renderMode = RenderMode::WorldSpace;
  cv->sortingLayerName = layer;
  cv->sortingOrder = order;
  g->transform()->SetSizeDelta({1920, 1080});
  // 1920 x 1080 at 0.01 makes the canvas 19.2 x 10.8 world units, as high as the default camera's
  // view.
  g->transform()->SetLocalScale({0.01f, 0.01f, 1});
  return g;
}

GameObject* HudCanvas(const std::string& name, int order) {
  GameObject* g = ScreenCanvas(name, order);
  auto* cv = g->GetComponent<Canvas>();
  cv->renderMode = RenderMode::ScreenSpaceCamera;
  cv->sortingLayerName = "UI";
  return g;
}

Image* WashPic(GameObject* parent, const std::string& name, const std::string& path, Vec2 pos, Vec2 size, bool active) {
  GameObject* g = UiObject(name, parent, pos, size, active);
  return UiImage(g, "wash/" + path);
}

SpriteRenderer* WorldSprite(GameObject* g, const std::string& path, Vec2 px, const std::string& layer, int order,
                            Vec2 pivot) {
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, px, pivot);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

void OnClick(GameObject* g, std::function<void()> f) {
  auto* b = g->GetComponent<Button>();
  // An existing Button is reused, so a second call adds another listener beside the first.
  if (!b) b = g->AddComponent<Button>();
  b->onClick.AddListener(std::move(f));
}

void Shade(GameObject* panel) {
  GameObject* g = UiObject("Shade", panel, {0, 0}, {1920, 1080});
  // Made without UiImage, so raycastTarget keeps the Image's own default instead of being turned
  // off.
  auto* img = g->AddComponent<Image>();
  img->color = Color(0.17f, 0.13f, 0.25f, 0.45f);
}

ParticleSystem* Burst(const std::string& name, Vec3 at, void (*preset)(ParticleSystem&), bool activeAtStart) {
  GameObject* g = GameObject::Create(name, nullptr, activeAtStart);
  g->transform()->SetPosition(at);
  auto* ps = g->AddComponent<ParticleSystem>();
  // The preset runs before the layer is set, so the layer below wins over one the preset may
  // choose.
  preset(*ps);
  ps->sortingLayerName = "Effects";
  return ps;
}

GameObject* UiPicture(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& path,
                      bool active) {
  GameObject* g = UiObject(name, parent, pos, size, active);
  UiImage(g, path);
  return g;
}

GameObject* ChildRect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 pivot) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetSizeDelta(size);
  g->transform()->SetPivot(pivot);
  g->transform()->SetAnchoredPosition(pos);
  return g;
}

Text* BoldText(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
               Color color, bool active) {
  GameObject* g = UiObject(name, parent, pos, size, active);
  Text* t = UiText(g, text, fontSize, color);
  t->fontStyle = FontStyle::Bold;
  return t;
}

GameObject* ShadowedWord(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
                         int fontSize, Color color) {
  GameObject* g = UiObject(name, parent, pos, size);
  UiText(g, text, fontSize, kInk)->fontStyle = FontStyle::Bold;
  // Five pixels left and seven up from the ink, which therefore shows at the lower right.
  GameObject* face = UiObject("Fill", g, {-5, 7}, size);
  UiText(face, text, fontSize, color)->fontStyle = FontStyle::Bold;
  return g;
}

GameObject* TapPicture(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& path,
                       std::function<void()> f) {
  GameObject* g = UiObject(name, parent, pos, size);
  UiImage(g, path)->raycastTarget = true;
  OnClick(g, std::move(f));
  return g;
}

GameObject* PressPicture(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& path,
                         std::function<void()> f, bool active, bool click) {
  GameObject* g = UiObject(name, parent, pos, size, active);
  UiImage(g, path)->raycastTarget = true;
  // The listener keeps a Ref and not a raw pointer; Wiggle returns at once on null.
  Ref<GameObject> ref = g;
  OnClick(g, [ref, click, f = std::move(f)] {
    // Feedback comes before `f`, so it has begun whatever `f` does to the scene. An empty `f`
    // leaves just the click and the wiggle.
    if (click && pressSound) pressSound();
    Wiggle(ref.get());
    if (f) f();
  });
  return g;
}

void Wiggle(GameObject* g) {
  if (!g) return;
  Transform* t = g->transform();
  // Stops a wiggle still running, or two chains would pull at the same rotation.
  DOKill(t);
  // Absolute angles, so a second tap mid-wiggle still ends upright.
  Ref<GameObject> ref = g;
  // Swings to 9 degrees, over to -6, then upright: 0.06 + 0.08 + 0.07 = 0.21 seconds in all. Each
  // leg starts when the one before completes and checks the Ref first, since the object may be
  // gone by then.
  DOLocalRotate(t, {0, 0, 9}, 0.06f).SetEase(Ease::OutQuad).OnComplete([ref] {
    if (!ref) return;
    DOLocalRotate(ref->transform(), {0, 0, -6}, 0.08f).SetEase(Ease::InOutQuad).OnComplete([ref] {
      if (ref) DOLocalRotate(ref->transform(), {0, 0, 0}, 0.07f).SetEase(Ease::OutQuad);
    });
  });
}

}  // namespace scenekit
