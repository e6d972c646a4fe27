#include "game/wash/tools/Polisher.h"

#include "engine/ui/Image.h"
#include "game/shell/setting.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

namespace {
// The part of the tool that rubs, in world units (a little inside its picture).
constexpr Vec2 kFace = {1.5f, 1.3f};
// "Wax3" gives 3. Any other form gives 0, for which WaxStatus and Sparkle return null.
int PatchNumber(const std::string& name) {
  if (name.size() == 4 && name.starts_with("Wax") && name[3] >= '1' && name[3] <= '5') return name[3] - '0';
  return 0;
}
}  // namespace

Polisher::Polisher() { RegisterMethod("TestWax", &Polisher::TestWax); }

// Dragged over the whole screen; let go, it settles over the vehicle's body.
FingerDrag& Polisher::drag() {
  return *FingerDrag::Of(gameObject(), {.hold = {.yLo = -6, .yHi = 6}, .keepInView = true, .rest = {.yLo = -2, .yHi = 2.5f}});
}

void Polisher::Awake() {
  drag();
  pointerData = PointerEventData{};
  anim = gameObject()->GetComponent<Animator>();
  washtool::MuteOwnAudioWhenSoundOff(gameObject());
}

void Polisher::Start() {
  if (!washtool::Part("CAR/Sparkles")) return;
  Ref<ParticleSystem>* slots[] = {&psSparkles1, &psSparkles2, &psSparkles3, &psSparkles4, &psSparkles5};
  for (int n = 1; n <= 5; ++n)
    if (GameObject* g = washtool::Part("CAR/Sparkles/sp" + std::to_string(n)))
      *slots[n - 1] = g->GetComponent<ParticleSystem>();
}

void Polisher::OnEnable() {
  // Built afresh from the armed patches each time the polisher comes out, so a patch is
  // never listed twice and a polished one never lingers in the list.
  LeftToBeCleaned.clear();
  for (int n = 1; n <= 5; ++n)
    if (*WaxStatus(n) >= 0) LeftToBeCleaned += "Wax" + std::to_string(n) + ",";
}

int* Polisher::WaxStatus(int n) {
  switch (n) {
    case 1: return &wax1Status;
    case 2: return &wax2Status;
    case 3: return &wax3Status;
    case 4: return &wax4Status;
    case 5: return &wax5Status;
    default: return nullptr;
  }
}

ParticleSystem* Polisher::Sparkle(int n) const {
  switch (n) {
    case 1: return psSparkles1.get();
    case 2: return psSparkles2.get();
    case 3: return psSparkles3.get();
    case 4: return psSparkles4.get();
    case 5: return psSparkles5.get();
    default: return nullptr;
  }
}

void Polisher::StopSparcles() {
  for (int n = 1; n <= 5; ++n)
    if (ParticleSystem* ps = Sparkle(n)) ps->emission.enabled = false;
}

bool Polisher::OnTake(FingerDrag&) {
  InvokeRepeating("TestWax", 0.1, 0.5);
  washtool::HoldHelp();
  if (anim) anim->SetBool("bPolish", true);
  WashShell::Play("Compressor");
  return true;
}

void Polisher::OnScrub(FingerDrag&, Vec3) { setting::Vibration_func_vosk(); }

void Polisher::OnLetGo(FingerDrag&, std::optional<Vec3> settle) {
  if (settle) {
    if (anim) anim->SetBool("bPolish", false);
    WashShell::Stop("Compressor");
  }
  washtool::ReleaseHelp();
  CancelInvoke();
}

void Polisher::OnDisable() { CancelInvoke(); }

void Polisher::TestWax() {
  if (!drag().held) return;
  pointerData.position = drag().finger;
  // Every patch under the polisher's face is rubbed once per test, not only one under the
  // fingertip: the child rubs with what it sees.
  for (GameObject* hit : washtool::HitsUnderFace(pointerData.position, transform()->position(), kFace, "Wax"))
    StartCoroutine(PolishRub(hit->name));
}

Routine Polisher::PolishRub(std::string name) {
  co_await WaitForSeconds(0.05);
  const std::string path = "CAR/Mask/Wax/" + name;
  const int n = PatchNumber(name);
  int s = -1;
  // Takes the stage and raises the counter in one go, with no wait between, so two overlapping
  // rubs cannot get the same stage.
  if (int* st = WaxStatus(n); st && *st >= 0) s = (*st)++;
  if (s < 0) co_return;  // never waxed, or already polished

  Image* img = washtool::ImageAt(path);
  const float a = img ? img->color.a : 0.f;
  // Stages 0 to 3 give t = -1/3, 0, 1/3 and 2/3. Over the six steps b then runs from 1.33 to 0.83,
  // 1 to 0.5, 0.67 to 0.17 and 0.33 to -0.17. The start of a run can lie above the present alpha
  // a; those steps are skipped.
  const float t = s == 3 ? 0.6666667f : (5.f * s - 5.f) / 15.f;
  for (int i = 0; i <= 5; ++i) {
    co_await WaitForSeconds(0.05);
    const float b = 1 - t - i / 10.f;
    // Polishing only ever takes wax away.
    if (b < a) washtool::SetAlpha(washtool::ImageAt(path), b);
  }
  // Just the run that took stage 3 finishes the patch. Setting the status to -1 afterwards makes
  // later rubs leave early, so one arming earns one star.
  if (s != 3) co_return;
  if (ParticleSystem* ps = Sparkle(n)) {
    ps->emission.enabled = true;
    if (!ps->isPlaying()) ps->Play();
  }
  if (Gameplay::Instance) Gameplay::Instance->AddStarPolishCar();
  *WaxStatus(n) = -1;
  washtool::RemoveEntry(LeftToBeCleaned, name);
}
