/*
 * Drives the game frame by frame: Tick advances the clocks, runs the fixed steps that are due,
 * then starts, updates, renders and removes objects in a set order. Behaviours wait in a start
 * queue and take part in the update passes only once started, which is why the queue is emptied
 * before each kind of update. Destruction is only requested during a frame and carried out at two
 * points in it. The lists are shared by the whole program, and ProgramStart empties them before a
 * new run.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {

void WakeComponent(Component* c);
void SleepComponent(Component* c);

namespace {

// Built on first call, so a system can register from another file's static initialiser whatever
// the initialisation order.
std::vector<EngineSystem*>& Systems() {
  static std::vector<EngineSystem*> s;
  return s;
}

// Holds plain pointers; each behaviour's updateSlot_ is its index here. A removed entry stays as
// null until CompactUpdate.
std::vector<Behaviour*> g_update;
bool g_updateDirty = false;
std::vector<Ref<Behaviour>> g_startQueue;
int g_buildDepth = 0;
std::vector<Ref<GameObject>> g_awakeQueue;

// Either obj or comp is set, not both. due is in scaled game time, so a delay stands still while
// timeScale is 0.
struct PendingDestroy {
  Ref<GameObject> obj;
  Ref<Component> comp;
  double due;
};
std::vector<PendingDestroy> g_destroys;

constexpr int kMaxFixedStepsPerFrame = 10;

// Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B], and B's slot changes
// from 2 to 1.
void CompactUpdate() {
  if (!g_updateDirty) return;
  size_t w = 0;
  for (size_t r = 0; r < g_update.size(); ++r)
    if (g_update[r]) {
      g_update[w] = g_update[r];
      g_update[w]->updateSlot_ = static_cast<int>(w);
      ++w;
    }
  g_update.resize(w);
  g_updateDirty = false;
}

void RunStarts() {
  while (!g_startQueue.empty()) {
    std::vector<Ref<Behaviour>> batch;
    // Swapping lets a Start queue further behaviours; the outer loop runs those too before
    // returning.
    batch.swap(g_startQueue);
    for (auto& r : batch) {
      Behaviour* b = r.get();
      if (!b) continue;
      // Cleared before the active check, so a behaviour dropped here as inactive can be queued
      // again later.
      b->startQueued_ = 0;
      if (b->startDone() || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

// The count is taken once, so behaviours added during the pass wait for the next one. Those
// removed leave null, which is skipped.
template <class F>
void ForEachUpdating(F&& f) {
  CompactUpdate();
  for (size_t i = 0, n = g_update.size(); i < n; ++i) {
    Behaviour* b = g_update[i];
    if (b && b->startDone() && b->isActiveAndEnabled()) f(b);
  }
}

template <class F>
void ForEachSystem(F&& f) {
  // A system may register another while running, so each pass walks a copy; the copies
  // are kept (one per depth: a system may tick the engine) so a frame allocates none.
  static NestedScratch<EngineSystem*> copies;
  NestedScratch<EngineSystem*>::Use systems(copies);
  systems->assign(Systems().begin(), Systems().end());
  for (EngineSystem* s : *systems) f(s);
}

// Everything below the object gets OnDisable (when enabled) and OnDestroy (when awake).
void TearDown(GameObject* g) {
  // Children go first, so a parent's OnDestroy runs after those of its descendants.
  for (auto& c : g->children()) TearDown(c.get());
  for (auto& c : g->components()) {
    if (c->destroyed_) continue;
    if (auto* b = ComponentCast<Behaviour>(c.get())) {
      Scheduler::StopAll(b);
      Scheduler::CancelInvoke(b, "");
    }
    SleepComponent(c.get());
    // Set before OnDestroy, so StartCoroutine refuses to start a sequence from there.
    c->destroyed_ = true;
    if (c->awake_) c->OnDestroy();
  }
}

void MarkPending(GameObject* g) {
  g->destroyPending_ = true;
  for (auto& c : g->children()) MarkPending(c.get());
}

}  // namespace

// Registering twice has no effect. The stable sort keeps registration order among equals: orders
// 10 and 20 followed by another 10 place the newcomer between them.
void Engine::RegisterSystem(EngineSystem* s) {
  auto& v = Systems();
  if (std::find(v.begin(), v.end(), s) != v.end()) return;
  v.push_back(s);
  std::stable_sort(v.begin(), v.end(), [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::EnqueueStart(Behaviour* b) {
  if (b->startDone() || b->startQueued_) return;
  b->startQueued_ = 1;
  g_startQueue.emplace_back(b);
}

void Engine::AddToUpdate(Behaviour* b) {
  if (b->updateSlot_ >= 0) return;
  b->updateSlot_ = static_cast<int>(g_update.size());
  g_update.push_back(b);
}

// Clears the slot instead of erasing it, so a pass in progress keeps its indices. The behaviour's
// destructor calls this too, which keeps the list from holding a dead pointer.
void Engine::RemoveFromUpdate(Behaviour* b) {
  if (b->updateSlot_ < 0) return;
  if (static_cast<size_t>(b->updateSlot_) < g_update.size() && g_update[static_cast<size_t>(b->updateSlot_)] == b)
    g_update[static_cast<size_t>(b->updateSlot_)] = nullptr;
  b->updateSlot_ = -1;
  g_updateDirty = true;
}

int Engine::updateCount() {
  CompactUpdate();
  return static_cast<int>(g_update.size());
}

// An immediate request marks the whole subtree at once, and repeats are ignored. A delayed one
// marks nothing yet: at time 12 with delay 3 it falls due at 15, and does nothing if the object is
// gone by then.
void Engine::RequestDestroy(GameObject* g, double delay) {
  if (g->destroyPending_ && delay <= 0) return;
  if (delay <= 0) MarkPending(g);
  g_destroys.push_back({Ref<GameObject>(g), {}, Time::time + std::max(0.0, delay)});
}

void Engine::RequestDestroy(Component* c, double delay) {
  g_destroys.push_back({{}, Ref<Component>(c), Time::time + std::max(0.0, delay)});
}

void Engine::ProcessDestroys() {
  if (g_destroys.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : g_destroys) (Time::time + 1e-9 >= d.due ? due : later).push_back(d);
  // The later requests go back before any callback runs, so a request made in OnDisable or
  // OnDestroy joins them and waits for the next call.
  g_destroys.swap(later);
  for (auto& d : due) {
    if (Component* c = d.comp.get()) {
      if (c->destroyed_) continue;
      if (auto* b = ComponentCast<Behaviour>(c)) {
        Scheduler::StopAll(b);
        Scheduler::CancelInvoke(b, "");
      }
      SleepComponent(c);
      c->destroyed_ = true;
      if (c->awake_) c->OnDestroy();
      GameObject* owner = c->gameObject();
      if (!owner) continue;
      auto& list = owner->components_;
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
          // Holds the component until it has left the list and the list is marked stale; its
          // destructor runs only then.
          auto keep = std::move(list[i]);
          list.erase(list.begin() + static_cast<long>(i));
          owner->behavioursStale_ = true;
          break;
        }
    } else if (GameObject* g = d.obj.get()) {
      MarkPending(g);
      TearDown(g);
      if (GameObject* again = d.obj.get()) {  // OnDestroy may have destroyed it already
        auto self = again->DetachFromOwner();
        self.reset();
      }
    }
  }
}

void Engine::BeginBuild() { ++g_buildDepth; }

void Engine::EndBuild() {
  // Only the outermost scope wakes objects; with depth 2, the first EndBuild just lowers it to 1.
  if (--g_buildDepth > 0) return;
  // Wake in the order things were added; waking may queue more (a new build scope).
  while (!g_awakeQueue.empty()) {
    std::vector<Ref<GameObject>> batch;
    batch.swap(g_awakeQueue);
    for (auto& r : batch) {
      GameObject* g = r.get();
      if (!g || !g->activeInHierarchy()) continue;
      Ref<GameObject> keep(g);
      // The size is read again each round, so components that an Awake adds are reached too. The
      // loop ends if the object is destroyed.
      for (size_t i = 0; keep && i < g->components().size(); ++i) WakeComponent(g->components()[i].get());
    }
  }
}

bool Engine::building() { return g_buildDepth > 0; }

void Engine::QueueAwake(GameObject* g) {
  if (!g_awakeQueue.empty() && g_awakeQueue.back().get() == g) return;
  g_awakeQueue.emplace_back(g);
}

void Engine::SendApplicationPause(bool paused) {
  ForEachUpdating([&](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
  ForEachUpdating([&](Behaviour* b) { b->OnApplicationQuit(); });
}

void Engine::Tick(double dt) {
  if (dt < 0) dt = 0;
  Time::unscaledDeltaTime = static_cast<float>(dt);
  const double scaled = dt * Time::timeScale;
  Time::deltaTime = static_cast<float>(scaled);
  Time::time += scaled;
  Time::unscaledTime += dt;
  Time::realtimeSinceStartup += dt;
  ++Time::frameCount;

  SceneManager::UpdateAsync();
  ForEachSystem([](EngineSystem* s) { s->PreUpdate(); });

  // Fixed steps that fell due during this frame.
  int steps = 0;
  const float frameDelta = Time::deltaTime;
  // With a step of 0.02, fixedTime 1.00 and time 1.05, two steps run and 0.01 carries over.
  // deltaTime holds the step length meanwhile and is restored after each step.
  while (Time::fixedTime + Time::fixedDeltaTime <= Time::time + 1e-9 && steps < kMaxFixedStepsPerFrame) {
    ++steps;
    Time::fixedTime += Time::fixedDeltaTime;
    ++Time::fixedStepCount;
    Time::inFixedStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    // Start must come before a behaviour's first FixedUpdate, since ForEachUpdating skips those
    // not started.
    RunStarts();
    ForEachUpdating([](Behaviour* b) { b->FixedUpdate(); });
    ForEachSystem([](EngineSystem* s) { s->FixedStep(); });
    Scheduler::Resume(Scheduler::Phase::Fixed);
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
  }
  if (steps == kMaxFixedStepsPerFrame) Time::fixedTime = Time::time;  // drop what cannot be caught up

  RunStarts();
  ForEachUpdating([](Behaviour* b) { b->Update(); });
  Scheduler::Resume(Scheduler::Phase::Frame);
  Scheduler::RunInvokes();
  ForEachSystem([](EngineSystem* s) { s->Update(); });
  ForEachUpdating([](Behaviour* b) { b->LateUpdate(); });
  ForEachSystem([](EngineSystem* s) { s->LateUpdate(); });
  ProcessDestroys();
  ForEachSystem([](EngineSystem* s) { s->Render(); });
  Scheduler::Resume(Scheduler::Phase::EndOfFrame);
  // Takes requests made while rendering, by end-of-frame sequences or by the first pass's
  // callbacks, before the scene can change.
  ProcessDestroys();
  SceneManager::ProcessPendingLoad();
}

void Engine::Advance(double seconds, double frameDt) {
  if (frameDt <= 0) return;
  // Counts unscaled time, so it also ends at timeScale 0. Asking for 0.05 in frames of 0.02 runs
  // three; the small margin avoids an extra frame from rounding.
  const double end = Time::unscaledTime + seconds - 1e-9;
  while (Time::unscaledTime < end) Tick(frameDt);
}

void Engine::RunFrames(int n, double frameDt) {
  for (int i = 0; i < n; ++i) Tick(frameDt);
}

// Internal hooks for the scene manager.
void EngineTearDown(GameObject* g) { TearDown(g); }
void EngineMarkPending(GameObject* g) { MarkPending(g); }

// Scenes unload first, while the scheduler and queues still work for their teardown. Behaviours
// left in the update list get slot -1, or AddToUpdate would ignore them later.
void ProgramEnd() {
  SceneManager::UnloadAll();
  Scheduler::Reset();
  g_destroys.clear();
  g_startQueue.clear();
  g_awakeQueue.clear();
  g_buildDepth = 0;
  for (Behaviour* b : g_update)
    if (b) b->updateSlot_ = -1;
  g_update.clear();
  g_updateDirty = false;
  Resources::Clear();
}

// Registered systems stay registered and are reset last, after the clocks, screen and statics have
// their starting values.
void ProgramStart() {
  ProgramEnd();
  Time::Reset();
  Screen::Reset();
  RunStaticResets();
  for (EngineSystem* s : Systems()) s->Reset();
}

}  // namespace engine

namespace engine {
void NotifySceneUnloading(Scene& s) {
  for (EngineSystem* sys : Systems()) sys->OnSceneUnloading(s);
}
}  // namespace engine
