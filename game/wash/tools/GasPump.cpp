/*
 * Runs the fuel pump as a cycle of dragging, inserting, tanking and pulling out. Update moves the
 * pump and starts Insert near the tank; Insert starts CountTime, and a press while tanking starts
 * Remove, which stops the counting. bTanking and the drag's enabled and held flags keep the finger
 * and the coroutines from moving the pump at once.
 */
#include "game/wash/tools/GasPump.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/wash/Gameplay.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

GasPump::GasPump() {
  RegisterMethod("DisableGasPump", &GasPump::DisableGasPump);
  RegisterCoroutine("Insert", &GasPump::Insert);
  RegisterCoroutine("CountTime", &GasPump::CountTime);
  RegisterCoroutine("Remove", &GasPump::Remove);
}

// The pump is heavy: it trails the finger itself (Update) and never leaves x [-6.5, 6.5],
// y [-6, 6]; let go, it is pulled into x [-4.5, 4.5], y [-1, 2.2] where it is.
FingerDrag& GasPump::drag() {
  return *FingerDrag::Of(gameObject(), {.moves = FingerDrag::Moves::ByTool,
                                        .keepGrab = false,
                                        .hold = {.xLo = -6.5f, .xHi = 6.5f, .yLo = -6, .yHi = 6},
                                        .rest = {.xLo = -4.5f, .xHi = 4.5f, .yLo = -1, .yHi = 2.2f},
                                        .settles = FingerDrag::Settles::WhereItIs});
}

void GasPump::Awake() { drag(); }

void GasPump::Start() {
  FuelTank = washtool::Part("FuelTank");
  NozzleTip = washtool::Part("GasPump/NozzleMask/NozzleTip");
  NozzleMask = washtool::Part("GasPump/NozzleMask");
  Nozzle = washtool::Part("GasPump/NozzleMask/Nozzle");
  Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  washtool::MuteOwnAudioWhenSoundOff(gameObject());
}

void GasPump::Update() {
  if (!bTanking && FuelTank && NozzleTip &&
      washtool::Dist2D(FuelTank->transform()->position(), NozzleTip->transform()->position()) < 0.3f)
    StartCoroutine("Insert");

  // The fraction is five times the frame time, about 0.083 at 60 frames per second, which makes
  // the pump lag behind the finger.
  if (FingerDrag& d = drag(); d.enabled && d.held)
    transform()->SetPosition(d.Bound(washtool::Between(transform()->position(), d.Aim(), Time::deltaTime * 5)));
}

bool GasPump::OnTake(FingerDrag&) {
  if (bTanking) StartCoroutine("Remove");
  washtool::HoldHelp();
  // Still false when Remove has just been started, since bTanking falls only after its slide;
  // Remove then sets held itself.
  return !bTanking;
}

void GasPump::OnLetGo(FingerDrag&, std::optional<Vec3> settle) {
  if (settle) transform()->SetPosition(*settle);
  if (!bTanking) washtool::ReleaseHelp();
}

void GasPump::OnPointerUp(PointerEventData&) { Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp; }

// Resets the flags and the nozzle offsets that an interrupted slide may leave behind. fuel is
// kept, so stars already earned are not given again.
void GasPump::DisableGasPump() {
  bTanking = false;
  drag().enabled = true;
  drag().held = false;
  if (Nozzle && NozzleMask) {
    Nozzle->transform()->SetAnchoredPosition({0, 0});
    NozzleMask->transform()->SetAnchoredPosition({0, 0});
  }
  gameObject()->SetActive(false);
}

// The nozzle slides against its mask: the mask moves forward by i, the nozzle back by
// almost as much, so the nozzle's end vanishes behind the mask edge.
void GasPump::SlideNozzle(float i) {
  // As i goes from 0 to 48 the mask moves from 0 to 48 and the nozzle from 8 to -40, so the two
  // offsets always add up to 8.
  if (Nozzle) Nozzle->transform()->SetAnchoredPosition({8 - i, 0});
  if (NozzleMask) NozzleMask->transform()->SetAnchoredPosition({i, 0});
}

Routine GasPump::Insert() {
  Log::Info("Insert");
  // With held off, Update stops pulling the pump toward the finger while this coroutine places it.
  drag().enabled = false;
  drag().held = false;
  bTanking = true;

  Vec3 a = transform()->position();
  Vec3 b = a;
  // Shifting the whole pump by the gap between tip and tank puts the tip on the tank.
  if (FuelTank && NozzleTip) b = a + (FuelTank->transform()->position() - NozzleTip->transform()->position());
  float j = 0;
  for (int k = 0; k < 6; ++k, j += 0.2f) {
    // The last step uses exactly 1, so rounding in the summed j cannot leave the pump short.
    transform()->SetPosition(washtool::Between(a, b, k == 5 ? 1.f : j));
    co_await FixedStep();
  }
  co_await WaitForSeconds(0.1);

  a = transform()->position();
  b = a;
  GameObject* end = washtool::Part("NozzleEnd");
  // The gap is measured once, before the slide changes the nozzle's offsets.
  if (NozzleTip && end) b = a + (NozzleTip->transform()->position() - end->transform()->position());
  for (int i = 0; i <= 48; i += 4) {
    SlideNozzle(static_cast<float>(i));
    transform()->SetPosition(washtool::Between(a, b, i / 48.f));
    co_await FixedStep();
  }

  bTanking = true;
  washtool::HoldHelp();
  washtool::HidePointer();
  StartCoroutine("CountTime");
  WashShell::Play("Fuel");
  co_await WaitForSeconds(1);
  drag().enabled = true;
}

Routine GasPump::CountTime() {
  while (fuel < 5) {
    // The wait comes before the count, so a second cut short earns nothing: pulled out after 2.5
    // seconds, fuel is 2 and a later insertion can add three more.
    co_await WaitForSeconds(1);
    ++fuel;
    if (Gameplay::Instance) Gameplay::Instance->AddStarFuel();
  }
  co_await WaitForSeconds(0.1);
}

Routine GasPump::Remove() {
  Log::Info("Remove");
  drag().enabled = false;
  WashShell::Stop("Fuel");
  StopCoroutine("CountTime");

  const Vec3 a = transform()->position();
  Vec3 b = a + Vec3{0.6f, 0.6f, 0};
  GameObject* end = washtool::Part("NozzleEnd");
  if (NozzleTip && end) b = b - (NozzleTip->transform()->position() - end->transform()->position());
  // Counting down starts the pump at a, where i / 48 is 1, and ends it at b, so it does not jump.
  for (int i = 48; i >= 0; i -= 4) {
    SlideNozzle(static_cast<float>(i));
    transform()->SetPosition(washtool::Between(b, a, i / 48.f));
    co_await FixedStep();
  }

  // The pump goes on following the finger that pulled it out, but only while that finger
  // is still down: a pump let go during the pull-out must not chase the next touch.
  drag().held = FingerDrag::FingerDown();
  co_await WaitForSeconds(0.02);
  // Cleared only after the pump has backed off, because Update starts Insert whenever the tip is
  // within 0.3 of the tank and bTanking is false.
  bTanking = false;
  drag().enabled = true;
  Log::Info("RemoveEnd");
  Tutorial::bPause = false;
}
