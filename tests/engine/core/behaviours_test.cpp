// An object's behaviour list follows its components as they come and go, also when one
// goes while the list is being used.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class Plain : public Component {
  BW_COMPONENT(Plain)
};

class Act : public Behaviour {
  BW_COMPONENT(Act)
};

std::vector<Behaviour*> Listed(const GameObject* g) { return g->behaviours(); }

TEST(Behaviours, FollowTheComponentsInOrder) {
  GameObject* g = GameObject::Create("Listed");
  EXPECT_TRUE(Listed(g).empty());
  auto* a = g->AddComponent<Act>();
  g->AddComponent<Plain>();
  auto* b = g->AddComponent<Act>();
  EXPECT_EQ(Listed(g), (std::vector<Behaviour*>{a, b}));

  Destroy(a);
  EXPECT_EQ(Listed(g), (std::vector<Behaviour*>{a, b}));  // still there until the frame ends
  Engine::Tick(0.001);
  EXPECT_EQ(Listed(g), (std::vector<Behaviour*>{b}));

  auto* c = g->AddComponent<Act>();
  EXPECT_EQ(Listed(g), (std::vector<Behaviour*>{b, c}));
  Destroy(g);
  Engine::Tick(0.001);
}

}  // namespace
