/*
 * Simulates 2D particles on the CPU and hands them to the renderer in world space. The manager
 * calls Step on each registered system once per frame; Step cuts the frame into short pieces for
 * Advance, which first ages and moves the live particles, then emits new ones from the rate and
 * the bursts. The playing, paused and cycle-done flags together decide whether a system emits,
 * only lets its particles finish, or stands still. Local-space particles are transformed when
 * viewed, world-space ones once at birth.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMaxSubstep = 0.05f;  // long frames are split so bursts and loops stay exact

// Turns counter-clockwise: (0, 1) by 90 degrees becomes (-1, 0).
Vec2 Rotate(Vec2 v, float deg) {
  float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// A constant, or a reversed range, returns min without drawing a random number, so it doesn't
// shift the seeded sequence.
float MinMax::Sample() const { return max > min ? Random::Range(min, max) : min; }

// ---------------------------------------------------------------- ParticleSystem

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderable(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      rotationOverLifetime(o.rotationOverLifetime),
      sprite(o.sprite) {}

ParticleSystem::~ParticleSystem() { ParticleSystemManager::Instance().Remove(this); }

void ParticleSystem::OnEnable() {
  ParticleSystemManager::Instance().Add(this);
  // Decided at the first step, so a system added and configured at run time plays with
  // the settings it was given rather than the ones it had when it woke.
  autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
  ParticleSystemManager::Instance().Remove(this);
  // Switching an effect's object off ends it; switching it on again starts it afresh.
  playing_ = paused_ = false;
  autoPlayPending_ = false;
  particles_.clear();
}

void ParticleSystem::OnDestroy() { ParticleSystemManager::Instance().Remove(this); }

// Lists this system first and filters it out of the child search, so that no call such as Simulate
// advances it twice.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  std::vector<ParticleSystem*> out{this};
  if (withChildren && gameObject())
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      if (p != this) out.push_back(p);
  return out;
}

// Rewinds the cycle only; live particles stay, so callers that want an empty system clear them
// separately.
void ParticleSystem::Restart() {
  time_ = 0;
  emitCarry_ = 0;
  cycleDone_ = false;
  fresh_ = true;
}

// Resuming a paused, playing system keeps its cycle time. One that was paused while stopped falls
// through and starts a new cycle, and one already playing is left alone.
void ParticleSystem::SelfPlay() {
  autoPlayPending_ = false;
  if (paused_) {
    paused_ = false;
    if (playing_) return;
  }
  if (playing_) return;
  Restart();
  playing_ = true;
}

void ParticleSystem::SelfStop(ParticleSystemStopBehavior b) {
  autoPlayPending_ = false;
  playing_ = false;
  // Also lifts a pause, otherwise the remaining particles would stay frozen instead of living out
  // their time.
  paused_ = false;
  if (b == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->SelfPlay();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) p->SelfStop(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    // Without this the next Step would run the pending auto-play, and SelfPlay would undo the
    // pause.
    p->autoPlayPending_ = false;
    p->paused_ = true;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

// Runs the same substeps as Step, so t = 0.12 at speed 1 advances by 0.05, 0.05 and 0.02. playing_
// has to be set first because Advance emits only while playing; pausing at the end holds the
// result until Play.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->autoPlayPending_ = false;
    if (restart) {
      p->particles_.clear();
      p->Restart();
      p->playing_ = true;
    } else if (!p->playing_) {
      p->Restart();
      p->playing_ = true;
    }
    p->paused_ = false;
    float left = std::max(0.0f, t * p->main.simulationSpeed);
    while (left > 0) {
      float d = std::min(left, kMaxSubstep);
      p->Advance(d);
      left -= d;
    }
    p->paused_ = true;
  }
}

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n; ++i) EmitOne();
}

// Picks a position and direction in the shape's own frame, then applies the shape's rotation and
// offset, and finally the object's transform for world-space systems. At maxParticles the new
// particle is dropped, not queued.
void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Vec2 pos, dir{0, 1};
  switch (shape.shapeType) {
    case ParticleShapeType::Point:
      break;
    case ParticleShapeType::Circle: {
      float a = Random::Range(0.0f, shape.arc) * kDeg2Rad;
      // The square root offsets the larger area of the outer rings: a random value of 0.25 gives
      // half the radius, which encloses a quarter of the disc.
      float r = shape.radius * std::sqrt(Random::value());  // even over the disc
      dir = {std::cos(a), std::sin(a)};
      pos = dir * r;
      break;
    }
    case ParticleShapeType::Cone: {
      // u sets both the place on the base and the lean. With radius 1, angle 25 and u = 0.5, the
      // particle starts at x = 0.5 and tilts 12.5 degrees from +y towards +x.
      float u = Random::Range(-1.0f, 1.0f);
      pos = {u * shape.radius, 0};
      // Particles off-centre lean outwards, so the spray opens like a fan.
      float tilt = shape.radius > 0 ? u * shape.angle : Random::Range(-shape.angle, shape.angle);
      dir = {std::sin(tilt * kDeg2Rad), std::cos(tilt * kDeg2Rad)};
      break;
    }
    case ParticleShapeType::Box:
      pos = {Random::Range(-0.5f, 0.5f) * shape.boxSize.x, Random::Range(-0.5f, 0.5f) * shape.boxSize.y};
      break;
    case ParticleShapeType::Edge:
      pos = {Random::Range(-1.0f, 1.0f) * shape.radius, 0};
      break;
  }
  if (shape.randomDirection) {
    float a = Random::Range(0.0f, 360.0f) * kDeg2Rad;
    dir = {std::cos(a), std::sin(a)};
  }
  pos = Rotate(pos, shape.rotation) + shape.position;
  dir = Rotate(dir, shape.rotation);

  Particle p;
  p.position = Vec3(pos);
  p.velocity = Vec3(dir * main.startSpeed.Sample());
  p.startSize = main.startSize.Sample();
  p.rotation = main.startRotation.Sample();
  p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Sample() : 0;
  // Keeps the lifetime above zero, as life01() divides by it.
  p.startLifetime = std::max(1e-4f, main.startLifetime.Sample());
  p.startColor = main.startColorChoices.empty()
                     ? main.startColor
                     : main.startColorChoices[Random::Range(0, static_cast<int>(main.startColorChoices.size()))];
  if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
    // Born where the system is now, then on their own.
    const Transform& t = *transform();
    p.position = t.TransformPoint(p.position);
    p.velocity = t.localToWorldMatrix().MultiplyVector(p.velocity);
    p.startSize *= std::fabs(t.lossyScale().x);
    p.rotation += t.eulerAngles().z;
  }
  particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to, bool inclusive) {
  for (const ParticleBurst& b : emission.bursts)
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      float at = b.time + c * b.interval;
      if ((at > from || (inclusive && at >= from)) && at <= to) Emit(b.count);
    }
}

void ParticleSystem::Advance(float dt) {
  // Live particles first, so the ones born this step start where they are born.
  Vec3 g{0, -kGravity * main.gravityModifier, 0};
  // World-down gravity is converted to local space, so particles still fall downwards on screen
  // when the object is rotated.
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform() && main.gravityModifier != 0)
    g = transform()->worldToLocalMatrix().MultiplyVector(g);
  // Clamped at zero so that strong drag stops a particle rather than reversing it. Drag 1 over
  // 0.05 s keeps 0.95 of the velocity.
  const float keep = std::max(0.0f, 1.0f - main.drag * dt);
  // Compacts in place: survivors are written back at w, which never passes i, so their order is
  // kept and no unread particle is overwritten.
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.startLifetime) continue;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    particles_[w++] = p;
  }
  particles_.resize(w);

  if (playing_ && !cycleDone_) {
    const float duration = std::max(main.duration, 1e-3f);
    const float from = time_, to = time_ + dt;
    if (emission.enabled) {
      // The fraction is carried over so low rates still emit. At 30 per second and 0.05 s steps,
      // 1.5 emits one and carries 0.5, then 2.0 emits two.
      emitCarry_ += emission.rateOverTime * dt;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
      // The window ends at the cycle's duration, so bursts timed beyond it don't fire.
      EmitBursts(from, std::min(to, duration), fresh_);
    } else {
      emitCarry_ = 0;
    }
    fresh_ = false;
    time_ = to;
    if (time_ >= duration) {
      if (main.looping) {
        // The overshoot moves into the next cycle: with duration 5, reaching 5.03 wraps to 0.03.
        // Bursts from 0 to 0.03 must fire here, because the next step's window starts after 0.03.
        time_ = std::fmod(time_ - duration, duration);
        if (emission.enabled) EmitBursts(0, time_, true);
      } else {
        time_ = duration;
        // Ends emission while playing_ stays true, so IsAlive() holds until the last particle
        // dies.
        cycleDone_ = true;
      }
    }
  }
  // A finished one-shot effect stops by itself once its last particle is gone.
  if (playing_ && cycleDone_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Step(float dt) {
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    if (main.playOnAwake) SelfPlay();
  }
  // A stopped system is still stepped while it has particles, which lets them finish.
  if (paused_ || (!playing_ && particles_.empty())) return;
  float left = std::max(0.0f, dt * main.simulationSpeed);
  while (left > 0) {
    float d = std::min(left, kMaxSubstep);
    Advance(d);
    left -= d;
  }
}

// Places local-space particles with the object's current transform, so they follow it. World-space
// ones had position, size and rotation converted in EmitOne, and doing it again would apply the
// transform twice.
ParticleView ParticleSystem::View(const Particle& p) const {
  ParticleView v;
  const float t = mathf::Clamp01(p.life01());
  v.size = p.startSize * (sizeOverLifetime.enabled ? mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t) : 1.f);
  Color c = p.startColor;
  if (colorOverLifetime.enabled) c = Mul(c, Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t));
  v.color = Mul(c, color);
  v.position = p.position;
  v.rotation = p.rotation;
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform()) {
    const Transform& tr = *transform();
    v.position = tr.TransformPoint(p.position);
    v.size *= std::fabs(tr.lossyScale().x);
    v.rotation += tr.eulerAngles().z;
  }
  return v;
}

void ParticleSystem::GetParticleViews(std::vector<ParticleView>& out) const {
  out.clear();
  out.reserve(particles_.size());
  for (const Particle& p : particles_) out.push_back(View(p));
}

// ---------------------------------------------------------------- manager

ParticleSystemManager& ParticleSystemManager::Instance() {
  // Never destroyed: systems in static scenes may outlive any static order.
  static ParticleSystemManager* m = new ParticleSystemManager;
  return *m;
}

ParticleSystemManager::ParticleSystemManager() { Engine::RegisterSystem(this); }

void ParticleSystemManager::Add(ParticleSystem* p) {
  // Makes a repeated Add harmless; comparing the entry itself guards against a slot number that no
  // longer belongs to p.
  if (p->slot_ >= 0 && p->slot_ < static_cast<int>(list_.size()) && list_[p->slot_] == p) return;
  p->slot_ = static_cast<int>(list_.size());
  list_.push_back(p);
  ++live_;
}

// Leaves a null instead of erasing, so the slot numbers of the other systems stay correct until
// Update closes the gaps. Disable, destroy and the destructor all call this, and a call for an
// unlisted system does nothing.
void ParticleSystemManager::Remove(ParticleSystem* p) {
  int s = p->slot_;
  if (s < 0 || s >= static_cast<int>(list_.size()) || list_[s] != p) return;
  list_[s] = nullptr;
  p->slot_ = -1;
  --live_;
  holes_ = true;
}

void ParticleSystemManager::Update() {
  // The count is taken up front, so a system added during the pass is first stepped on the next
  // frame.
  const size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) {
    ParticleSystem* p = list_[i];
    if (!p || !p->isActiveAndEnabled()) continue;
    p->Step(p->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  if (!holes_) return;
  size_t w = 0;
  for (size_t i = 0; i < list_.size(); ++i)
    if (ParticleSystem* p = list_[i]) {
      // slot_ must follow the entry as it moves, or a later Remove would not find it.
      p->slot_ = static_cast<int>(w);
      list_[w++] = p;
    }
  list_.resize(w);
  holes_ = false;
}

void ParticleSystemManager::Reset() {
  // Clears the slots as well, so that these systems can be added again and a late Remove has no
  // effect.
  for (ParticleSystem* p : list_)
    if (p) p->slot_ = -1;
  list_.clear();
  live_ = 0;
  holes_ = false;
}

}  // namespace engine
