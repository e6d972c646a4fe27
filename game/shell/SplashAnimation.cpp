/*
 * Plays the logo as a chain of steps, each begun by a tween's completion message, a timed Invoke
 * or a direct call from the step before. The steps keep no progress of their own: each one looks
 * its pieces up again by object name and starts the next tweens. When the name has grown in, the
 * last step tells the SplashScene on the same object that the logo is done, then leaves the name
 * pulsing.
 */
#include "game/shell/SplashAnimation.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/iTween.h"
#include "engine/ui/Image.h"
#include "game/shell/DownArrowEffect.h"
#include "game/shell/FillUpFast.h"
#include "game/shell/SplashScene.h"

using namespace engine;

SplashAnimation::SplashAnimation() {
  // Completion messages and Invoke find a step by these strings, so renaming a step means changing
  // its name here and wherever a tween or Invoke uses it.
  RegisterMethod("ArrowCollid", &SplashAnimation::ArrowCollid);
  RegisterMethod("AngularBarMove", &SplashAnimation::AngularBarMove);
  RegisterMethod("AngularBarOnOrignal", &SplashAnimation::AngularBarOnOrignal);
  RegisterMethod("FillAmount", &SplashAnimation::FillAmount);
  RegisterMethod("CenterBarOn", &SplashAnimation::CenterBarOn);
  RegisterMethod("CenterBarOrignal", &SplashAnimation::CenterBarOrignal);
  RegisterMethod("FaceActive", &SplashAnimation::FaceActive);
  RegisterMethod("NameActive", &SplashAnimation::NameActive);
  RegisterMethod("NameEffect", &SplashAnimation::NameEffect);
}

GameObject* SplashAnimation::Piece(const char* name) {
  GameObject* g = GameObject::Find(name, true);
  if (!g) Log::Warning(std::string("SplashAnimation: no logo piece \"") + name + "\"");
  return g;
}

namespace {

// The pair's first tween carries the step's completion; the second gets an empty one.
void MovePair(GameObject* self, const char* first, Vec2 a, const char* second, Vec2 b, float time, const char* ease,
              const char* next, GameObject* (*piece)(const char*)) {
  // Without the first piece no tween is made, so `next` is never sent and the chain ends here. A
  // missing second piece costs only its own movement.
  if (GameObject* g = piece(first))
    iTween::MoveTo(g, iTween::Hash("x", a.x, "y", a.y, "time", time, "easetype", ease, "oncomplete", next,
                                   "oncompletetarget", self));
  if (GameObject* g = piece(second))
    iTween::MoveTo(g, iTween::Hash("x", b.x, "y", b.y, "time", time, "easetype", ease, "oncomplete", "",
                                   "oncompletetarget", self));
}

}  // namespace

void SplashAnimation::Start() {
  // Both arrows take the same 2 seconds, so the first one's completion stands for the pair.
  MovePair(gameObject(), "Pink-Arrow", {-1.55f, 0.01f}, "Blue-Arrow", {1.549f, -0.016f}, 2.0f, "easeInOutBounce",
           "ArrowCollid", &Piece);
}

void SplashAnimation::ArrowCollid() {
  // The lines become visible before they move. One without an Image is passed over, and the chain
  // goes on either way because the next step is called directly.
  for (const char* n : {"Pink-Angular-Line", "Blue-Angular-Line"})
    if (GameObject* g = Piece(n))
      if (auto* img = g->GetComponent<Image>()) img->SetEnabled(true);
  AngularBarMove();
}

void SplashAnimation::AngularBarMove() {
  // This overshoots on purpose of the next step: the pink line shoots out to x -1.73 in 0.2 s,
  // then AngularBarOnOrignal draws it back to -1.2 in 0.5 s.
  MovePair(gameObject(), "Pink-Angular-Line", {-1.73f, 0.57f}, "Blue-Angular-Line", {1.7f, 0.5f}, 0.2f, "linear",
           "AngularBarOnOrignal", &Piece);
}

void SplashAnimation::AngularBarOnOrignal() {
  MovePair(gameObject(), "Pink-Angular-Line", {-1.2f, 0}, "Blue-Angular-Line", {1.2f, 0}, 0.5f, "linear",
           "FillAmount", &Piece);
}

void SplashAnimation::FillAmount() {
  for (const char* n : {"Pink-Angular-Line", "Blue-Angular-Line"})
    if (GameObject* g = Piece(n)) {
      if (auto* fill = g->GetComponent<FillUpFast>()) fill->SetEnabled(true);
      else Log::Warning(std::string("SplashAnimation: no FillUpFast on ") + n);
    }
  // The filling is left to FillUpFast and not waited for: the centre bars follow on a timer, even
  // when a line or its component is missing.
  Invoke("CenterBarOn", 0.25);
}

void SplashAnimation::CenterBarOn() {
  if (GameObject* g = Piece("Pink-Straight-Line"))
    iTween::ScaleTo(g, iTween::Hash("y", 1.5f, "time", 1.0f, "easetype", "linear", "oncomplete", "CenterBarOrignal",
                                    "oncompletetarget", gameObject()));
  if (GameObject* g = Piece("Blue-Straight-Line"))
    iTween::ScaleTo(g, iTween::Hash("y", 1.5f, "time", 1.0f, "easetype", "linear", "oncomplete", "",
                                    "oncompletetarget", gameObject()));
}

void SplashAnimation::CenterBarOrignal() {
  // Settles the bars from the 1.5 stretch back to 1. By the set times this step comes 2.0 + 0.2 +
  // 0.5 + 0.25 + 1.0 = 3.95 s after Start.
  for (const char* n : {"Pink-Straight-Line", "Blue-Straight-Line"})
    if (GameObject* g = Piece(n))
      iTween::ScaleTo(g, iTween::Hash("x", 1, "y", 1, "time", 0.5f, "Delay", 0, "easetype", "linear", "oncomplete",
                                      "", "oncompletetarget", gameObject()));
  FaceActive();
  Invoke("FaceActive", 0.5);
}

void SplashAnimation::FaceActive() {
  GameObject* face = FacialParent.get();
  if (!face) {
    // The chain ends here without a face: the name never grows and LogoPlayed is not called, so
    // the splash waits for its longest time or a tap.
    Log::Warning("SplashAnimation: FacialParent is not set");
    return;
  }
  face->SetActive(true);
  iTween::MoveTo(face, iTween::Hash("x", 0, "y", -1, "time", 1.0f, "easetype", "easeOutBounce", "oncomplete",
                                    "NameActive", "oncompletetarget", gameObject()));
}

void SplashAnimation::NameActive() {
  // The check keeps a repeated run of this step from adding a second effect to the eye.
  if (GameObject* eye = Piece("Open-Eye"))
    if (!eye->GetComponent<DownArrowEffect>()) eye->AddComponent<DownArrowEffect>();
  if (GameObject* g = Piece("Kids"))
    iTween::ScaleTo(g, iTween::Hash("y", 1, "time", 1.0f, "easetype", "linear", "oncomplete", "NameEffect",
                                    "oncompletetarget", gameObject()));
  if (GameObject* g = Piece("Zirra"))
    iTween::ScaleTo(g, iTween::Hash("y", 1, "time", 1.0f, "easetype", "linear", "oncomplete", "",
                                    "oncompletetarget", gameObject()));
}

void SplashAnimation::NameEffect() {
  if (SplashScene* splash = gameObject()->GetComponent<SplashScene>()) splash->LogoPlayed();
  // The pingPong loop has no end of its own and names no next step, so the name keeps breathing
  // while the scene waits to hand over.
  if (GameObject* g = Piece("NameParent"))
    iTween::ScaleTo(g, iTween::Hash("x", 0.9f, "y", 0.9f, "time", 0.5f, "easetype", "linear", "loopType", "pingPong",
                                    "oncomplete", "", "oncompletetarget", gameObject()));
}
