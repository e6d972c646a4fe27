// Stars: every tool report comes through AddStarOf. A star lights on the tool's bar and
// button and puts the tool on the visit's list; when the tool's job is done (its fifth star, or
// for the sponge and the rinse the whole vehicle covered) the tools are put away and the
// visit moves on. What differs from tool to tool is in the tool table (WashTools) and
// the few extras below.
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/Keys.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/StarBar.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"

using namespace engine;
using namespace washtool;
using wash::Tool;

void Gameplay::StarOnButton(const char* button, int s) {
  if (GameObject* g = GameObject::Find(button))
    if (auto* b = g->GetComponent<ButtonSelectTool>()) b->AddStar(s);
}

void Gameplay::ShowStars(Tool t) {
  const int s = StarsOf(t);
  // The fuel's stars show on the pump's bar as well as the tank's.
  for (GameObject* holder : {BarOf(t), t == Tool::FuelPump ? GasPumpBarHolder.get() : nullptr})
    if (StarBar* bar = StarBar::Of(holder)) bar->ShowCount(s);
  if (s > 0) {
    StarOnButton(wash::Info(t).button, s);
  } else if (GameObject* g = GameObject::Find(wash::Info(t).button)) {
    if (auto* b = g->GetComponent<ButtonSelectTool>()) b->ResetAllStars();
  }
}

void Gameplay::StartOver(Tool t) {
  StarsOf(t) = 0;
  ShowStars(t);
}

int Gameplay::TallyStar(Tool t, bool vibrate) {
  // Five stars is a tool's all: a report past them (the rinse after the mud was hosed
  // off, whatever the order a child plays in) counts nothing more.
  if (StarsOf(t) >= wash::kMaxStars) return 0;
  if (vibrate) WashShell::StarVibration();
  int s = ++StarsOf(t);
  ShowStars(t);
  return s;
}

bool Gameplay::CountReached(Tool t, int count) {
  for (int at : wash::Info(t).starAt)
    if (at > 0 && count == at) {
      AddStarOf(t);
      return true;
    }
  return false;
}

void Gameplay::Covered(Tool t) {
  AddStarOf(t);
  ToolDone(t);
}

void Gameplay::MarkCompleted(int n) {
  if (lastCompletedToolAction > n) return;
  wash::Append(AllCompletedToolActions, static_cast<Tool>(n));
  if (lastCompletedToolAction == n - 1) lastCompletedToolAction = n;
}

void Gameplay::Particles() {
  if (task_reward_particle) task_reward_particle->Play();
}

void Gameplay::CompletionSound() {
  if (levelCompeteSound && WashShell::SoundOn()) levelCompeteSound->Play();
}

void Gameplay::VoiceOverSoon() { Invoke("voiceOveerPlay", 1); }

int Gameplay::AddStarOf(Tool t, bool vibrate) {
  int s = TallyStar(t, vibrate);
  if (s == 0) return 0;
  MarkCompleted(static_cast<int>(t));
  AfterStar(t, s);
  return s;
}

void Gameplay::CompleteStars(Tool t) {
  while (StarsOf(t) < wash::kMaxStars)
    if (AddStarOf(t, false) == 0) break;
}

void Gameplay::AfterStar(Tool t, int s) {
  const wash::ToolInfo& info = wash::Info(t);
  if (info.nextFromThree && (info.nextOnlyAtThree ? s == 3 : s >= 3)) Show(ButtonNext, true);
  if (t == Tool::Shears && s >= 3) nextTool = wash::Info(Tool::WaterGun).step;
  // A tool that counts what it covers is done when the whole vehicle is (Covered).
  if (s == wash::kMaxStars && !wash::CountsCover(info)) ToolDone(t);
  if (t == Tool::LeafBlower && MoveVehicle::ref_val == 0) nextTool = 1;
  if (t == Tool::WaxCloth && StarsOf(Tool::Polisher) > 0) {
    // Fresh wax covers the polish: polishing starts over.
    StartOver(Tool::Polisher);
  }
  if (t == Tool::FuelPump && TestFirstActions()) {
    Show(levelCompeted_particle, true);
    if (fule_sound) {
      CompletionSound();
      fule_sound = false;
    }
    Show(ButtonNext, true);
  }
}

void Gameplay::ToolDone(Tool t) {
  const wash::ToolInfo& info = wash::Info(t);
  if (info.putAwayAtFive) Tool5Stars();
  if (info.nextFromThree) Show(ButtonNext, false);
  switch (t) {
    case Tool::WaterGun:
      for (int k = 1; k <= 5; ++k)
        if (Part("CAR/Mask/Stains/stain" + std::to_string(k))) SetImage(Part("StainNew" + std::to_string(k)), false);
      break;
    case Tool::WheelBrush:
      for (int w = 1; w <= 3; ++w) {
        std::string wheel =
            "CAR/Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(w);
        if (Part(wheel)) SetImage(Part("Arrow" + std::to_string(w)), false);
      }
      break;
    case Tool::Sponge:
      // The dirt patches vanish under the foam.
      for (int k = 1; k <= 5; ++k) SetImage(Part("CAR/Mask/Dirt/Dirt" + std::to_string(k)), false);
      break;
    case Tool::WaterHose:
      // The foam is rinsed off: the hose goes back on its hook.
      if (waterHose) waterHose->Deactivate();
      break;
    case Tool::WaxCloth:
      if (waterHose) waterHose->Deactivate();
      Show(Nozal, false);
      break;
    default:
      break;
  }
  Particles();
  if (info.completionSoundAtFive) CompletionSound();
  VoiceOverSoon();
  if (info.taskAtFive) Cheak_taskCompleter();
  switch (info.afterFive) {
    case wash::AfterFive::Highlight: HighlightNextToolButton(); break;
    case wash::AfterFive::NextGuide: GuideAfter(t); break;
    case wash::AfterFive::Offer: ScheduleOffer(); break;
  }
}

bool Gameplay::ReportCounts(bool& started, int wheelNo, int status, int statusA, int statusB) {
  if (!started) {
    started = true;
    return true;
  }
  return MoveVehicle::wheelsCount == 2 && (wheelNo == 1 || wheelNo == 2) &&
         (status == statusA || status == statusB);
}

void Gameplay::AddStarLeaves() { AddStarOf(Tool::LeafBlower); }
void Gameplay::AddStarBranch() { AddStarOf(Tool::Shears); }
void Gameplay::AddStarDirt() { AddStarOf(Tool::WaterHose); }
void Gameplay::AddStarStains() { AddStarOf(Tool::WaterGun); }
void Gameplay::AddStarRotatingBrush() { AddStarOf(Tool::RotatingBrush); }
void Gameplay::AddStarWaxCar() { AddStarOf(Tool::WaxCloth); }
void Gameplay::AddStarPolishCar() { AddStarOf(Tool::Polisher); }

void Gameplay::AddStarWheelBrush(int wheelNo, int whellStatus) {
  if (ReportCounts(bStartWheelBrush, wheelNo, whellStatus, 4, 7)) AddStarOf(Tool::WheelBrush);
}

void Gameplay::AddStarInflateTires(int wheelNo, int whellStatus) {
  if (ReportCounts(bStartInflatation, wheelNo, whellStatus, 4, 8)) AddStarOf(Tool::TyrePump);
}

void Gameplay::AddStarFuel() {
  // The fuel star buzzes through the home scene's switch, not the in-game one.
  WashShell::FuelVibration();
  AddStarOf(Tool::FuelPump, false);
}

bool Gameplay::TestFirstActions() {
  for (int n = 1; n <= 4; ++n) {
    if (wash::Listed(RemovedToolsList, static_cast<Tool>(n))) continue;
    if (!wash::Listed(AllCompletedToolActions, static_cast<Tool>(n))) return false;
    lastCompletedToolAction = n;
  }
  return true;
}

void Gameplay::Tool5Stars() {
  Log::Info("Tool5Stars");
  GameObject* at = nullptr;
  for (GameObject* g : {leafBlower.get(), shears.get(), wheelBrush.get(), sponge.get(), polisher.get(),
                        cleaningCloth.get(), gasPump.get()})
    if (!at && g && g->activeInHierarchy()) at = g;
  if (!at && waterGun && waterGun->gameObject()->activeInHierarchy()) at = waterGun->gameObject();
  if (!at && waterHose && waterHose->gameObject()->activeInHierarchy()) at = waterHose->gameObject();
  if (at && psDisableTool) psDisableTool->transform()->SetPosition(at->transform()->position());
  WashShell::Play("Correct");
  DisableAllTools();
  if (psDisableTool) {
    psDisableTool->Stop();
    psDisableTool->Play();
  }
}

void Gameplay::Cheak_taskCompleter() {
  if (++TaskCompelteCount != 2) return;
  for (int i = 0; i < wash::kVehicleCount; ++i)
    if (Keys::Car(i).Get() == 1) ++count_activeCars;
  if (count_activeCars >= 4 && SelectionAd && !SelectionAd->activeSelf()) {
    Log::Info("vedio ad runs");
    SelectionAd->SetActive(true);
    SelectionAd->SetActive(false);
  }
}

// Every frame: each bar shows only while its tool is in use (its fill follows the stars as
// they are earned).
void Gameplay::Update() {
  for (const wash::ToolInfo& t : wash::Tools()) {
    GameObject* bar = BarOf(t.tool);
    if (!bar) continue;
    bool inUse = false;
    switch (t.tool) {
      case Tool::WaterHose: {
        // The hose counts as in use while its nozzle can touch the vehicle.
        CircleCollider2D* c = waterHose ? waterHose->gameObject()->GetComponent<CircleCollider2D>() : nullptr;
        inUse = c && c->isActiveAndEnabled();
        break;
      }
      case Tool::WaterGun: inUse = waterGun && waterGun->gameObject()->activeInHierarchy(); break;
      case Tool::FuelPump: inUse = fuelTank && fuelTank->activeInHierarchy(); break;
      default: {
        GameObject* tool = (this->*t.toolObject).get();
        inUse = tool && tool->activeInHierarchy();
      }
    }
    bar->SetActive(inUse);
  }
  if (GasPumpBarHolder) {
    GasPumpBarHolder->SetActive(gasPump && gasPump->activeInHierarchy());
  }
}
