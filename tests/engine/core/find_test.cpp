/*
 * Exercises how scene objects are looked up by path and tag, cloned, built from registered
 * templates and moved between parents, and how the seeded random generator maps its output to
 * ranges. Chain builds nested objects for the path lookups, while Marker is a component with one
 * plain value and one object reference, so the clone tests can tell copied data from redirected
 * references. The random tests share one global generator, so each seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Each new object becomes the parent of the next, so the innermost one is returned and callers
// climb with parent() to reach the others. An empty list gives back the parent passed in.
GameObject* Chain(std::initializer_list<const char*> names, GameObject* parent = nullptr) {
  GameObject* g = parent;
  for (const char* n : names) g = GameObject::Create(n, g);
  return g;
}

class Marker : public Behaviour {
  BW_COMPONENT(Marker)
 public:
  int value = 0;
  Ref<GameObject> target;
  // Hands the reference to the clone map, which redirects it when its object was copied too and
  // leaves it alone otherwise.
  void RemapRefs(const CloneMap& m) override { m.Remap(target); }
};
}  // namespace

TEST(FindTest, PathsMatchAnywhereUnlessAnchored) {
  GameObject* dirt = Chain({"World", "Garage", "CAR", "Mask", "Dirt", "Dirt1"});
  // Three steps up from Dirt1: Dirt, Mask, CAR.
  GameObject* car = dirt->parent()->parent()->parent();
  // A leading slash ties the first name to a root, so "/CAR/Mask" fails because CAR lies under
  // Garage. Steps must be direct children, so "Garage/Mask" fails for skipping CAR.
  struct Case {
    const char* path;
    GameObject* expect;
  } cases[] = {
      {"CAR/Mask/Dirt/Dirt1", dirt}, {"Dirt1", dirt},           {"/World/Garage/CAR", car},
      {"/CAR/Mask", nullptr},        {"Mask/Nothing", nullptr}, {"", nullptr},
      {"Garage/Mask", nullptr},
  };
  for (auto& c : cases) EXPECT_EQ(GameObject::Find(c.path), c.expect) << c.path;
  EXPECT_EQ(car->FindChild("Mask/Dirt/Dirt1"), dirt);
  EXPECT_EQ(car->transform()->Find("Mask/Dirt/Dirt1"), dirt->transform());

  // Only CAR is switched off, yet Dirt1 below it vanishes from the default search, which goes by
  // the whole chain of parents and not the object's own switch.
  car->SetActive(false);
  EXPECT_EQ(GameObject::Find("CAR/Mask/Dirt/Dirt1"), nullptr);
  EXPECT_EQ(GameObject::Find("CAR/Mask/Dirt/Dirt1", true), dirt);
  EXPECT_EQ(car->FindChild("Mask/Dirt/Dirt1"), dirt);  // relative find sees inactive
}

TEST(FindTest, TagsInHierarchyOrderActiveOnly) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  GameObject* c = GameObject::Create("c");
  // The false creates d switched off, so it carries the tag but must be missing from the result.
  GameObject* d = GameObject::Create("d", c, false);
  for (GameObject* g : {a, b, c, d}) g->tag = "T2";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("T2"), (std::vector<GameObject*>{a, b, c}));
  EXPECT_EQ(GameObject::FindWithTag("none"), nullptr);
}

TEST(FindTest, CloneCopiesComponentsAndRemapsInnerReferences) {
  GameObject* seg = GameObject::Create("Seg3");
  seg->transform()->SetPosition({1, 2, 0});
  GameObject* tip = GameObject::Create("Tip", seg);
  tip->transform()->SetLocalPosition({0.5f, 0, 0});
  auto* m = seg->AddComponent<Marker>();
  m->value = 7;
  m->target = tip;
  GameObject* outside = GameObject::Create("Outside");
  // This reference leaves the copied tree, so the clone's Tip must still point at the same Outside
  // object.
  tip->AddComponent<Marker>()->target = outside;

  GameObject* clone = Instantiate(seg, seg->parent());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name, "Seg3(Clone)");
  auto* cm = clone->GetComponent<Marker>();
  ASSERT_NE(cm, nullptr);
  EXPECT_NE(cm, m);
  EXPECT_EQ(cm->value, 7);
  EXPECT_EQ(cm->target.get(), clone->FindChild("Tip"));
  EXPECT_EQ(clone->FindChild("Tip")->GetComponent<Marker>()->target.get(), outside);
  EXPECT_EQ(clone->transform()->position(), (Vec3{1, 2, 0}));
  // Awake has already run when Instantiate returns; no frame is ticked here.
  EXPECT_TRUE(cm->awakeDone());
}

// A copy may go inside the tree it copies: it copies the tree as it was, once.
TEST(FindTest, ACloneInsideItsOwnTreeCopiesTheTreeAsItWas) {
  struct Case {
    const char* where;
    int depth;  // 0: under the original itself, 1: under its child, 2: under its grandchild
  };
  for (const Case c : {Case{"under the original", 0}, Case{"under its child", 1}, Case{"under its grandchild", 2}}) {
    SCOPED_TRACE(c.where);
    GameObject* root = GameObject::Create("Root");
    GameObject* kid = GameObject::Create("Kid", root);
    GameObject* grand = GameObject::Create("Grand", kid);
    GameObject::Create("Sib", root);
    // Each depth would trip a copy that walks the live child lists: the clone would turn up as a
    // third child of Root, a second child of Kid or a child of Grand, which the three size checks
    // below rule out.
    GameObject* into = c.depth == 0 ? root : c.depth == 1 ? kid : grand;
    GameObject* clone = Instantiate(root, into);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->parent(), into);
    ASSERT_EQ(clone->children().size(), 2u);  // Kid and Sib, not the clone itself
    EXPECT_EQ(clone->children()[0]->name, "Kid");
    EXPECT_EQ(clone->children()[1]->name, "Sib");
    ASSERT_EQ(clone->children()[0]->children().size(), 1u);
    EXPECT_EQ(clone->children()[0]->children()[0]->name, "Grand");
    EXPECT_TRUE(clone->children()[0]->children()[0]->children().empty());
    Destroy(root);
  }
}

TEST(FindTest, TemplatesByResourcePath) {
  int built = 0;
  Resources::Register("GiftPrefebs/G2/M_Bunny3", [&built](GameObject* parent) {
    ++built;
    GameObject* g = GameObject::Create("M_Bunny3", parent);
    g->AddComponent<Marker>()->value = 3;
    return g;
  });
  GameObject* tpl = Resources::Load("GiftPrefebs/G2/M_Bunny3");
  ASSERT_NE(tpl, nullptr);
  EXPECT_FALSE(tpl->GetComponent<Marker>()->awakeDone());  // dormant
  EXPECT_EQ(GameObject::Find("M_Bunny3", true), nullptr);  // outside every scene
  GameObject* a = Instantiate(tpl);
  GameObject* b = Instantiate(Resources::Load("GiftPrefebs/G2/M_Bunny3"));
  // Two loads ran the builder once, so the second was served from the template already built.
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(a->GetComponent<Marker>()->awakeDone());
  EXPECT_NE(a, b);
  EXPECT_EQ(Resources::Load("GiftPrefebs/G9/none"), nullptr);
}

TEST(FindTest, ReparentKeepsOrResetsWorldPlacement) {
  GameObject* p = GameObject::Create("P");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetLocalScale({2, 2, 1});
  p->transform()->SetLocalEulerAngles({0, 0, 90});
  GameObject* c = GameObject::Create("C");
  c->transform()->SetPosition({10, 4, 0});
  // Keeps the world placement: the offset from P is (0, 4), turning it by -90 gives (4, 0), and
  // halving for P's scale gives local (2, 0).
  c->SetParent(p, true);
  Vec3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 4, 1e-4);
  EXPECT_NEAR(c->transform()->localPosition().x, 2, 1e-4);  // rotated by -90 and halved
  EXPECT_NEAR(c->transform()->lossyScale().x, 1, 1e-5);
  // Without keeping the world placement the local values stay as they are, so local x of 2 becomes
  // world x of 2.
  c->SetParent(nullptr, false);
  EXPECT_NEAR(c->transform()->position().x, 2, 1e-4);
}

TEST(FindTest, RandomRanges) {
  Random::InitState(7);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    // The integer form leaves out its upper bound, so 2 is the largest value expected, while the
    // float form may return its upper bound.
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    sawMin |= v == 0;
    sawMax |= v == 2;
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  int first = Random::Range(0, 1000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000), first);
}

// A seeded run plays the same game everywhere: these values must never change with the
// compiler or the standard library (and a change to the mapping shows here first).
TEST(FindTest, RandomValuesForASeedArePinned) {
  Random::InitState(1);
  EXPECT_EQ(Random::Next(), 2469588189546311528ull);  // the Mersenne Twister's own output
  // Seeding again undoes the draw above. From here on all draws form one sequence, so adding,
  // dropping or reordering one shifts every later expected value. The first shows the mapping:
  // 2469588189546311528 leaves 28 when divided by 100.
  Random::InitState(1);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
  for (int i = 0; i < 3; ++i) ints.push_back(Random::Range(-3, 4));
  // The width of this range does not fit in an int, so it covers the overflow case of the mapping.
  for (int i = 0; i < 2; ++i) ints.push_back(Random::Range(INT_MIN, INT_MAX));
  EXPECT_EQ(ints, (std::vector<int>{28, 62, 30, 46, 84, 9, 3, 1, -1, 820183916, -790276467}));
  EXPECT_FLOAT_EQ(Random::Range(-5.0f, 5.0f), 0.561788976f);
  EXPECT_FLOAT_EQ(Random::Range(-5.0f, 5.0f), 2.89651966f);
  EXPECT_FLOAT_EQ(Random::Range(-5.0f, 5.0f), -2.78366327f);
  EXPECT_FLOAT_EQ(Random::value(), 0.418668538f);
}
