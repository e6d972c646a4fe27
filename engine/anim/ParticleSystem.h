#pragma once
// ParticleSystem: a simple 2D emitter in the x-y plane. Particles are born from a shape,
// fly with a start speed, fall with gravity, spin, fade and shrink over their lifetime.
// The renderer draws each live particle as the system's sprite; the system's own colour
// (Renderable::color) tints them all on top of each particle's colour.
//
// Stepped by the ParticleSystemManager in the Update phase with Time::deltaTime; all
// randomness comes from engine::Random, so a seeded run gives the same particles.
// Play/Stop/Pause/Clear/Simulate act on the systems of child objects too unless told not to.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace engine {

// A value picked uniformly between min and max (equal for a constant).
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Sample() const;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Point, Circle, Cone, Box, Edge };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleMainModule {
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  MinMax startLifetime{5};
  MinMax startSpeed{5};     // units per second along the shape's direction
  MinMax startSize{1};      // world units across (in the system's space)
  MinMax startRotation{0};  // degrees
  Color startColor = Color::white();
  // When not empty each particle picks one of these instead of startColor (confetti).
  std::vector<Color> startColorChoices;
  float gravityModifier = 0;  // times 9.81 units/s^2, downwards in world space
  float drag = 0;             // fraction of velocity lost per second (0..1 feels right)
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool playOnAwake = true;  // plays whenever the object becomes active
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  int cycles = 1;        // how many times it repeats ...
  float interval = 0.1f;  // ... this far apart
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;       // Circle, Cone base half-width, Edge half-length
  float angle = 25;       // Cone: spread either side of the direction, degrees
  Vec2 boxSize{1, 1};     // Box
  float arc = 360;        // Circle: degrees of the circle used, starting at +x
  float rotation = 0;     // degrees; the emission direction is +y turned by this
  Vec2 position{0, 0};    // offset of the shape in the system's space
  bool randomDirection = false;
};

// Multiplies the particle's colour from start to end over its life.
struct ParticleColorOverLifetime {
  bool enabled = false;
  Color start = Color::white();
  Color end = Color::white();
};

// Multiplies the particle's size from start to end over its life.
struct ParticleSizeOverLifetime {
  bool enabled = false;
  float start = 1;
  float end = 1;
};

struct ParticleRotationOverLifetime {
  bool enabled = false;
  MinMax angularVelocity{0};  // degrees per second, picked per particle
};

struct Particle {
  Vec3 position;  // in the simulation space (local to the system, or world)
  Vec3 velocity;
  float startSize = 1;
  float rotation = 0;          // degrees
  float angularVelocity = 0;   // degrees per second
  Color startColor;
  float startLifetime = 1;
  float age = 0;
  float life01() const { return startLifetime > 0 ? age / startLifetime : 1.f; }
};

// What the renderer needs of one live particle, in world space.
struct ParticleView {
  Vec3 position;
  float size = 1;      // drawn width in world units; height follows the sprite's aspect
  float rotation = 0;  // degrees, world
  Color color;         // particle colour times the system's tint
};

class ParticleSystem : public Renderable {
  BW_COMPONENT(ParticleSystem)
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);
  ~ParticleSystem() override;

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;
  ParticleRotationOverLifetime rotationOverLifetime;
  SpriteRef sprite;  // the look of each particle

  // Starts (or resumes after Pause) emitting; a stopped system starts a new cycle.
  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lives unless asked to clear.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Freezes everything where it is; Play resumes.
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Runs t seconds of simulation at once (from a fresh start when restart) and leaves the
  // system paused there, as a snapshot.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  // Emits n particles now, playing or not.
  void Emit(int n);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && !cycleDone_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle

  const std::vector<Particle>& particles() const { return particles_; }
  // Live particles as the renderer draws them.
  void GetParticleViews(std::vector<ParticleView>& out) const;
  ParticleView View(const Particle& p) const;

  // One step of dt seconds (the manager calls this each frame).
  void Step(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ParticleSystemManager;
  std::vector<ParticleSystem*> Family(bool withChildren);
  void SelfPlay();
  void SelfStop(ParticleSystemStopBehavior b);
  void Restart();
  void Advance(float dt);
  void EmitOne();
  void EmitBursts(float from, float to, bool inclusive);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool cycleDone_ = false;   // a non-looping cycle has run its duration
  bool fresh_ = true;        // bursts at the very start of the cycle still due
  bool autoPlayPending_ = false;  // became active; plays on the next step if playOnAwake
  float time_ = 0;
  float emitCarry_ = 0;
  int slot_ = -1;
};

// Steps every enabled particle system in the Update phase.
class ParticleSystemManager : public EngineSystem {
 public:
  static ParticleSystemManager& Instance();
  const char* SystemName() const override { return "Particles"; }
  int Order() const override { return 30; }
  void Update() override;
  void Reset() override;

  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  size_t count() const { return live_; }

 private:
  ParticleSystemManager();
  std::vector<ParticleSystem*> list_;
  size_t live_ = 0;
  bool holes_ = false;
};

}  // namespace engine
