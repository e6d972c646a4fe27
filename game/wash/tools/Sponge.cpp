#include "game/wash/tools/Sponge.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "game/effects/ParticlePresets.h"
#include "game/shell/SoundManager.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/SopeControler.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

// Taken by its collider's press. Vertically it stays on the vehicle; sideways it stops
// at the screen's edge, so the child can always take it again.
FingerDrag& Sponge::drag() {
  return *FingerDrag::Of(gameObject(), {.events = FingerDrag::Events::Collider,
                                        .hold = {.yLo = -4, .yHi = 4},
                                        .keepInView = true,
                                        .rest = {.yLo = -2, .yHi = 3.2f}});
}

void Sponge::Awake() {
  drag();
  anim = gameObject()->GetComponent<Animator>();
  if (SoundManager::soundOn == 0)
    if (auto* src = gameObject()->GetComponent<AudioSource>()) src->SetEnabled(false);
}

bool Sponge::OnTake(FingerDrag&) {
  Tutorial::bPause = true;
  if (anim) anim->SetBool("clean", true);
  WashShell::Play("Sponge");
  if (auto* src = gameObject()->GetComponent<AudioSource>(); src && src->enabled()) src->Play();
  return true;
}

// Depth stays the sponge's own: it only orders touches, and the sponge must stay in front
// of the vehicle for them.
void Sponge::OnScrub(FingerDrag&, Vec3 at) { transform()->SetEulerAngles({0, 0, (at.y - 2) * 15 + at.x * 5}); }

void Sponge::OnLetGo(FingerDrag&, std::optional<Vec3>) {
  if (anim) anim->SetBool("clean", false);
  WashShell::Stop("Sponge");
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
