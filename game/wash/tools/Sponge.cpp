/*
 * Moves the sponge with the mouse and switches its scrubbing animation and sound. OnMouseDown
 * stores the offset between sponge and pointer in diffPos, Place adds it to the pointer's world
 * point during the drag, and OnMouseUp settles the sponge in a narrower band. The "clean" bool set
 * by these events drives the two states made in BuildController. The tutorial is paused from press
 * to release.
 */
#include "game/wash/tools/Sponge.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "game/effects/ParticlePresets.h"
#include "game/shell/SoundManager.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

void Sponge::Awake() {
  anim = gameObject()->GetComponent<Animator>();
  // Sound is looked up once, here; OnMouseDown then plays the source only if it is still enabled.
  if (SoundManager::soundOn == 0)
    if (auto* src = gameObject()->GetComponent<AudioSource>()) src->SetEnabled(false);
}

bool Sponge::PointerWorld(Vec3& out) {
  Camera* cam = Camera::main();
  if (!cam) {
    Log::Warning("Sponge: no main camera");
    return false;
  }
  Vec3 m = Input::mousePosition();
  x = m.x;
  y = m.y;
  // The z of this point goes unused: OnMouseDown zeroes it in diffPos and Place restores the
  // sponge's own.
  out = cam->ScreenToWorldPoint({m.x, m.y, 100});
  return true;
}

void Sponge::Place(float yMin, float yMax, bool tilt) {
  Vec3 w;
  if (!PointerWorld(w)) return;
  Vec3 p = w + diffPos;
  // Depth stays the sponge's own: it only orders touches, and the sponge must stay in
  // front of the vehicle for them.
  p.z = transform()->position().z;
  // Vertically it stays on the vehicle; sideways it stops at the screen's edge, so the
  // child can always take it again.
  p.y = mathf::Clamp(p.y, yMin, yMax);
  p = washtool::KeepInView(p);
  transform()->SetPosition(p);
  // The tilt follows the position: at (1, 3) it is 1 * 15 + 1 * 5 = 20 degrees, and at (0, 2) the
  // sponge is level.
  if (tilt) transform()->SetEulerAngles({0, 0, (p.y - 2) * 15 + p.x * 5});
}

void Sponge::OnMouseDown() {
  if (!bEnableDrag) return;
  bDrag = true;
  Tutorial::bPause = true;
  Vec3 w;
  if (PointerWorld(w)) {
    diffPos = transform()->position() - w;
    diffPos.z = 0;
  }
  if (anim) anim->SetBool("clean", true);
  WashShell::Play("Sponge");
  if (auto* src = gameObject()->GetComponent<AudioSource>(); src && src->enabled()) src->Play();
}

void Sponge::OnMouseDrag() {
  if (bEnableDrag && bDrag) Place(-4, 4, true);
}

void Sponge::OnMouseUp() {
  // Settles within -2..3.2 and leaves the last tilt as it is.
  if (bEnableDrag && bDrag) Place(-2, 3.2f, false);
  if (anim) anim->SetBool("clean", false);
  WashShell::Stop("Sponge");
  bDrag = false;
  // The wait is refilled before the pause ends, so the help starts again from a full period.
  Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  Tutorial::bPause = false;
}

std::shared_ptr<AnimatorController> Sponge::BuildController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Sponge";
  c->AddBool("clean");
  auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
  // Idle sets scale and foam explicitly, which undoes whatever squash the scrub was in when it
  // stopped.
  idle->Curve("", AnimProperty::LocalScaleX, {{0, 1}})
      .Curve("", AnimProperty::LocalScaleY, {{0, 1}})
      .Curve("Foam", AnimProperty::Active, {{0, 0}});
  // A soft squash and stretch while it rubs, foam spilling out.
  auto scrub = std::make_shared<AnimationClip>("Scrub", 0.4f, true);
  scrub->Curve("", AnimProperty::LocalScaleX, {{0, 1.04f}, {0.2f, 0.96f}, {0.4f, 1.04f}})
      .Curve("", AnimProperty::LocalScaleY, {{0, 0.94f}, {0.2f, 1.04f}, {0.4f, 0.94f}})
      .Curve("Foam", AnimProperty::Active, {{0, 1}});
  c->AddState("Idle", idle);
  c->AddState("Scrub", scrub);
  c->AddTransition("Idle", "Scrub").If("clean");
  c->AddTransition("Scrub", "Idle").IfNot("clean");
  return c;
}
