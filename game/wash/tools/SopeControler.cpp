#include "game/wash/tools/SopeControler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/effects/Drag.h"
#include "game/shell/setting.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"

using namespace engine;

engine::Ref<SopeControler> SopeControler::ins;

BW_STATIC_RESET(SopeControler) { SopeControler::ins.reset(); }

namespace {

void SetImage(GameObject* g, bool on) {
  if (!g) return;
  if (auto* img = g->GetComponent<Image>()) img->SetEnabled(on);
}

void SetCircle(GameObject* g, bool on) {
  if (!g) return;
  if (auto* c = g->GetComponent<CircleCollider2D>()) c->SetEnabled(on);
}

}  // namespace

SopeControler::SopeControler() {
  // Registered under this name because FoamingComplete calls it through Invoke by string.
  RegisterMethod("Reactive_bubles_Collider", &SopeControler::Reactive_bubles_Collider);
}

void SopeControler::Start() {
  ins = this;
  bubblesHolder = GameObject::Find("CAR/Bubbles", true);
  anim = gameObject()->GetComponent<Animator>();
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children()) SetCircle(child.get(), true);
}

void SopeControler::OnDestroy() {
  // Cleared only if it still points here, so destroying an old sponge does not drop a newer one
  // that has taken its place.
  if (ins.get() == this) ins.reset();
}

void SopeControler::OnMouseDown() {
  if (anim) anim->SetBool("clean", true);
  WashShell::Play("Sponge");
}

void SopeControler::OnMouseUp() {
  if (anim) anim->SetBool("clean", false);
  WashShell::Stop("Sponge");
}

void SopeControler::OnTriggerEnter2D(Collider2D* other) {
  if (gameObject()->name != "Sponge" || !other) return;
  GameObject* anchor = other->gameObject();
  if (!anchor->CompareTag("ANCHOR")) return;
  ++bubuleCount;
  SetCircle(anchor, false);
  SetImage(anchor, true);

  if (Gameplay* gp = Gameplay::Instance) gp->CountReached(wash::Tool::Sponge, bubuleCount);
  // Only a counted bubble can finish the foaming: an empty holder never completes here.
  if (bubblesHolder && bubuleCount == bubblesHolder->childCount()) FoamingComplete();
}

void SopeControler::FoamingComplete() {
  Log::Info("vosk");
  foamed = true;
  if (anim) anim->SetBool("clean", false);
  // The controller takes it from here: the last star, and the hose handed over to rinse.
  if (Gameplay* gp = Gameplay::Instance) gp->Covered(wash::Tool::Sponge);
  else setting::Vibration_func_vosk();

  // The sponge's own part: it lets go and leaves the vehicle, and is put away next frame.
  WashShell::Stop("Sponge");
  if (auto* box = gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (Drag* d = gameObject()->GetComponent<Drag>()) Destroy(d);
  transform()->SetLocalPosition({1000, 1000, 101});
  Invoke("Reactive_bubles_Collider", 0);
}

void SopeControler::Reactive_bubles_Collider() { gameObject()->SetActive(false); }

// Both triggers work from any state, so a bubble can be popped whether it rests or wobbles.
std::shared_ptr<AnimatorController> BuildBubbleController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Bubble";
  c->AddTrigger("activate");
  c->AddTrigger("disable");
  auto rest = std::make_shared<AnimationClip>("Rest", 0.1f);
  rest->Curve("", AnimProperty::LocalScale, {{0, 1}});
  // A soft wobble while it waits to be rinsed.
  auto wobble = std::make_shared<AnimationClip>("Wobble", 1.6f, true);
  // First and last keys are equal on both axes, so the loop closes without a jump.
  wobble->Curve("", AnimProperty::LocalScaleX, {{0, 1}, {0.8f, 1.08f}, {1.6f, 1}})
      .Curve("", AnimProperty::LocalScaleY, {{0, 1.06f}, {0.8f, 0.97f}, {1.6f, 1.06f}});
  auto pop = std::make_shared<AnimationClip>("Pop", 0.25f);
  // Ends at scale 0, which makes the bubble vanish while its image stays enabled.
  pop->Curve("", AnimProperty::LocalScale, {{0, 1}, {0.1f, 1.3f}, {0.25f, 0}});
  c->AddState("Rest", rest);
  c->AddState("Wobble", wobble);
  c->AddState("Pop", pop);
  c->AddAnyStateTransition("Wobble").If("activate");
  c->AddAnyStateTransition("Pop").If("disable");
  return c;
}

// Lays the anchors out in rows and hides their images until the sponge touches them. A count of
// zero or less gives an empty holder.
GameObject* BuildBubbleAnchors(GameObject* vehicleCar, int count, Vec2 bodySize) {
  // A plain holder, not a rect: its children sit at their positions in body pixels.
  GameObject* holder = GameObject::Create("Bubbles", vehicleCar);
  if (count <= 0) return holder;
  // Rows from the sills up to the roof, each a little narrower, like a vehicle's side.
  const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(count / 3.0))));
  std::vector<int> perRow(rows, count / rows);
  for (int r = 0; r < count % rows; ++r) ++perRow[r];
  auto shared = BuildBubbleController();
  int made = 0;
  for (int r = 0; r < rows; ++r) {
    // A single row sits at half height, which also avoids dividing by zero. For a 1200 by 600
    // body, y runs from 108 to 420 and the half width from 504 down to 348.
    float fy = rows == 1 ? 0.5f : static_cast<float>(r) / (rows - 1);
    float y = bodySize.y * (0.18f + 0.52f * fy);
    float half = bodySize.x * (0.42f - 0.13f * fy);
    for (int k = 0; k < perRow[r]; ++k) {
      float fx = perRow[r] == 1 ? 0.5f : static_cast<float>(k) / (perRow[r] - 1);
      // Every other row shifts half a step so the foam closes up.
      float step = perRow[r] > 1 ? 2 * half / (perRow[r] - 1) : 0;
      // Even rows move a quarter step left and odd rows a quarter step right, half a step apart in
      // all. With 18 anchors and a half width of 504 the step is 59.3, so the lowest row starts at
      // -518.8.
      float x = -half + 2 * half * fx + ((r % 2) ? step * 0.25f : -step * 0.25f);
      GameObject* a = GameObject::Create("Bubble" + std::to_string(++made), holder);
      a->tag = "ANCHOR";
      a->transform()->SetLocalPosition({x, y, 0});
      a->transform()->SetSizeDelta({110, 96});
      auto* img = a->AddComponent<Image>();
      img->sprite = MakeSprite("tools/foam_bubble.svg", {110, 96});
      // The bubble pictures must not catch pointer events meant for what lies beneath them.
      img->raycastTarget = false;
      img->SetEnabled(false);
      auto* c = a->AddComponent<CircleCollider2D>();
      c->radius = 25;
      c->isTrigger = true;
      a->AddComponent<Animator>()->runtimeAnimatorController = shared;
    }
  }
  return holder;
}
