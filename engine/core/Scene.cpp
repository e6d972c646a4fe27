/*
 * Keeps the registry of scene builders, replaces the active scene when a load is due, and makes
 * objects from registered resource factories. LoadScene only records a name and LoadSceneAsync
 * only queues an operation; ProcessPendingLoad later turns one of them into a DoLoad, while
 * LoadSceneNow goes there directly. DoLoad tears down the old scene, runs the builder for the new
 * one and then calls the listeners. The active, persistent and template scenes are separate owners
 * in file-level state, so a load destroys only the active one. g_building points at the scene
 * under construction while its builder runs.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void EngineTearDown(GameObject* g);
void EngineMarkPending(GameObject* g);

namespace {

struct SceneEntry {
  std::string name;
  int buildIndex;
  SceneBuilder builder;
};

// Created on the first call, so a registration made during static initialisation of another file
// finds it ready whatever the order.
std::vector<SceneEntry>& Registry() {
  static std::vector<SceneEntry> r;
  return r;
}

std::unique_ptr<Scene> g_active;
std::unique_ptr<Scene> g_persistent;
Scene* g_building = nullptr;
std::string g_pending;
std::vector<std::shared_ptr<AsyncOperation>> g_async;
std::vector<std::function<void(Scene&)>> g_loadedListeners;

// Dormant templates live here, under an inactive holder, outside every search.
std::unique_ptr<Scene> g_templates;
GameObject* g_templateHolder = nullptr;
std::map<std::string, GameObject*, std::less<>> g_templateObjects;

std::map<std::string, Resources::Factory, std::less<>>& Factories() {
  static std::map<std::string, Resources::Factory, std::less<>> f;
  return f;
}

const SceneEntry* FindEntry(std::string_view name) {
  for (auto& e : Registry())
    if (e.name == name) return &e;
  return nullptr;
}

// If two entries share an index, the one registered first is found.
const SceneEntry* FindEntry(int index) {
  for (auto& e : Registry())
    if (e.buildIndex == index) return &e;
  return nullptr;
}

// Each root is torn down while the Scene still exists; only then does reset free it together with
// the objects roots_ owns. The loop runs over a copy of the root list, so a teardown that changes
// roots_ does not upset the iteration.
void DestroyScene(std::unique_ptr<Scene>& s) {
  if (!s) return;
  for (auto& r : s->GetRootGameObjects()) {
    EngineMarkPending(r);
    EngineTearDown(r);
  }
  s.reset();
}

}  // namespace

// loaded_ drops first, so isLoaded() already answers false while the roots are being destroyed.
Scene::~Scene() {
  loaded_ = false;
  roots_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

double SceneManager::asyncLoadSeconds = 0.5;

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  auto& reg = Registry();
  // A negative index becomes the highest one in use plus one: with 0 and 3 taken the result is 4,
  // and an empty registry gives 0. An entry being registered again counts too, so a lone scene at
  // 2 moves to 3.
  if (buildIndex < 0) {
    buildIndex = 0;
    for (auto& e : reg) buildIndex = std::max(buildIndex, e.buildIndex + 1);
  }
  for (auto& e : reg)
    if (e.name == name) {
      e.buildIndex = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  reg.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return FindEntry(name) != nullptr; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }
std::string SceneManager::NameOfBuildIndex(int index) {
  const SceneEntry* e = FindEntry(index);
  return e ? e->name : std::string();
}

// The last valid request before the load wins, since each overwrites g_pending. A failed request
// leaves an earlier one standing.
void SceneManager::LoadScene(std::string_view name) {
  if (!FindEntry(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return;
  }
  g_pending = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
  const SceneEntry* e = FindEntry(buildIndex);
  if (!e) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  g_pending = e->name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  op->started = Time::unscaledTime;
  if (!FindEntry(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    // An unknown name gives an operation that is already done and never queued, so a caller
    // waiting for isDone does not wait forever.
    op->isDone = true;
    return op;
  }
  // Queue and caller share the same operation, which is how a caller can hold back activation
  // after the request.
  g_async.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const SceneEntry* e = FindEntry(buildIndex);
  if (!e) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    return op;
  }
  return LoadSceneAsync(e->name);
}

void SceneManager::UpdateAsync() {
  for (auto& op : g_async) {
    // With asyncLoadSeconds at 0.5, an operation 0.25 s old has t = 0.5 and progress 0.45; from
    // 0.5 s on it stays at 0.9. A duration of zero or less counts as finished at once and avoids
    // the division.
    double t = asyncLoadSeconds <= 0 ? 1.0 : (Time::unscaledTime - op->started) / asyncLoadSeconds;
    op->progress = static_cast<float>(std::min(0.9, 0.9 * t));
  }
}

void SceneManager::ProcessPendingLoad() {
  // The first background load that is ready and allowed activates; it replaces any
  // plain request made in the same frame only if there is none.
  if (g_pending.empty() && !g_async.empty()) {
    auto& op = g_async.front();
    // The small tolerance absorbs rounding between float and double around 0.9. Only the front of
    // the queue is looked at, so an operation held back there also holds back those behind it.
    if (op->progress >= 0.9f - 1e-6f && op->allowSceneActivation) {
      // op refers to an element of g_async, which the erase invalidates; this copy keeps the
      // operation alive. It has to leave the queue before DoLoad, which switches off activation
      // for whatever is still queued.
      auto done = op;
      g_async.erase(g_async.begin());
      DoLoad(done->sceneName);
      done->progress = 1.0f;
      done->isDone = true;
      return;
    }
  }
  if (g_pending.empty()) return;
  std::string name;
  // Emptying g_pending before the load means a LoadScene call made by the builder or a listener
  // stays pending for the next pass instead of being wiped.
  name.swap(g_pending);
  DoLoad(name);
}

void SceneManager::LoadSceneNow(std::string_view name) {
  if (!FindEntry(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return;
  }
  DoLoad(std::string(name));
}

namespace {
long g_loadCount = 0;
}  // namespace

long SceneManager::loadCount() { return g_loadCount; }

void SceneManager::DoLoad(const std::string& name) {
  const SceneEntry* e = FindEntry(name);
  if (!e) return;
  ++g_loadCount;
  // Copied out because the builder may itself register scenes, and growing the registry vector
  // would leave e dangling.
  SceneBuilder builder = e->builder;
  int index = e->buildIndex;
  // Background loads still held back belong to the scene that is going away; left in
  // the queue they would block every later one.
  for (auto& op : g_async) op->allowSceneActivation = false;
  g_async.clear();
  // The notice goes out before DestroyScene, while the old scene's objects can still be reached.
  if (g_active) {
    extern void NotifySceneUnloading(Scene&);
    NotifySceneUnloading(*g_active);
  }
  DestroyScene(g_active);
  g_active = std::make_unique<Scene>(name, index);
  Log::Info("Scene loaded: " + name);
  {
    // The enclosing braces end this scope before the listeners run, so they get a scene whose
    // build is finished.
    BuildScope scope;
    g_building = g_active.get();
    if (builder) builder(*g_active);
    g_building = nullptr;
  }
  // Iterating over a copy lets a listener add another one; the new one is first called on the next
  // load.
  auto listeners = g_loadedListeners;
  for (auto& l : listeners) l(*g_active);
}

Scene* SceneManager::GetActiveScene() {
  // The placeholder is made on demand, runs no builder and does not count in loadCount().
  if (!g_active) g_active = std::make_unique<Scene>("Untitled", -1);
  return g_active.get();
}

Scene* SceneManager::persistentScene() {
  if (!g_persistent) g_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  return g_persistent.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  // Unlike GetActiveScene() and persistentScene(), this creates nothing, so the result can be
  // empty.
  std::vector<Scene*> out;
  if (g_active) out.push_back(g_active.get());
  if (g_persistent) out.push_back(g_persistent.get());
  return out;
}

Scene* SceneManager::sceneBeingBuilt() { return g_building; }

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) { g_loadedListeners.push_back(std::move(fn)); }

void SceneManager::UnloadAll() {
  g_pending.clear();
  g_async.clear();
  g_building = nullptr;
  g_loadedListeners.clear();
  if (g_active) {
    extern void NotifySceneUnloading(Scene&);
    NotifySceneUnloading(*g_active);
  }
  DestroyScene(g_active);
  DestroyScene(g_persistent);
  // The map and the holder are raw pointers into g_templates, so they are dropped before that
  // scene is destroyed.
  g_templateObjects.clear();
  g_templateHolder = nullptr;
  DestroyScene(g_templates);
}

void SceneManager::ResetRegistry() { Registry().clear(); }

// ---- Resources ----

void Resources::Register(std::string path, Factory f) { Factories()[std::move(path)] = std::move(f); }
bool Resources::Has(std::string_view path) { return Factories().find(path) != Factories().end(); }

// The first call builds the template and later calls return the same object. A factory that
// returns null is not remembered, so the next call runs it again.
GameObject* Resources::Load(std::string_view path) {
  auto it = g_templateObjects.find(path);
  if (it != g_templateObjects.end()) return it->second;
  auto f = Factories().find(path);
  if (f == Factories().end()) {
    Log::Warning("Resources: nothing registered at \"" + std::string(path) + "\"");
    return nullptr;
  }
  if (!g_templates) g_templates = std::make_unique<Scene>("__templates", -1);
  if (!g_templateHolder) {
    // Load can be called from inside a scene builder, so g_building is diverted only while the
    // holder is created and then restored.
    Scene* saved = g_building;
    g_building = g_templates.get();
    g_templateHolder = GameObject::Create("Templates", nullptr, false);
    g_building = saved;
  }
  GameObject* obj = nullptr;
  {
    BuildScope scope;
    obj = f->second(g_templateHolder);
  }
  // A factory may ignore the parent it was given; this still brings its object under the inactive
  // holder.
  if (obj && obj->parent() != g_templateHolder) obj->SetParent(g_templateHolder, false);
  if (obj) g_templateObjects.emplace(std::string(path), obj);
  return obj;
}

GameObject* Resources::Spawn(std::string_view path, GameObject* parent) {
  auto f = Factories().find(path);
  if (f == Factories().end()) {
    Log::Warning("Resources: nothing registered at \"" + std::string(path) + "\"");
    return nullptr;
  }
  // No template is looked up or stored here: each call runs the factory again and yields its own
  // object.
  BuildScope scope;
  return f->second(parent);
}

void Resources::Clear() {
  g_templateObjects.clear();
  g_templateHolder = nullptr;
  DestroyScene(g_templates);
}

}  // namespace engine
