// Taking a tool in hand and putting every tool away: one tool at a time.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/wash/Gameplay.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WashToolKit.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"

using namespace engine;
using namespace washtool;
using wash::Tool;

bool Gameplay::InHand(Tool t) const {
  switch (t) {
    case Tool::WaterHose: return waterHose && waterHose->InUse();
    case Tool::WaterGun: return waterGun && waterGun->InUse();
    default: {
      const wash::ToolInfo& info = wash::Info(t);
      return info.toolObject && Active((this->*info.toolObject).get());
    }
  }
}

void Gameplay::SelectTool(Tool t) {
  if (InHand(t)) {
    // The button of the tool in hand fetches it back when it is out of sight.
    const wash::ToolInfo& info = wash::Info(t);
    if (GameObject* tool = info.toolObject ? (this->*info.toolObject).get() : nullptr)
      if (t != Tool::FuelPump && !InView(tool->transform()->position())) tool->transform()->SetPosition({0, 0, 0});
    return;
  }
  WashShell::ButtonClick();
  if (t == Tool::FuelPump && gasPump) {
    // The pump is a canvas object: it rests at its anchor instead of the world origin.
    gasPump->transform()->SetAnchoredPosition({0, 0});
  }
  DisableAllTools();
  switch (t) {
    case Tool::WaterHose:
      if (waterHose) waterHose->Activate();
      break;
    case Tool::WaterGun:
      if (waterGun) waterGun->Activate();
      break;
    case Tool::FuelPump:
      Show(gasPump, true);
      Show(fuelTank, true);
      break;
    default:
      if (GameObject* tool = (this->*wash::Info(t).toolObject).get()) {
        tool->transform()->SetPosition({0, 0, 0});
        tool->SetActive(true);
      }
  }
  if (GameObject* b = GameObject::Find(wash::Info(t).button))
    if (auto* look = b->GetComponent<ButtonSelectTool>()) look->SetSelected(true);
  Tutorial::tutorialState = wash::Info(t).tutorialState;
  Tutorial::bPause = false;
  if (tutorial) tutorial->HidePointer();
  // The wheel brush and the polisher show their own moves.
  if (t != Tool::WheelBrush && t != Tool::Polisher) RestartHand(hand);
}

void Gameplay::CleanLeaves() { SelectTool(Tool::LeafBlower); }
void Gameplay::CutBranches() { SelectTool(Tool::Shears); }
void Gameplay::CleanDirt() { SelectTool(Tool::WaterHose); }
void Gameplay::CleanStains() { SelectTool(Tool::WaterGun); }
void Gameplay::WheelBrush() { SelectTool(Tool::WheelBrush); }
void Gameplay::WaxCar() { SelectTool(Tool::WaxCloth); }
void Gameplay::PolishCar() { SelectTool(Tool::Polisher); }
void Gameplay::InflateTyres() { SelectTool(Tool::TyrePump); }
void Gameplay::Fuel() { SelectTool(Tool::FuelPump); }

void Gameplay::Bubbles() {
  // The foam is on: the sponge's work is done (it waits off screen, its grip off), and
  // the rinse goes on undisturbed.
  if (sponge)
    if (auto* soap = sponge->GetComponent<SopeControler>(); soap && soap->foamed) {
      WashShell::ButtonClick();
      return;
    }
  if (InHand(Tool::Sponge)) {
    SelectTool(Tool::Sponge);  // fetches it back when it is out of sight
    return;
  }
  SelectTool(Tool::Sponge);
  if (!bubblesHolder) return;
  for (auto& child : bubblesHolder->children()) {
    if (!child->CompareTag("ANCHOR")) continue;
    if (auto* a = child->GetComponent<Animator>()) {
      a->ResetTrigger("disable");
      a->SetTrigger("activate");
    }
    if (auto* c = child->GetComponent<CircleCollider2D>()) c->radius = 25;
  }
}

void Gameplay::ClearBubbles() {
  // A sweep is already running.
  if (Tutorial::tutorialState == "rotating_brush") return;
  WashShell::ButtonClick();
  DisableAllTools();
  StartCoroutine("ShowRotatingBrush");
}

void Gameplay::DisableAllTools() {
  Log::Info("not working well");
  Tutorial::tutorialState.clear();
  Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  Tutorial::bPause = true;

  Show(fuelTank, false);
  if (gasPump) SendMessage(gasPump, "DisableGasPump");
  if (tirePump) SendMessage(tirePump, "DisableTirePump");
  Show(cleaningCloth, false);
  Show(sponge, false);
  if (isActiveAndEnabled()) StartCoroutine("HideRotatingBrush");
  Show(wheelBrush, false);
  Show(leafBlower, false);
  Show(shears, false);
  Show(polisher, false);
  if (waterGun) waterGun->Deactivate();
  if (waterHose) waterHose->Deactivate();

  for (const char* s : {"WaterHose", "WheelBrush", "Compressor", "Air", "Sponge", "Fuel", "TirePump", "Shears",
                        "RotatingBrush"})
    WashShell::Stop(s);
  for (const wash::ToolInfo& t : wash::Tools())
    if (GameObject* b = GameObject::Find(t.button))
      if (auto* look = b->GetComponent<ButtonSelectTool>()) look->SetSelected(false);
}
