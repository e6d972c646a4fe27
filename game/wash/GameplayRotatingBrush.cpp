// The rotating brush's run: the gantry brush rolls over the vehicle and sweeps the foam
// off, earning its stars as it goes.
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/wash/Gameplay.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "engine/core/Log.h"

using namespace engine;

// Plays one timed sweep of the gantry brush: it is set up out of view, put back in place, then for
// about 12 s fades the foam it has passed and earns stars by elapsed time, not by bubbles removed.
// HideRotatingBrush can end it early, and references are tested again after waits.
Routine Gameplay::ShowRotatingBrush() {
  Log::Info("problem");
  Tutorial::tutorialState = "rotating_brush";
  if (tutorial) tutorial->HidePointer();
  if (!rotatingBrush) co_return;
  Vec3 saved = rotatingBrush->transform()->position();
  rotatingBrush->transform()->SetPosition({-1000, 0, 0});
  co_await WaitForSeconds(0.1);
  // A new sweep earns its stars again: the bar and the button start empty.
  StartOver(wash::Tool::RotatingBrush);
  if (rotatingBrush) rotatingBrush->SetActive(true);
  co_await EndOfFrame();
  if (!rotatingBrush) co_return;
  if (animRotatingBrush) animRotatingBrush->SetBool("bClean", true);
  rotatingBrush->transform()->SetPosition(saved);
  float t = 0;
  co_await WaitForSeconds(2);
  WashShell::Play("RotatingBrush");
  while (t < 12) {
    // Without the cleaning marker, the brush's resting position serves as the sweep line.
    float sweepX = saved.x;
    if (rotatingBrush)
      if (GameObject* p = rotatingBrush->FindChild("rod1/rod2/part1Holder/CleaningPosition"))
        sweepX = p->transform()->position().x;
    co_await WaitForSeconds(0.1);
    t += 0.1f;
    if (t > 2 && bubblesHolder) {
      for (auto& child : bubblesHolder->children()) {
        auto* img = child->GetComponent<Image>();
        if (!img || !img->enabled() || !child->CompareTag("ANCHOR")) continue;
        if (child->transform()->position().x >= sweepX) continue;
        if (auto* a = child->GetComponent<Animator>()) a->SetTrigger("disable");
        --bubblesCount;
      }
    }
    // With no stars the first comes once t passes 3.5, the next past 4.5, and the fifth past 7.5,
    // well before the loop ends.
    if (StarsOf(wash::Tool::RotatingBrush) <= 4 && StarsOf(wash::Tool::RotatingBrush) + 0.5f < t - 3) AddStarRotatingBrush();
  }
  co_await WaitForSeconds(1);
  WashShell::Stop("RotatingBrush");
  co_await WaitForSeconds(0.8);
  if (animRotatingBrush) animRotatingBrush->SetBool("bClean", false);
  // Gives the animator the rest of the frame to take in the reset flag before the brush is
  // deactivated.
  co_await EndOfFrame();
  if (rotatingBrush) rotatingBrush->SetActive(false);
  bubblesCount = 0;
  Tutorial::tutorialState.clear();
}

Routine Gameplay::HideRotatingBrush() {
  // Stopped first, or the sweep could activate the brush again after it was hidden.
  StopCoroutine("ShowRotatingBrush");
  co_await EndOfFrame();
  if (rotatingBrush) rotatingBrush->SetActive(false);
}

