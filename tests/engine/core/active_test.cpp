// activeInHierarchy is kept between calls; whatever switches objects on and off or moves
// them between parents, it must still say what a walk up the parents says.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class Probe : public Behaviour {
  BW_COMPONENT(Probe)
};

bool Walked(const GameObject* g) {
  for (; g; g = g->parent())
    if (!g->activeSelf()) return false;
  return true;
}

TEST(ActiveInHierarchy, FollowsSwitchesAndMovesThroughATree) {
  std::mt19937 rng(30);
  std::vector<Ref<GameObject>> all;
  auto live = [&] {
    std::vector<GameObject*> out;
    for (auto& r : all)
      if (GameObject* g = r.get()) out.push_back(g);
    return out;
  };
  auto pick = [&](const std::vector<GameObject*>& from) { return from[rng() % from.size()]; };
  for (int i = 0; i < 6; ++i) all.emplace_back(GameObject::Create("Root" + std::to_string(i)));

  for (int step = 0; step < 3000; ++step) {
    std::vector<GameObject*> objs = live();
    if (objs.size() < 4) {
      all.emplace_back(GameObject::Create("Fresh"));
      continue;
    }
    GameObject* g = pick(objs);
    switch (rng() % 6) {
      case 0:
      case 1: g->SetActive(!g->activeSelf()); break;
      case 2: {
        GameObject* to = pick(objs);
        g->SetParent(to == g ? nullptr : to);  // a move below its own child is refused
        break;
      }
      case 3: g->SetParent(nullptr); break;
      case 4: {
        GameObject* c = GameObject::Create("Child", g, rng() % 3 != 0);
        c->AddComponent<Probe>();
        all.emplace_back(c);
        break;
      }
      case 5:
        if (rng() % 4 == 0) {
          Destroy(g);
          Engine::Tick(0.001);
        }
        break;
    }
    // Every object asked twice: the kept answer and the worked one must agree.
    for (GameObject* o : live()) {
      ASSERT_EQ(o->activeInHierarchy(), Walked(o)) << "step " << step << " object " << o->name;
      ASSERT_EQ(o->activeInHierarchy(), Walked(o)) << "step " << step << " object " << o->name;
      if (auto* p = o->GetComponent<Probe>()) {
        ASSERT_EQ(p->isActiveAndEnabled(), Walked(o));
      }
    }
  }
  for (GameObject* o : live())
    if (!o->parent()) Destroy(o);
  Engine::Tick(0.001);
}

}  // namespace
