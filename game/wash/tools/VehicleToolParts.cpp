// What the tools need on a staged vehicle's own parts.
#include <string>

#include "game/effects/ParticlePresets.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/wash/tools/Branch.h"
#include "game/wash/tools/ToolArt.h"
#include "game/wash/tools/WashToolBuilders.h"

using namespace engine;
using namespace toolart;

namespace {

// Returns the component already on the object, adding one only when there is none, so a second
// pass over the same vehicle keeps the existing one and its state.
template <class T>
T* Ensure(GameObject* g) {
  if (T* t = g->GetComponent<T>()) return t;
  return g->AddComponent<T>();
}

// A child already called `name` counts as the marker being in place. A null `at` is accepted, so
// callers can pass a FindChild result straight in. Only the Image is disabled; the object stays
// active, and UiArt's default leaves it out of raycasts.
void Marker(GameObject* at, const std::string& name, const std::string& path, Vec2 size, Vec2 offset) {
  if (!at || at->FindChild(name)) return;
  Image* img = UiArt(at, name, path, size, offset);
  img->SetEnabled(false);
}

}  // namespace

void AttachToolParts(GameObject* car, float pixelsPerUnit) {
  if (!car) return;
  // Zero or a negative scale falls back to 100, so sizes written as world units times px never
  // collapse: 1.2f * px is then 120 local units.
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
      // Tests for the base type, so a collider of another shape is kept too.
      if (!g->GetComponent<Collider2D>()) {
        auto* c = g->AddComponent<BoxCollider2D>();
        Vec2 size = g->transform()->sizeDelta();
        // Only the width decides: a branch with no laid-out width gets 120 x 50 at the default
        // scale.
        c->size = size.x > 0 ? size : Vec2{1.2f * px, 0.5f * px};
        c->isTrigger = true;
      }
      if (!g->FindChild("H1")) {
        Vec2 size = g->transform()->sizeDelta();
        if (size.x <= 0) size = {1.2f * px, 0.5f * px};
        // The glow is 20 units larger each way, so a 120 x 50 branch gets 140 x 70.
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
    // Wheel 2 counts as muddy only if its own "WheelDirt02" exists; clean wheels get no spray.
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
    // A third wheel gets no marker, even if it has a valve.
    if (n <= 2) Marker(w->FindChild("Valwe"), "np" + std::to_string(n), "tools/pump_marker.svg", {0.9f * px, 0.9f * px}, {0, 0});
  }
}
