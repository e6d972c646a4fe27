#include "game/wash/tools/WheelBrush.h"

#include "engine/core/Statics.h"
#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

bool WheelBrush::bWheelBrushEnabled = true;

BW_STATIC_RESET(WheelBrush) { WheelBrush::bWheelBrushEnabled = true; }

namespace {
// For n = 2 this gives "CAR/Wheel2/AnimationHolder/Mask/Wheel/WheelDirt02"; the literal 0 before
// the number suits single digits only.
std::string DirtPath(int n) {
  return "CAR/Wheel" + std::to_string(n) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(n);
}
}  // namespace

// InvokeRepeating and CancelInvoke refer to the method by this string, so the names must stay
// equal.
WheelBrush::WheelBrush() { RegisterMethod("TestWheel", &WheelBrush::TestWheel); }

// Held within y [-5, 5], not kept on screen: the brush reaches for the wheels at the
// screen's foot. Let go, it settles beside the vehicle.
FingerDrag& WheelBrush::drag() {
  return *FingerDrag::Of(gameObject(), {.hold = {.yLo = -5, .yHi = 5}, .rest = {.yLo = -2, .yHi = 3}});
}

void WheelBrush::Awake() { drag(); }

// Gives null outside 1 to 3. Start and Scrub dereference the result unchecked, so they pass only
// valid wheel numbers.
int* WheelBrush::DirtStatus(int n) {
  switch (n) {
    case 1: return &dirtWheel1Status;
    case 2: return &dirtWheel2Status;
    case 3: return &dirtWheel3Status;
    default: return nullptr;
  }
}

// Null also stands for a wheel whose particles were not found, so callers test the result.
ParticleSystem* WheelBrush::Dirt(int n) const {
  switch (n) {
    case 1: return psDirt1.get();
    case 2: return psDirt2.get();
    case 3: return psDirt3.get();
    default: return nullptr;
  }
}

void WheelBrush::StopDirt() {
  for (int n = 1; n <= 3; ++n)
    if (ParticleSystem* ps = Dirt(n)) {
      ps->Stop();
      ps->emission.enabled = false;
    }
}

void WheelBrush::Start() {
  anim = gameObject()->GetComponent<Animator>();
  washtool::MuteOwnAudioWhenSoundOff(gameObject());
  Ref<ParticleSystem>* slots[] = {&psDirt1, &psDirt2, &psDirt3};
  for (int n = 1; n <= 3; ++n) {
    const std::string wheel = "Wheel" + std::to_string(n);
    GameObject* g = washtool::Part(wheel + "/psDirt");
    if (ParticleSystem* ps = g ? g->GetComponent<ParticleSystem>() : nullptr) {
      *slots[n - 1] = ps;
      LeftToBeCleaned += wheel + ",";
    } else {
      *DirtStatus(n) = 7;  // nothing to scrub on this wheel
    }
  }
  // Must follow the loop above, because StopDirt reaches the particles through the slots filled
  // there.
  StopDirt();
  InvokeRepeating("TestWheel", 0.1, 0.05);
  for (int n = 1; n <= 3; ++n) {
    dirt_[n - 1] = washtool::Part(DirtPath(n));
    arrow_[n - 1] = washtool::Part("Arrow" + std::to_string(n));
  }
  PlaceArrows(false);
}

int WheelBrush::Status(int n) const {
  return n == 1 ? dirtWheel1Status : n == 2 ? dirtWheel2Status : dirtWheel3Status;
}

// At rest the arrows of wheels 1 and 2 sit on their mud; while the brush is held they step
// aside for the one of wheel 3, which joins its wheel then.
void WheelBrush::PlaceArrows(bool dragging) {
  for (int n = 1; n <= (dragging ? 3 : 2); ++n) {
    GameObject* dirt = dirt_[n - 1].get();
    GameObject* arrow = arrow_[n - 1].get();
    // An arrow already under its mud is skipped, so OnDrag can call this on every move.
    if (!dirt || !arrow || arrow->parent() == dirt) continue;
    arrow->SetParent(dirt, false);
    arrow->transform()->SetLocalPosition(dirt->transform()->localPosition());
  }
}

// The eighth hit raises the counter to 8 before the fade has finished, so the arrow goes slightly
// ahead of the mud.
bool WheelBrush::StillMuddy(int n) const {
  const GameObject* dirt = dirt_[n - 1].get();
  if (!dirt || !dirt->activeInHierarchy() || Status(n) > 7) return false;
  const Image* img = dirt->GetComponent<Image>();
  return img && img->enabled();
}

// Every frame the brush is out: an arrow shows over a wheel only while that wheel's mud
// is still there to scrub. Scrubbed off, put away by the next button or hidden by the
// plan, its arrow goes with it.
void WheelBrush::LateUpdate() {
  for (int n = 1; n <= 3; ++n) washtool::SetImage(arrow_[n - 1].get(), StillMuddy(n) && (drag().held ? n == 3 : n != 3));
}

bool WheelBrush::OnTake(FingerDrag&) {
  CancelInvoke();
  InvokeRepeating("TestWheel", 0.1, 0.1);
  if (!anim) anim = gameObject()->GetComponent<Animator>();
  if (anim) anim->SetBool("clean", true);
  WashShell::Play("WheelBrush");
  washtool::HoldHelp();
  return true;
}

void WheelBrush::OnScrub(FingerDrag&, Vec3) { PlaceArrows(true); }

void WheelBrush::OnLetGo(FingerDrag&, std::optional<Vec3>) {
  if (anim) anim->SetBool("clean", false);
  WashShell::Stop("WheelBrush");
  StopDirt();
  bCleaning = false;
  washtool::ReleaseHelp();
}

void WheelBrush::OnDisable() {
  bCleaning = false;
  if (anim) anim->SetBool("clean", false);
  // (Looked up, not added: the brush may be going away with its object.)
  if (auto* d = gameObject()->GetComponent<FingerDrag>()) d->held = false;
  StopDirt();
  // Put away, the brush takes its arrows along; they come back when it is taken up again.
  for (auto& arrow : arrow_) washtool::SetImage(arrow.get(), false);
}

void WheelBrush::TestWheel() {
  if (!drag().held) return;
  pointerData.position = drag().finger;
  if (GameObject* hit = washtool::FirstHitStartingWith(pointerData.position, "WheelDirt"); hit && !bCleaning) {
    bCleaning = true;  // at once, so the next test cannot start a second run
    StartCoroutine(Scrub(Ref<GameObject>(hit)));
  }
  if (!bCleaning) StopDirt();
}

// The mud is held in a Ref and tested again after each wait, since it may be destroyed in between.
Routine WheelBrush::Scrub(Ref<GameObject> dirt) {
  bCleaning = true;
  co_await WaitForSeconds(0.01);
  if (!dirt) {
    bCleaning = false;
    co_return;
  }
  const std::string name = dirt->name;
  const int n = name == "WheelDirt01" ? 1 : name == "WheelDirt02" ? 2 : name == "WheelDirt03" ? 3 : 0;
  int s = 0;
  if (n != 0) {
    // s is the count before this hit: 0 for the first and 7 for the eighth, which removes the mud.
    s = (*DirtStatus(n))++;
    for (int k = 1; k <= 3; ++k)
      if (ParticleSystem* ps = Dirt(k)) {
        if (k == n) {
          ps->emission.enabled = true;
          ps->Play();
        } else {
          ps->Stop();
          ps->emission.enabled = false;
        }
      }
    if (Gameplay::Instance) Gameplay::Instance->AddStarWheelBrush(n, s);
  } else {
    StopDirt();
  }

  // Each hit adds 1/7 to t: it is 0 for s = 1 and 6/7 for s = 7, so the fade starts at alpha 1 and
  // 1/7 respectively.
  const float t = (5.f * s - 5.f) / 35.f;
  for (int i = 0; i <= 5; ++i) {
    co_await WaitForSeconds(0.01);
    if (dirt) washtool::SetAlpha(dirt->GetComponent<Image>(), 1 - t - i / 5.f);
  }
  if (s == 7 && dirt) {
    // The mud sits at WheelN/AnimationHolder/Mask/Wheel/WheelDirt0N.
    GameObject* wheel = dirt.get();
    // Four steps up from WheelDirt02 pass Wheel, Mask and AnimationHolder and end at Wheel2, the
    // name listed in LeftToBeCleaned.
    for (int up = 0; up < 4 && wheel; ++up) wheel = wheel->parent();
    if (wheel) washtool::RemoveEntry(LeftToBeCleaned, wheel->name);
    Destroy(dirt.get());
    StopDirt();
  }
  bCleaning = false;
  if (dirtWheel1Status == 7 && dirtWheel2Status == 7 && dirtWheel3Status == 7) {
    StopDirt();
    CancelInvoke("TestWheel");
  }
}
