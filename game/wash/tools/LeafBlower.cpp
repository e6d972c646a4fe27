#include "game/wash/tools/LeafBlower.h"

#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

LeafBlower::LeafBlower() { RegisterMethod("TestClean", &LeafBlower::TestClean); }

// Dragged over the whole screen; let go, it settles beside the vehicle.
FingerDrag& LeafBlower::drag() {
  return *FingerDrag::Of(gameObject(), {.hold = {.yLo = -6, .yHi = 6}, .keepInView = true, .rest = {.yLo = -3, .yHi = 3.5f}});
}

// Null for numbers outside 1 to 5; TestClean dereferences the result unchecked because its loop
// stays in that range.
bool* LeafBlower::Flag(int n) {
  switch (n) {
    case 1: return &bLeaves1;
    case 2: return &bLeaves2;
    case 3: return &bLeaves3;
    case 4: return &bLeaves4;
    case 5: return &bLeaves5;
    default: return nullptr;
  }
}

ParticleSystem* LeafBlower::Cluster(int n) const {
  switch (n) {
    case 1: return psLeaves1.get();
    case 2: return psLeaves2.get();
    case 3: return psLeaves3.get();
    case 4: return psLeaves4.get();
    case 5: return psLeaves5.get();
    default: return nullptr;
  }
}

void LeafBlower::Awake() {
  drag();
  Air = gameObject()->FindChild("Air");
  if (Air) Air->SetActive(false);
  target = gameObject()->FindChild("Target");
  WashShell::Stop("Air");
  if (audioSource && !WashShell::SoundOn()) audioSource->SetEnabled(false);
}

void LeafBlower::Start() {
  // A scene may wire the children and the source after the blower was created.
  if (!Air) {
    Air = gameObject()->FindChild("Air");
    if (Air) Air->SetActive(false);
  }
  if (!target) target = gameObject()->FindChild("Target");
  if (audioSource && !WashShell::SoundOn()) audioSource->SetEnabled(false);
  // Slot n - 1 belongs to heap n, so this order must match the numbering in Cluster and Flag.
  Ref<ParticleSystem>* slots[] = {&psLeaves1, &psLeaves2, &psLeaves3, &psLeaves4, &psLeaves5};
  for (int n = 1; n <= 5; ++n)
    if (GameObject* g = washtool::Part("CAR/Leaves/Leaves" + std::to_string(n)))
      *slots[n - 1] = g->GetComponent<ParticleSystem>();
}

bool LeafBlower::OnTake(FingerDrag&) {
  InvokeRepeating("TestClean", 0.3, 0.3);
  washtool::HoldHelp();
  return true;
}

void LeafBlower::OnScrub(FingerDrag&, Vec3) {
  if (Air) Air->SetActive(true);
  WashShell::Play("Air");
}

void LeafBlower::OnLetGo(FingerDrag&, std::optional<Vec3> settle) {
  if (settle) {
    if (Air) Air->SetActive(false);
    WashShell::Stop("Air");
  }
  washtool::ReleaseHelp();
  CancelInvoke("TestClean");
}

void LeafBlower::TestClean() {
  if (!drag().held || !target) return;
  for (int n = 1; n <= 5; ++n) {
    ParticleSystem* ps = Cluster(n);
    if (!*Flag(n) || !ps) continue;  // blown already, or this vehicle has no such cluster
    if (washtool::Dist2D(ps->transform()->position(), target->transform()->position()) >= kReach) continue;
    ps->Play();
    // The heap itself is gone at once; only its burst of leaves is left flying.
    GameObject* heap = ps->gameObject();
    if (auto* img = heap->GetComponent<Image>()) img->SetEnabled(false);
    if (auto* sr = heap->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
    *Flag(n) = false;
    Destroy(heap, 1.5f);
    if (Gameplay::Instance) Gameplay::Instance->AddStarLeaves();
    WashShell::Play("Leaves");
    // The last heap this vehicle has: the job is done, whatever number it was drawn with.
    bool left = false;
    for (int k = 1; k <= 5; ++k) left = left || (*Flag(k) && Cluster(k));
    if (!left && Gameplay::Instance) Gameplay::Instance->CompleteStars(wash::Tool::LeafBlower);
    return;
  }
}
