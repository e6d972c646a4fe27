/*
 * Drives a tool button: its press state, its selected look and its five stars, and builds the
 * animator controllers for the button and a star. Press, Release and Leave keep bPointerIn and
 * bPointerUp and mirror the first into the animator's bool, which moves the button between the
 * states made in BuildController. With changeInteractable set, a button that is not interactable
 * still accepts a press and is enabled by it. The parameter and state names are plain strings and
 * must agree between the methods and the builders.
 */
#include "game/wash/ButtonSelectTool.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/wash/WashShell.h"

using namespace engine;

ButtonSelectTool::ButtonSelectTool() {
  RegisterMethod("OnPointerDown1", &ButtonSelectTool::OnPointerDown1);
  RegisterMethod("OnPointerUp1", &ButtonSelectTool::OnPointerUp1);
  RegisterMethod("AddStar", &ButtonSelectTool::AddStar);
  RegisterMethod("ResetAllStars", &ButtonSelectTool::ResetAllStars);
}

void ButtonSelectTool::Start() { TakeParts(); }

// The controller may call in before this button's Start (a star in the first frame).
void ButtonSelectTool::TakeParts() {
  // Parts already found are kept, so calling this at the top of the other methods is cheap and
  // makes their order relative to Start irrelevant.
  if (!anim) anim = gameObject()->GetComponent<Animator>();
  if (!btn) btn = gameObject()->GetComponent<Button>();
}

void ButtonSelectTool::SetInteractable(bool on) {
  if (btn) btn->interactable = on;
}

void ButtonSelectTool::Press() {
  TakeParts();
  bool interactable = btn ? btn->interactable : true;
  // A press is refused while an earlier one has not been released, and also on a disabled button
  // unless changeInteractable is set. A button without a Button component counts as interactable.
  if ((!interactable && !changeInteractable) || !bPointerUp) return;
  SetInteractable(true);
  bPointerIn = true;
  bPointerUp = false;
  if (anim) anim->SetBool("bPointerIn", true);
}

void ButtonSelectTool::Release() {
  TakeParts();
  bPointerIn = false;
  bPointerUp = true;
  if (anim) anim->SetBool("bPointerIn", false);
}

// Sliding off ends the pressed look but leaves bPointerUp false, so a new Press is refused until
// Release has run. A changeInteractable button that is not selected also goes back to disabled and
// wiggles.
void ButtonSelectTool::Leave() {
  TakeParts();
  bPointerIn = false;
  if (anim) anim->SetBool("bPointerIn", false);
  if (changeInteractable && !selected_) {
    SetInteractable(false);
    if (anim) anim->SetTrigger("Highlighted");
  }
}

void ButtonSelectTool::SetSelected(bool on) {
  TakeParts();
  // Returning on an unchanged value keeps a repeated call from touching the look or the
  // interactable state again.
  if (on == selected_) return;
  selected_ = on;
  if (GameObject* look = gameObject()->FindChild("Selected")) look->SetActive(on);
  // Deselecting disables a changeInteractable button only when no pointer is in it, so a press in
  // progress is not cut off; Leave can still disable it later.
  if (on) SetInteractable(true);
  else if (changeInteractable && !bPointerIn) SetInteractable(false);
}

void ButtonSelectTool::OnPointerDown1() {
  Log::Info("enter in funtion");
  TakeParts();
  // This repeats the test made in Press and has to come first, because Press clears bPointerUp.
  // The result only decides whether the second message is logged.
  bool accepted = bPointerUp && (changeInteractable || !btn || btn->interactable);
  Press();
  if (accepted) Log::Info("enter in work");
}

Animator* ButtonSelectTool::StarAnimator(int k) const {
  GameObject* star = gameObject()->FindChild("HolderStars/Star" + std::to_string(k));
  if (!star) {
    Log::Warning("ButtonSelectTool: " + gameObject()->name + " has no HolderStars/Star" +
                 std::to_string(k));
    return nullptr;
  }
  return star->GetComponent<Animator>();
}

// Lights just the star with this number: AddStar(3) does not touch stars 1 and 2, so the caller
// has to go through them in turn. Values outside 1 to 5 are ignored, and the fifth star plays the
// finishing hop and disables the button.
void ButtonSelectTool::AddStar(int value) {
  if (value < 1 || value > 5) return;
  TakeParts();
  stars = value;
  if (Animator* a = StarAnimator(value)) a->SetBool("starAchieved", true);
  WashShell::Play("Star");
  if (value == 5) {
    if (anim) anim->SetTrigger("ActionComplete");
    SetInteractable(false);
  }
}

void ButtonSelectTool::ResetAllStars() {
  TakeParts();
  for (int k = 1; k <= 5; ++k)
    if (Animator* a = StarAnimator(k)) a->SetBool("starAchieved", false);
  SetInteractable(true);
}

// ---- animations ----

namespace {

// No call here passes `loop`, so these clips all play once.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop = false) {
  return std::make_shared<AnimationClip>(name, length, loop);
}

}  // namespace

// Adds the parameters, then the clips, the states and the transitions. The curve path "" means the
// button itself and "Glow" its child. A press leads from any state to Pressed, then on release
// through Bounce to Normal.
std::shared_ptr<AnimatorController> ButtonSelectTool::BuildController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "ToolButton";
  c->AddBool("bPointerIn");
  c->AddTrigger("Highlighted");
  c->AddTrigger("ActionComplete");
  c->AddTrigger("Glow");

  // Normal writes the rest pose: scale 1, no tilt, halo off. This clears what an interrupted clip
  // leaves behind, such as a wiggle cut short at 9 degrees.
  auto normal = Clip("Normal", 0.1f);
  normal->Curve("", AnimProperty::LocalScale, {{0, 1}})
      .Curve("", AnimProperty::LocalRotationZ, {{0, 0}})
      .Curve("Glow", AnimProperty::Active, {{0, 0}});

  // Squash down under the finger, and stay squashed while it is held.
  auto pressed = Clip("Pressed", 0.12f);
  pressed->Curve("", AnimProperty::LocalScale, {{0, 1}, {0.08f, 0.84f}, {0.12f, 0.88f}});

  // Spring back up past the rest size.
  auto bounce = Clip("Bounce", 0.36f);
  // The first key equals the last one of Pressed, 0.88, so releasing after a full squash shows no
  // jump.
  bounce->Curve("", AnimProperty::LocalScale,
                {{0, 0.88f}, {0.12f, 1.14f}, {0.24f, 0.96f}, {0.36f, 1}});

  // "Look at me": a quick wiggle.
  auto wiggle = Clip("Highlighted", 0.5f);
  wiggle->Curve("", AnimProperty::LocalRotationZ,
                {{0, 0}, {0.1f, 9}, {0.2f, -9}, {0.3f, 6}, {0.4f, -4}, {0.5f, 0}});

  // Three soft pulses of the halo behind the button, then it goes away.
  auto glow = Clip("Glow", 1.8f);
  // The halo peaks at 0.3, 0.9 and 1.5 s, and the button swells to 1.08 at the same times, so the
  // two pulse together.
  glow->Curve("Glow", AnimProperty::Active, {{0, 1}, {1.8f, 0}})
      .Curve("Glow", AnimProperty::ColorA,
             {{0, 0}, {0.3f, 0.9f}, {0.6f, 0.25f}, {0.9f, 0.9f}, {1.2f, 0.25f}, {1.5f, 0.9f}, {1.8f, 0}})
      .Curve("Glow", AnimProperty::LocalScale,
             {{0, 1}, {0.3f, 1.25f}, {0.6f, 1.05f}, {0.9f, 1.25f}, {1.2f, 1.05f}, {1.5f, 1.25f}, {1.8f, 1}})
      .Curve("", AnimProperty::LocalScale,
             {{0, 1}, {0.3f, 1.08f}, {0.6f, 1}, {0.9f, 1.08f}, {1.2f, 1}, {1.5f, 1.08f}, {1.8f, 1}});

  // Done: a happy hop (the button's disabled tint then shows the lock).
  auto done = Clip("ActionComplete", 0.6f);
  done->Curve("", AnimProperty::LocalScale, {{0, 1}, {0.15f, 1.3f}, {0.3f, 0.9f}, {0.45f, 1.06f}, {0.6f, 1}})
      .Curve("", AnimProperty::LocalRotationZ, {{0, 0}, {0.15f, -6}, {0.3f, 5}, {0.6f, 0}});

  c->AddState("Normal", normal);
  c->AddState("Pressed", pressed);
  c->AddState("Bounce", bounce);
  c->AddState("Highlighted", wiggle);
  c->AddState("Glow", glow);
  c->AddState("ActionComplete", done);

  // These four can interrupt whatever state is playing, so a press or trigger does not wait for
  // the current clip to end.
  c->AddAnyStateTransition("Pressed").If("bPointerIn");
  c->AddAnyStateTransition("ActionComplete").If("ActionComplete");
  c->AddAnyStateTransition("Highlighted").If("Highlighted");
  c->AddAnyStateTransition("Glow").If("Glow");
  // Pressed has no exit time: it lasts as long as bPointerIn is true, however long the finger
  // stays down.
  c->AddTransition("Pressed", "Bounce").IfNot("bPointerIn");
  // An exit time of 1 means a full play, so Bounce returns to Normal after its 0.36 s.
  c->AddTransition("Bounce", "Normal").ExitTime(1);
  c->AddTransition("Highlighted", "Normal").ExitTime(1);
  c->AddTransition("Glow", "Normal").ExitTime(1);
  c->AddTransition("ActionComplete", "Normal").ExitTime(1);
  return c;
}

// Builds a two-state controller that follows the starAchieved bool set by AddStar and cleared by
// ResetAllStars.
std::shared_ptr<AnimatorController> ButtonSelectTool::BuildStarController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "ToolButtonStar";
  c->AddBool("starAchieved");

  auto empty = Clip("Empty", 0.1f);
  // Only the child "On" is hidden, so the rest of the star object stays as it is while the star is
  // not earned.
  empty->Curve("On", AnimProperty::Active, {{0, 0}});
  // Pop in bigger than life, then settle.
  auto pop = Clip("Achieved", 0.45f);
  // The star grows from nothing to 1.45 at 0.2 s while turning from -40 to 12 degrees, dips to
  // 0.88, then rests at scale 1 and upright.
  pop->Curve("On", AnimProperty::Active, {{0, 1}})
      .Curve("On", AnimProperty::LocalScale, {{0, 0}, {0.2f, 1.45f}, {0.32f, 0.88f}, {0.45f, 1}})
      .Curve("On", AnimProperty::LocalRotationZ, {{0, -40}, {0.2f, 12}, {0.45f, 0}});

  c->AddState("Empty", empty);
  c->AddState("Achieved", pop);
  c->AddTransition("Empty", "Achieved").If("starAchieved");
  // Clearing the bool hides the star again, and setting it later replays the pop from the start.
  c->AddTransition("Achieved", "Empty").IfNot("starAchieved");
  return c;
}
