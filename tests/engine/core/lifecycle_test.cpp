/*
 * Checks the order and timing of component callbacks, scene loads and delayed destruction by
 * stepping the engine by hand. Recorder writes each callback into one shared list, and Take
 * returns that list and empties it, so an expectation covers just what happened since the last
 * Take. Destroy and LoadScene only ask for work that is done at the end of a frame, so a tick has
 * to come before their effect is checked, while LoadSceneNow switches at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// One list for all recorders, so the order between different objects can be seen as well.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
  BW_COMPONENT(Recorder)
 public:
  // Read at the moment of each callback, so the logged name shows whether the field was already
  // set by then.
  std::string id = "r";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

std::vector<std::string> Take() {
  auto c = g_calls;
  g_calls.clear();
  return c;
}

struct LifecycleTest : ::testing::Test {
  // Calls left over from an earlier test would otherwise turn up in the first Take.
  void SetUp() override { g_calls.clear(); }
};
}  // namespace

TEST_F(LifecycleTest, RuntimeAddWakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* g = GameObject::Create("A");
  g->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Engine::Tick(0.02);  // exactly one fixed step falls due
  // Start comes ahead of the first FixedUpdate too, not just ahead of Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  g->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  Engine::Tick(0.02);
  EXPECT_TRUE(Take().empty());
  g->SetActive(true);
  // Destroy only marks the object here. Take still shows nothing but OnEnable; OnDisable and
  // OnDestroy follow at the end of the next tick.
  Destroy(g);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
  Engine::Tick(0.001);
  auto calls = Take();
  // The object may still get other calls in its last frame, so only the final two are checked, in
  // their order.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "r.OnDisable");
  EXPECT_EQ(calls.back(), "r.OnDestroy");
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsSleepUntilActivatedAndDisabledComponentsStillAwake) {
  GameObject* parent = GameObject::Create("P", nullptr, false);
  GameObject* child = GameObject::Create("C", parent);
  // The child is active itself but its parent is not, so it sleeps and there is time to set id
  // before Awake.
  child->AddComponent<Recorder>()->id = "c";
  EXPECT_TRUE(Take().empty());
  auto* off = GameObject::Create("D")->AddComponent<Recorder>();
  // Drops the Awake and OnEnable that D logged when it was added, so the next check sees only the
  // effect of SetEnabled.
  Take();
  off->SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

  // Disabled before it ever woke: Awake runs, OnEnable does not.
  GameObject* late = GameObject::Create("L", nullptr, false);
  late->AddComponent<Recorder>()->SetEnabled(false);
  late->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake"}));
}

TEST_F(LifecycleTest, SceneBuildWakesAfterFieldsAreWired) {
  // While a scene is being built, waking waits until the builder returns. That is why "built" is
  // logged first and Awake already sees the id "w", unlike a component added at run time, which
  // wakes inside AddComponent.
  SceneManager::Register("Wired", 3, [](Scene&) {
    GameObject* g = GameObject::Create("W");
    auto* r = g->AddComponent<Recorder>();
    g_calls.push_back("built");
    r->id = "w";  // set after AddComponent, before Awake
  });
  SceneManager::LoadSceneNow("Wired");
  EXPECT_EQ(Take(), (std::vector<std::string>{"built", "w.Awake", "w.OnEnable"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Wired");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 3);
}

TEST_F(LifecycleTest, SceneLoadHappensAtFrameEndAndKeepsPersistentObjects) {
  SceneManager::Register("One", 0, [](Scene&) { GameObject::Create("InOne")->AddComponent<Recorder>()->id = "one"; });
  SceneManager::Register("Two", 1, [](Scene&) { GameObject::Create("InTwo"); });
  SceneManager::LoadSceneNow("One");
  GameObject* keep = GameObject::Create("Keeper");
  // Moves the object out of reach of the scene change; the same pointer is still found after "One"
  // is gone.
  DontDestroyOnLoad(keep);
  Take();
  SceneManager::LoadScene("Two");
  EXPECT_NE(GameObject::Find("InOne"), nullptr);  // not before the frame ends
  Engine::Tick(1.0 / 60);
  EXPECT_EQ(GameObject::Find("InOne"), nullptr);
  EXPECT_NE(GameObject::Find("InTwo"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keep);
  auto calls = Take();
  // Searched for, not compared as a whole list, because the same tick also logs the ordinary calls
  // of the frame.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "one.OnDestroy"), calls.end());

  // An unknown name is logged and otherwise ignored, so "Two" is still active after the next tick.
  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(Log::Contains("Nowhere"));
  Engine::Tick(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  // A scene without a builder is allowed and starts out empty.
  SceneManager::Register("Start", 0, nullptr);
  SceneManager::Register("Target", 1, [](Scene&) { GameObject::Create("T"); });
  SceneManager::LoadSceneNow("Start");
  auto op = SceneManager::LoadSceneAsync("Target");
  op->allowSceneActivation = false;
  Engine::Advance(2.0);
  // Two seconds are more than the load needs, yet progress stops at 0.9 because the last part
  // stands for the activation. Code that waits for 1.0 before it allows activation would wait
  // forever.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start");
  op->allowSceneActivation = true;
  // The loading is already done, so a single tick after permission switches the scene.
  Engine::Tick(1.0 / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Target");
  EXPECT_NE(GameObject::Find("T"), nullptr);
}

TEST_F(LifecycleTest, HeldBackLoadIsDroppedWhenTheSceneChanges) {
  SceneManager::Register("A", 0, nullptr);
  SceneManager::Register("B", 1, nullptr);
  SceneManager::Register("C", 2, nullptr);
  SceneManager::LoadSceneNow("A");
  auto held = SceneManager::LoadSceneAsync("B");
  held->allowSceneActivation = false;
  // A direct load replaces the one still waiting for permission.
  SceneManager::LoadScene("C");
  Engine::Tick(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
  auto next = SceneManager::LoadSceneAsync("A");  // not stuck behind the old one
  Engine::Advance(1.0);
  EXPECT_TRUE(next->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  // The dropped operation never reports done, even though a later load has finished, so isDone on
  // it can't be used to wait.
  EXPECT_FALSE(held->isDone);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
  GameObject* g = GameObject::Create("Later");
  Ref<GameObject> ref(g);
  Destroy(g, 0.5f);
  // The delay is 0.5 s: 0.45 is just short of it, and the further 0.1 makes 0.55. The Ref then
  // turns false, while the raw pointer g must no longer be used.
  Engine::Advance(0.45);
  EXPECT_TRUE(ref);
  Engine::Advance(0.1);
  EXPECT_FALSE(ref);
}
