// A transform keeps its world angles and scale between calls; whatever turns, scales or
// moves objects between parents (or scenes), it must still answer what a walk up the
// parents answers, to the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

Vec3 WalkedAngles(const Transform* t) {
  Vec3 e = t->localEulerAngles();
  for (const Transform* p = t->parent(); p; p = p->parent()) e += p->localEulerAngles();
  return {mathf::Repeat360(e.x), mathf::Repeat360(e.y), mathf::Repeat360(e.z)};
}

Vec3 WalkedScale(const Transform* t) {
  Vec3 s = t->localScale();
  for (const Transform* p = t->parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale());
  return s;
}

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(WorldAngles, FollowTurnsScalesAndMovesThroughATree) {
  std::mt19937 rng(31);
  std::uniform_real_distribution<float> angle(-400.f, 400.f), scale(-3.f, 3.f);
  std::vector<Ref<GameObject>> all;
  auto live = [&] {
    std::vector<GameObject*> out;
    for (auto& r : all)
      if (GameObject* g = r.get()) out.push_back(g);
    return out;
  };
  auto pick = [&](const std::vector<GameObject*>& from) { return from[rng() % from.size()]; };
  for (int i = 0; i < 5; ++i) all.emplace_back(GameObject::Create("Root" + std::to_string(i)));

  for (int step = 0; step < 3000; ++step) {
    std::vector<GameObject*> objs = live();
    if (objs.size() < 4) {
      all.emplace_back(GameObject::Create("Fresh"));
      continue;
    }
    size_t total = 0;
    GameObject::ForEach([&](GameObject*) { return ++total, true; });
    const bool room = total < 150;
    GameObject* g = pick(objs);
    Transform* t = g->transform();
    switch (rng() % 11) {
      case 0: t->SetLocalEulerAngles({angle(rng), angle(rng), angle(rng)}); break;
      case 1: t->Rotate({0, 0, angle(rng)}); break;
      case 2: t->SetLocalScale({scale(rng), scale(rng), 1}); break;
      case 3: t->CopyLocalFrom(*pick(objs)->transform()); break;
      case 4: {
        GameObject* to = pick(objs);
        g->SetParent(to == g ? nullptr : to, rng() % 2 == 0);
        break;
      }
      case 5:
        if (room) all.emplace_back(GameObject::Create("Child", g));
        break;
      case 6:
        if (room) all.emplace_back(Instantiate(g, g->parent()));  // a sibling copy
        break;
      case 7: DontDestroyOnLoad(g); break;  // moves the root between scenes, no transform call
      case 10: {  // the bare move, as the engine's own moves make it: no transform call
        GameObject* to = pick(objs);
        bool below = false;
        for (GameObject* a = to; a; a = a->parent()) below = below || a == g;
        if (!below) to->AdoptChild(g->DetachFromOwner());
        break;
      }
      case 9: g->SetActive(!g->activeSelf()); break;  // switches leave the kept values be
      case 8:
        if (rng() % 3 == 0) {
          Destroy(g);
          Engine::Tick(0.001);
        }
        break;
    }
    // Every object (clones' children too) asked twice: kept and walked answers agree.
    std::vector<GameObject*> every;
    GameObject::ForEach([&](GameObject* o) { return every.push_back(o), true; });
    for (GameObject* o : every)
      for (int twice = 0; twice < 2; ++twice) {
        ASSERT_TRUE(SameBits(o->transform()->eulerAngles(), WalkedAngles(o->transform())))
            << "step " << step << " object " << o->name;
        ASSERT_TRUE(SameBits(o->transform()->lossyScale(), WalkedScale(o->transform())))
            << "step " << step << " object " << o->name;
      }
  }
  for (GameObject* o : live())
    if (!o->parent()) Destroy(o);
  Engine::Tick(0.001);
}

}  // namespace
