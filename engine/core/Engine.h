#pragma once
// The main loop and the registry of engine systems.
//
// Engine::Tick(dt) runs one frame:
//   1. time advances by dt (scaled by timeScale)
//   2. systems' PreUpdate (input events are delivered here)
//   3. fixed steps of 0.02 s of scaled time as they fall due: pending Starts,
//      FixedUpdate, systems' FixedStep (physics, trigger callbacks), FixedStep waits
//   4. pending Starts, Update
//   5. timed sequences and named calls that are due
//   6. systems' Update (tweens, animators, particles), LateUpdate, systems' LateUpdate
//   7. destroyed objects are removed
//   8. systems' Render, EndOfFrame waits, removal again, then a pending scene change
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Scene;

// A piece of the engine that runs every frame (physics, input, tweens, rendering ...).
// Systems create themselves on first use and register here; Reset() runs at
// ProgramStart, OnSceneUnloading before a scene's objects go away.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* SystemName() const = 0;
  virtual int Order() const { return 0; }  // lower runs first within a phase
  virtual void PreUpdate() {}
  virtual void FixedStep() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void Render() {}
  virtual void Reset() {}
  virtual void OnSceneUnloading(Scene&) {}
};

class Engine {
 public:
  static void RegisterSystem(EngineSystem* s);  // not owned; usually a static instance
  static void Tick(double dt);
  // Runs whole frames of `frameDt` until `seconds` of unscaled time have passed.
  static void Advance(double seconds, double frameDt = 1.0 / 60.0);
  static void RunFrames(int n, double frameDt = 1.0 / 60.0);

  // Called by GameObject/Component (internal).
  static void EnqueueStart(Behaviour* b);
  static void AddToUpdate(Behaviour* b);
  static void RemoveFromUpdate(Behaviour* b);
  static void RequestDestroy(class GameObject* g, double delay);
  static void RequestDestroy(class Component* c, double delay);
  static void ProcessDestroys();
  // Awake is held back while a scene or template is being built.
  static void BeginBuild();
  static void EndBuild();
  static bool building();
  static void QueueAwake(class GameObject* g);

  // Application events for behaviours (OnApplicationPause / OnApplicationQuit).
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();

  static int updateCount();  // behaviours in the update list (for benchmarks)
};

// Tears down every scene and resets all engine and game statics: the program starts anew.
void ProgramStart();
// Destroys every object (OnDisable / OnDestroy run) and leaves the engine empty.
void ProgramEnd();

// Holds back Awake until the scope ends (scene builders and template factories).
struct BuildScope {
  BuildScope() { Engine::BeginBuild(); }
  ~BuildScope() { Engine::EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
