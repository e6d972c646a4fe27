// The next button: a child who is done with a tool (or does not want to finish it) moves
// the visit on to the following tool of the plan. Each tool's guide tells where the visit
// stands; the hose's step shows as the drop on its button.
#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"
#include "game/wash/tools/WaterHose.h"

using namespace engine;
using namespace washtool;
using wash::Tool;

void Gameplay::FinishBubbles() {
  Particles();
  CompletionSound();
  VoiceOverSoon();
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children()) {
      if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
      SetImage(child.get(), false);
    }
  Show(dirt_tool, false);
}

void Gameplay::ClearDirt() {
  for (int k = 1; k <= 5; ++k) SetImage(Part("CAR/Mask/Dirt/Dirt" + std::to_string(k)), false);
  WashShell::Stop("Sponge");
}

void Gameplay::StartHose() {
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children()) {
      SetImage(child.get(), true);
      if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
    }
  Show(Nozal, true);
  Show(dirt_tool, true);
  if (waterHose) {
    waterHose->Activate();
    if (auto* c = waterHose->gameObject()->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
  }
  RestartHand(hand);
  if (sope) {
    if (auto* box = sope->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    // The generic drag behaviour may sit on the soap guide; the hose takes over now.
    for (auto& c : sope->components())
      if (std::string_view(c->TypeName()) == "Drag") Destroy(c.get());
    sope->transform()->SetLocalPosition({1000, 1000, 101});
  }
}

// What is left of a tool's work vanishes at once when the child moves on.
void Gameplay::FinishByNext(Tool t) {
  Particles();
  switch (t) {
    case Tool::LeafBlower:
      for (int k = 0; k <= 5; ++k) Show(Part("CAR/Leaves/Leaves" + std::to_string(k)), false);
      CompletionSound();
      break;
    case Tool::Shears:
      for (int k = 1; k <= 5; ++k) Show(Part("CAR/Branches/branch" + std::to_string(k)), false);
      break;
    case Tool::Sponge:
      ClearDirt();
      CompletionSound();
      break;
    case Tool::WaterHose:
      FinishBubbles();
      if (waterHose) waterHose->Deactivate();
      break;
    case Tool::WheelBrush:
      SetImage(Part("WheelDirt02"), false);
      SetImage(Part("WheelDirt01"), false);
      break;
    case Tool::WaxCloth:
      Show(sope, false);
      if (waterHose) waterHose->Deactivate();
      Show(Nozal, false);
      break;
    case Tool::Polisher:
      for (int k = 1; k <= 5; ++k)
        if (GameObject* wax = Part("CAR/Mask/Wax/Wax" + std::to_string(k)))
          if (auto* img = wax->GetComponent<Image>()) {
            img->color = Color{1, 1, 1, 0};
            img->SetEnabled(false);
          }
      Show(sope, false);
      if (waterHose) waterHose->Deactivate();
      Show(dirt_tool, false);
      Show(Nozal, false);
      break;
    default:
      break;
  }
  VoiceOverSoon();
  Show(NextMarkerOf(t), false);
}

GameObject* Gameplay::NextMarkerOf(Tool t) const { return t == Tool::WaterHose ? Nozal.get() : GuideOf(t); }

void Gameplay::Next_too_funtion() {
  // One press moves the visit on by one step: from the tool the child is at. That is the
  // last tool of the visit with some of its stars (the one that brought the button out),
  // else the last one whose guide (for the hose: its drop) shows.
  std::vector<Tool> order = Visit();
  const Tool* at = nullptr;
  for (auto it = order.rbegin(); it != order.rend() && !at; ++it)
    if (StarsOf(*it) > 0 && StarsOf(*it) < wash::kMaxStars) at = &*it;
  for (auto it = order.rbegin(); it != order.rend() && !at; ++it)
    if (Active(NextMarkerOf(*it))) at = &*it;
  if (at) {
    // The tool in hand goes with its step: the helping hand must not show it on a
    // vehicle it has nothing left to do on.
    DisableAllTools();
    FinishByNext(*at);
    GuideAfter(*at);
  }
  Show(ButtonNext, false);
  Cheak_taskCompleter();
}
