#pragma once
// Chained tweens: a call starts a tween and returns a handle to configure it.
//
//   DOLocalMove(t, {0, 0, 0}, 0.5f).SetEase(Ease::InOutElastic).OnComplete([] { ... });
//
// Defaults: ease OutQuad, one cycle, scaled time, no delay. A tween runs whether or not
// its object is active, and dies (without completing) when its object is destroyed.
// Rotations interpolate the Euler angles as given: 0 -> 720 turns twice.
//
// The handle is an id: it stays safe to use after the tween finished or was killed
// (every call is then a no-op and IsActive() is false).
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
 public:
  Tween() = default;
  explicit Tween(uint64_t id) : id_(id) {}

  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  // loops: cycles in all, -1 for ever (a yoyo there and back is 2).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is added to the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetUpdate(bool ignoreTimeScale);
  // Ties a target-less tween (DOTween::To) to an object: it dies with it and
  // DOTween::Kill(obj) finds it.
  Tween& SetTarget(GameObject* g);
  Tween& SetTarget(Component* c);
  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnStepComplete(std::function<void()> f);  // after every cycle but the last
  Tween& OnComplete(std::function<void()> f);

  // Stops the tween; with complete = true it jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  bool IsActive() const;   // neither finished nor killed
  bool IsPlaying() const;  // active and not paused (true while waiting out a delay)
  float Duration() const;  // one cycle, 0 when inactive
  float Elapsed() const;   // within the current cycle, 0 when inactive
  uint64_t id() const { return id_; }

 private:
  TweenData* data() const;
  uint64_t id_ = 0;
};

// Transforms (world or local position, scale, rotation in Euler degrees).
Tween DOMove(Transform* t, Vec3 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, Vec3 to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);
Tween DOScale(Transform* t, Vec3 to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);
Tween DORotate(Transform* t, Vec3 euler, float duration);
Tween DOLocalRotate(Transform* t, Vec3 euler, float duration);
// Moves to `end` in numJumps arcs of height `power` (world or local); the ease shapes
// the ground track, the arcs follow time.
Tween DOJump(Transform* t, Vec3 end, float power, int numJumps, float duration);
Tween DOLocalJump(Transform* t, Vec3 end, float power, int numJumps, float duration);
// Wobbles about the current value by up to `punch` and comes back to it exactly.
Tween DOPunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Random offsets up to `strength`, fading out, back to the start at the end.
Tween DOShakePosition(Transform* t, float duration, Vec3 strength = {1, 1, 0});

// Colours of sprites, images and texts.
Tween DOColor(Renderable* r, Color to, float duration);
Tween DOFade(Renderable* r, float alpha, float duration);

// Stops the tweens of a transform's object (or a renderable); returns how many.
int DOKill(Transform* t, bool complete = false);
int DOKill(Renderable* r, bool complete = false);

class DOTween {
 public:
  // Any value, through a getter and a setter.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                  float duration);
  // Chained tweens with the object (or component) as target; return how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Pause(const Object* target);
  static int Play(const Object* target);
  static bool IsTweening(const Object* target);
  static int TotalPlayingTweens();
};

}  // namespace engine
