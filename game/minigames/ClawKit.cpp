/*
 * Creates the common objects of the claw scenes and switches them later. The builder calls the
 * makers while a scene is put together; during play, ClawMachineHandler reaches the same objects
 * again by name through the sound and switch functions. Nothing is cached, so each call by name
 * searches the scene anew, and a name that is not found is passed over.
 */
#include "game/minigames/ClawKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ToolkitButton.h"
#include "game/shell/SoundManager.h"

using namespace engine;

namespace clawkit {

GameObject* WorldButton(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 px,
                        Vec3 localPos, const std::string& layer, int order, std::function<void()> onClick) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(localPos);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(sprite, px);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  auto* box = g->AddComponent<BoxCollider>();
  // A hundred pixels make one unit, so a picture 160 pixels wide gets a box 1.6 wide.
  box->size = {px.x / 100.0f, px.y / 100.0f, 1};
  auto* b = g->AddComponent<ToolkitButton>();
  Transform* t = g->transform();
  b->OnDown.AddListener([t] {
    // Completing the running squeeze first brings the scale back to normal; a quick second press
    // would otherwise start from a half-squeezed size.
    DOKill(t, true);
    DOPunchScale(t, {-0.12f, -0.12f, 0}, 0.25f, 6, 0.6f);
    if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
  });
  // Without a handler the button still squeezes and clicks.
  if (onClick) b->OnClick.AddListener(std::move(onClick));
  return g;
}

AudioSource* SoundObject(const std::string& name, GameObject* parent, const std::string& clip, float volume,
                         bool loop) {
  GameObject* g = GameObject::Create(name, parent);
  auto* s = g->AddComponent<AudioSource>();
  s->clip = SynthLibrary::Get(clip);
  s->volume = volume;
  s->loop = loop;
  return s;
}

void PlaySound(std::string_view name) {
  GameObject* g = GameObject::Find(name, true);
  // Only starting is tied to the sound setting. StopSound ignores it, so a loop begun while sound
  // was on can still be stopped after it is turned off.
  if (!g || SoundManager::soundOn != 1) return;
  if (auto* s = g->GetComponent<AudioSource>()) {
    s->Stop();
    s->Play();
  }
}

void StopSound(std::string_view name) {
  if (GameObject* g = GameObject::Find(name, true))
    if (auto* s = g->GetComponent<AudioSource>()) s->Stop();
}

TextMesh* Label(const std::string& name, GameObject* parent, const std::string& text, int size, Vec3 localPos,
                const std::string& layer, int order, Color color) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(localPos);
  auto* t = g->AddComponent<TextMesh>();
  t->text = text;
  t->fontSize = size;
  t->characterSize = 1;
  t->color = color;
  t->sortingLayerName = layer;
  t->sortingOrder = order;
  return t;
}

GameObject* Veil(GameObject* parent, int order) {
  GameObject* g = GameObject::Create("Veil", parent);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite("claw/veil.svg", {1920, 1080});
  sr->sortingLayerName = "UI";
  sr->sortingOrder = order;
  auto* box = g->AddComponent<BoxCollider>();
  box->size = {19.2f, 10.8f, 1};
  return g;
}

// Affects just the BoxCollider2D that GetComponent returns; the claw's circle and polygon
// colliders are switched by ClawMachineHandler itself.
bool SetBox2D(GameObject* g, bool on) {
  if (!g) return false;
  auto* c = g->GetComponent<BoxCollider2D>();
  if (!c) return false;
  c->SetEnabled(on);
  return true;
}

bool SetBox3D(GameObject* g, bool on) {
  if (!g) return false;
  auto* c = g->GetComponent<BoxCollider>();
  if (!c) return false;
  c->SetEnabled(on);
  return true;
}

// A name that is not found arrives as null and comes back as false.
bool SetBox2D(std::string_view name, bool on) { return SetBox2D(GameObject::Find(name, true), on); }
bool SetBox3D(std::string_view name, bool on) { return SetBox3D(GameObject::Find(name, true), on); }

void SetToolkitButton(std::string_view name, bool on) {
  if (GameObject* g = GameObject::Find(name, true))
    if (auto* b = g->GetComponent<ToolkitButton>()) b->SetEnabled(on);
}

}  // namespace clawkit
