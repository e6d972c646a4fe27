#include "game/wash/tools/CleaningCloth.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/Polisher.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

namespace {
// The part of the tool that rubs, in world units (a little inside its picture).
constexpr Vec2 kFace = {1.4f, 1.1f};
// "Wax1" ... "Wax5" -> 1 ... 5; anything else 0.
int PatchNumber(const std::string& name) {
  if (name.size() == 4 && name.starts_with("Wax") && name[3] >= '1' && name[3] <= '5') return name[3] - '0';
  return 0;
}
}  // namespace

// InvokeRepeating finds the method by this text, so the two strings must match.
CleaningCloth::CleaningCloth() { RegisterMethod("TestWax", &CleaningCloth::TestWax); }

// Dragged over the whole screen; let go, it settles over the vehicle's body.
FingerDrag& CleaningCloth::drag() {
  return *FingerDrag::Of(gameObject(), {.hold = {.yLo = -6, .yHi = 6}, .keepInView = true, .rest = {.yLo = -2, .yHi = 3.2f}});
}

void CleaningCloth::Awake() {
  drag();
  LeftToBeCleaned = "Wax1,Wax2,Wax3,Wax4,Wax5,";
  pointerData = PointerEventData{};
  anim = gameObject()->GetComponent<Animator>();
  washtool::MuteOwnAudioWhenSoundOff(gameObject());
}

void CleaningCloth::Start() {
  if (!polisher)
    if (GameObject* p = washtool::Part("Tools/Polisher")) polisher = p->GetComponent<Polisher>();
}

int* CleaningCloth::WaxStatus(int n) {
  switch (n) {
    case 1: return &wax1Status;
    case 2: return &wax2Status;
    case 3: return &wax3Status;
    case 4: return &wax4Status;
    case 5: return &wax5Status;
    default: return nullptr;
  }
}

bool CleaningCloth::OnTake(FingerDrag&) {
  InvokeRepeating("TestWax", 0.1, 0.5);
  washtool::HoldHelp();
  if (anim) anim->SetBool("clean", true);
  WashShell::Play("Sponge");
  return true;
}

void CleaningCloth::OnScrub(FingerDrag&, Vec3) {
  // The cloth leans as it travels, like a hand wiping.
  const Vec3 p = transform()->position();
  transform()->SetEulerAngles({0, 0, p.y * 15 + p.x * 5});
}

void CleaningCloth::OnLetGo(FingerDrag&, std::optional<Vec3> settle) {
  if (settle) {
    if (anim) anim->SetBool("clean", false);
    WashShell::Stop("Sponge");
  }
  washtool::ReleaseHelp();
  CancelInvoke();
}

void CleaningCloth::OnDisable() {
  CancelInvoke();
  WashShell::Stop("Sponge");
}

void CleaningCloth::TestWax() {
  if (!drag().held) return;
  pointerData.position = drag().finger;
  // Every patch under the cloth's face is rubbed once per test, not only one under the
  // fingertip: the child rubs with what it sees.
  for (GameObject* hit : washtool::HitsUnderFace(pointerData.position, transform()->position(), kFace, "Wax"))
    StartCoroutine(WaxRub(hit->name));
}

// Takes the name by value because the coroutine runs on after TestWax has returned and must not
// depend on the hit object.
Routine CleaningCloth::WaxRub(std::string name) {
  co_await WaitForSeconds(0.01);
  if (polisher) polisher->StopSparcles();
  int s = 0;
  if (int* mine = WaxStatus(PatchNumber(name))) {
    // Takes the count before this rub: 0 on the first, 3 on the fourth. It goes on rising, so the
    // test for 3 below matches once per patch.
    s = (*mine)++;
    // Every rub arms the patch for the polisher, counting from zero again.
    if (polisher) *polisher->WaxStatus(PatchNumber(name)) = 0;
  }
  // The fade spans 0.5 from t. The second rub (s = 1) runs from 0 to 0.5; the fourth starts at 10
  // / 15, about 0.67, and passes 1 before it ends.
  const float t = (5.f * s - 5.f) / 15.f;
  for (int i = 0; i <= 5; ++i) {
    co_await WaitForSeconds(0.01);
    // The patch may have been destroyed meanwhile; look it up again.
    washtool::SetAlpha(washtool::ImageAt("CAR/Mask/Wax/" + name), t + i / 10.f);
  }
  if (s == 3) {
    washtool::RemoveEntry(LeftToBeCleaned, name);
    if (Gameplay::Instance) Gameplay::Instance->AddStarWaxCar();
  }
}
