// What to do next: the guide over the next tool's button, the button's glow, and the
// sale offer once the visit's tools are done.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Random.h"
#include "game/shell/Visit.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/Tutorial.h"
#include "game/wash/tools/WashToolKit.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"

using namespace engine;
using namespace washtool;
using wash::Tool;

std::vector<Tool> Gameplay::Visit() const {
  return wash::VisitOrder(wash::Plan(MoveVehicle::ref_val), MoveVehicle::SelectedCar == wash::kFlier);
}

void Gameplay::voiceOveerPlay() {
  // The voice lines are still to be recorded: the pick is made, nothing plays.
  if (!vo.empty()) (void)Random::Range(0, static_cast<int>(vo.size()));
}

Routine Gameplay::GlowButton(Ref<GameObject> button) {
  co_await WaitForSeconds(1);
  if (button)
    if (auto* a = button->GetComponent<Animator>()) a->SetTrigger("Glow");
}

void Gameplay::ShowGuide(Tool t) {
  Show(GuideOf(t), true);
  RestartHand((this->*wash::Info(t).hand).get());
}

void Gameplay::HideGuides() {
  for (const wash::ToolInfo& t : wash::Tools()) Show(GuideOf(t.tool), false);
  Show(Nozal, false);
}

void Gameplay::ScheduleOffer() {
  // Nothing is left to guide to.
  HideGuides();
  Show(levelCompleteParticle, true);
  if (!IsInvoking("Active_carSelectionpanle")) Invoke("Active_carSelectionpanle", 3);
}

void Gameplay::GuideAfter(Tool t) {
  std::vector<Tool> order = Visit();
  auto at = std::find(order.begin(), order.end(), t);
  if (at == order.end()) {
    // Not a tool of this visit (a test drives it by hand): follow the guides' numbering.
    order.clear();
    for (int step = 1; step <= wash::kToolCount; ++step) order.push_back(wash::InfoByStep(step)->tool);
    at = std::find(order.begin(), order.end(), t);
  }
  if (at + 1 == order.end()) {
    ScheduleOffer();
    return;
  }
  Tool next = *(at + 1);
  nextTool = wash::Info(next).step;
  // One guide at a time: the next tool's.
  HideGuides();
  if (next == Tool::WaterHose) StartHose();
  else ShowGuide(next);
}

void Gameplay::HighlightNextToolButton() {
  if (tutorial) tutorial->HidePointer();
  // The search runs over the ids; what it finds is read as a guide step.
  nextTool = 0;
  do {
    ++nextTool;
  } while (nextTool <= wash::kToolCount && (wash::Listed(RemovedToolsList, static_cast<Tool>(nextTool)) ||
                                            wash::Listed(AllCompletedToolActions, static_cast<Tool>(nextTool))));
  if (lastCompletedToolAction == wash::kToolCount) nextTool = wash::kToolCount + 1;

  const wash::ToolInfo* step = nextTool <= 7 ? wash::InfoByStep(nextTool) : nullptr;
  if (!step) {
    Tutorial::tutorialState.clear();
    Tutorial::bPause = true;
    return;
  }
  if (step->tool == Tool::RotatingBrush) {
    if (GameObject* b = GameObject::Find(step->button)) {
      Show(RotationBubble_removes_tool, true);
      if (auto* bst = b->GetComponent<ButtonSelectTool>()) bst->OnPointerDown1();
      ClearBubbles();
      Tutorial::tutorialState = "rotating_brush";
    }
    return;
  }
  ShowGuide(step->tool);
  switch (step->tool) {
    case Tool::WaterHose:
      if (waterHose) waterHose->Activate();
      if (splace_collider) splace_collider->isTrigger = true;
      for (int k = 0; k <= 4; ++k) SetImage(Part("CAR/Mask/Dirt/Dirt" + std::to_string(k)), false);
      break;
    case Tool::WaterGun:
      if (waterGun) waterGun->Activate();
      break;
    default:
      break;
  }
  if (GameObject* b = GameObject::Find(step->button))
    if (isActiveAndEnabled()) StartCoroutine(GlowButton(b));
}

void Gameplay::Active_carSelectionpanle() {
  Show(OfferPanleCanvce, true);
  // The buyers have the screen: the tool rows go.
  Show(ToolsButtonsHolder1, false);
  Show(ToolsBtnHolderPipe, false);
  Show(ToolsButtonsHolder2, false);
  visit::Garage().OfferOpened();
}
