// Programming errors stop a debug or sanitizer build loudly instead of running on.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
class Counter : public Behaviour {
  BW_COMPONENT(Counter)
 public:
  // Makes Add callable by its name as a string. The int in its signature is the type that sent
  // arguments are checked against.
  Counter() { RegisterMethod("Add", &Counter::Add); }
  int sum = 0;
  void Add(int n) { sum += n; }
};

#if BW_CHECKS_ON
TEST(CheckDeathTest, DereferencingANullOrDestroyedRefAborts) {
  Ref<GameObject> none;
  // EXPECT_DEATH runs the statement in a child process and matches the pattern against its error
  // output, so the test itself carries on after the abort.
  EXPECT_DEATH((void)none->name, "check failed .*a null Ref to engine::GameObject was dereferenced");
  GameObject* g = GameObject::Create("Gone");
  Ref<GameObject> gone(g);
  EXPECT_EQ((*gone).name, "Gone");  // still there until the frame ends
  Destroy(g);
  Engine::RunFrames(1);
  EXPECT_FALSE(gone);
  EXPECT_DEATH((void)(*gone).name, "a Ref to a destroyed engine::GameObject was dereferenced");
}

TEST(CheckDeathTest, NamedCallWithAnArgumentOfAnotherTypeAborts) {
  Counter* c = GameObject::Create("C")->AddComponent<Counter>();
  // SendMessage returns how many receivers took the call. The one without an argument passes 0, so
  // sum stays at 2.
  EXPECT_EQ(SendMessage(c->gameObject(), "Add", 2), 1);
  EXPECT_EQ(SendMessage(c->gameObject(), "Add"), 1);  // no argument: the default
  EXPECT_EQ(c->sum, 2);
  // The types must match exactly: 2.5f is not cut down to 2. The next pattern stops at "std::"
  // because the full name of the string type differs between standard libraries.
  EXPECT_DEATH(SendMessage(c->gameObject(), "Add", 2.5f), "method \"Add\" of Counter takes int but was sent float");
  EXPECT_DEATH(c->CallMethod("Add", std::string("3")), "method \"Add\" of Counter takes int but was sent std::");
}
#else
// Shows up as skipped, so a build without checks doesn't look as if it had tested them.
TEST(CheckDeathTest, ChecksAreOffInThisBuild) { GTEST_SKIP() << "BW_CHECK is compiled out (release, no BW_CHECKS)"; }
#endif
}  // namespace
