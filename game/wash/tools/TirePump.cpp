#include "game/wash/tools/TirePump.h"

#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

namespace {
void Indicators(bool on) {
  washtool::SetImage("np1", on);
  washtool::SetImage("np2", on);
}

// A full tyre's valve marker goes away for good.
void RetireIndicator(int wheelNo) {
  if (wheelNo < 1 || wheelNo > 2) return;
  if (Image* img = washtool::ImageAt("np" + std::to_string(wheelNo))) {
    // Both are needed: Indicators(true) enables the image again on later drags, and then the zero
    // alpha is what keeps it unseen.
    img->SetEnabled(false);
    washtool::SetAlpha(img, 0);
  }
}
}  // namespace

TirePump::TirePump() {
  RegisterMethod("DisableTirePump", &TirePump::DisableTirePump);
  RegisterMethod("PlayTireSound", &TirePump::PlayTireSound);
  // Started by name from OnBeginDrag and InflateTyre.
  RegisterCoroutine("Remove", &TirePump::Remove);
}

// Held within y [-4, 4], not kept on screen: it reaches down to the valves. Let go, it
// settles beside the vehicle.
FingerDrag& TirePump::drag() {
  return *FingerDrag::Of(gameObject(), {.hold = {.yLo = -4, .yHi = 4}, .rest = {.yLo = -2, .yHi = 2.5f}});
}

void TirePump::Awake() { drag(); }

int* TirePump::Inflated(int wheelNo) {
  switch (wheelNo) {
    case 1: return &Wheel1Inflated;
    case 2: return &Wheel2Inflated;
    case 3: return &Wheel3Inflated;
    default: return nullptr;
  }
}

void TirePump::Start() {
  PumpTip = washtool::Part("PumpTip");
  anim = gameObject()->GetComponent<Animator>();
  Ref<GameObject>* valves[] = {&Wheel1, &Wheel2, &Wheel3};
  for (int n = 1; n <= 3; ++n) {
    const std::string wheel = "Wheel" + std::to_string(n);
    // A vehicle without this wheel leaves the slot empty and the name off the list, and Update
    // skips it.
    if (GameObject* v = washtool::Part(wheel + "/Valwe")) {
      *valves[n - 1] = v;
      LeftToBeCleaned += wheel + ",";
    }
  }
  Indicators(true);
}

void TirePump::Update() {
  if (!PumpTip) return;
  GameObject* valves[] = {Wheel1.get(), Wheel2.get(), Wheel3.get()};
  for (int n = 1; n <= 3; ++n) {
    GameObject* v = valves[n - 1];
    if (!v || bPumping || *Inflated(n) > 7) continue;
    // Every tyre takes the pump at its valve, where its marker asks for it; wheels 2 and 3
    // also take it at the wheel's centre.
    const Vec3 tip = PumpTip->transform()->position();
    bool near = washtool::Dist2D(v->transform()->position(), tip) < 0.75f;
    if (!near && n != 1 && v->parent()) near = washtool::Dist2D(v->parent()->transform()->position(), tip) < 0.75f;
    if (near) {
      bPumping = true;  // at most one wheel per frame
      StartCoroutine(StartP(Ref<GameObject>(v)));
    }
  }
}

bool TirePump::OnTake(FingerDrag&) {
  washtool::HoldHelp();
  if (!bPumping) return true;
  // Pulled off the valve: Remove takes it into the finger.
  StartCoroutine("Remove");
  return false;
}

void TirePump::OnScrub(FingerDrag&, Vec3) { Indicators(true); }

void TirePump::OnLetGo(FingerDrag&, std::optional<Vec3>) {
  if (!bPumping) washtool::ReleaseHelp();
}

void TirePump::PlayTireSound() {
  WashShell::Stop("TirePump");
  WashShell::Play("TirePump");
}

void TirePump::DisableTirePump() {
  bPumping = false;
  drag().enabled = true;
  drag().held = false;
  gameObject()->SetActive(false);
  for (const char* n : {"np2", "np1"}) washtool::SetImage(n, false);
}

// The count reaches 8 before the last rim move and the marker's removal. If the pump is put away
// in between, this sets the final look of such a tyre directly.
void TirePump::OnDisable() {
  GameObject* valves[] = {Wheel1.get(), Wheel2.get(), Wheel3.get()};
  for (int n = 1; n <= 3; ++n) {
    if (*Inflated(n) < 8) continue;
    if (GameObject* v = valves[n - 1]; v && v->parent())
      if (GameObject* w = v->parent()->FindChild("AnimationHolder/Mask/Wheel")) w->transform()->SetAnchoredPosition({0, 0});
    RetireIndicator(n);
  }
}

Routine TirePump::StartP(Ref<GameObject> valve) {
  drag().enabled = false;
  drag().held = false;
  bPumping = true;
  washtool::HoldHelp();
  washtool::HidePointer();
  Indicators(false);

  const Vec3 a = transform()->position();
  Vec3 b = a;
  if (valve && PumpTip) b = a + (valve->transform()->position() - PumpTip->transform()->position());
  // Ten snap steps; the last lands one tenth short of the valve.
  for (float j = 0; j <= 1; j += 0.1f) {
    transform()->SetPosition(washtool::Between(a, b, j));
    co_await FixedStep();
  }
  co_await WaitForSeconds(0.1);
  if (valve && valve->parent()) StartCoroutine(InflateTyre(Ref<GameObject>(valve->parent())));
  if (anim) anim->SetBool("active", true);
  co_await WaitForSeconds(1);
  drag().enabled = true;
}

Routine TirePump::InflateTyre(Ref<GameObject> wheel) {
  if (!wheel) co_return;
  const std::string name = wheel->name;
  const int n = name == "Wheel1" ? 1 : name == "Wheel2" ? 2 : name == "Wheel3" ? 3 : 0;
  if (n == 0) {
    co_await WaitForSeconds(0.1);
    co_return;
  }
  // A stroke takes about 0.83 s, so an empty tyre needs some 6.6 s. The pass after the eighth
  // finds the tyre full and takes the pump off.
  while (true) {
    int& count = *Inflated(n);
    if (count >= 8) {
      StartCoroutine("Remove");
      co_await WaitForSeconds(0.1);
      co_return;
    }
    // Counted before the waits, so a stroke cut short by pulling the pump off still stands.
    const int stroke = ++count;
    if (Gameplay::Instance) Gameplay::Instance->AddStarInflateTires(n, stroke);
    co_await WaitForSeconds(0.23);
    // The wheel may have been destroyed during the wait.
    if (!wheel) co_return;
    // The rim starts 7 * wheelOffsetYScale from its place at stroke 1 and reaches 0 at stroke 8.
    if (GameObject* rim = wheel->FindChild("AnimationHolder/Mask/Wheel"))
      rim->transform()->SetAnchoredPosition({0, wheelOffsetYScale * (stroke - 8)});
    if (GameObject* flat = wheel->FindChild("AnimationHolder/FlatTire")) {
      // The flat tyre shrinks from 15/16 = 0.94 at stroke 1 to 0.5 at stroke 8.
      const float s = (16 - stroke) / 16.f;
      flat->transform()->SetLocalScale({s, s, s});
    }
    co_await WaitForSeconds(0.6);
    if (stroke == 8) {
      washtool::RemoveEntry(LeftToBeCleaned, name);
      RetireIndicator(n);
    }
  }
}

Routine TirePump::Remove() {
  if (anim) anim->SetBool("active", false);
  Tutorial::bPause = false;
  // The finger that pulled it off the valve still holds it.
  drag().enabled = true;
  drag().Take();
  co_await WaitForSeconds(0.5);
  bPumping = false;
  // Drops the stroke run too (its tyre keeps the strokes it got) and this sequence last.
  StopAllCoroutines();
}
