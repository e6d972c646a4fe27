// Trigger contacts: computed from shape overlap whatever the body types.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// How the moved object is built: TransformOnly adds no Rigidbody2D, so its contacts come from
// moving the transform alone, while the other two values add a body before the collider.
enum class Mover { TransformOnly, Kinematic, DynamicNoGravity };
enum class Target { StaticCollider, StaticBody };

// One row of the parameter table. Exactly one collider of the pair is a trigger: triggerOnMover
// picks the tool's circle when true and the anchor's box when false.
struct Case {
  const char* label;
  Mover mover;
  Target target;
  bool triggerOnMover;
};

class TriggerPairs : public ::testing::TestWithParam<Case> {};

// Walks one pair through far apart, overlapping, dragged about, apart and overlapping again. The
// probes' counters are never reset, so each expectation is a running total since the start.
TEST_P(TriggerPairs, EnterOnceStayWhileOverlappingExitWhenApart) {
  const Case& c = GetParam();
  GameObject* tool = Make("Tool", {-5, 0});
  if (c.mover == Mover::Kinematic) tool->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  if (c.mover == Mover::DynamicNoGravity) tool->AddComponent<Rigidbody2D>()->gravityScale = 0;
  auto* toolCol = tool->AddComponent<CircleCollider2D>();
  toolCol->radius = 0.5f;
  toolCol->isTrigger = c.triggerOnMover;
  auto* toolProbe = tool->AddComponent<Probe>();

  GameObject* anchor = Make("Anchor", {0, 0});
  if (c.target == Target::StaticBody) anchor->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  auto* box = anchor->AddComponent<BoxCollider2D>();
  box->size = {1, 1};
  box->isTrigger = !c.triggerOnMover;
  auto* anchorProbe = anchor->AddComponent<Probe>();

  Steps(3);
  // Three steps at a distance of 5 rule out a contact reported merely because the colliders were
  // created.
  EXPECT_EQ(toolProbe->enter, 0);

  MoveTo(tool, {0.2f, 0.1f});
  // The tool's centre (0.2, 0.1) now lies inside the box, which reaches 0.5 from the origin on
  // both axes, so this single step must deliver the enter to both objects.
  Steps(1);
  EXPECT_EQ(toolProbe->enter, 1);
  EXPECT_EQ(anchorProbe->enter, 1);
  EXPECT_EQ(toolProbe->lastOther, "Anchor");
  EXPECT_EQ(anchorProbe->lastOther, "Tool");

  // Dragging around inside the anchor is one long contact.
  for (int i = 0; i < 5; ++i) {
    // x runs from 0.2 for i = 0 down to -0.12 for i = 4, so the centre does not leave the box and
    // no exit may occur.
    MoveTo(tool, {0.2f - 0.08f * i, 0.1f});
    Steps(1);
  }
  EXPECT_EQ(toolProbe->enter, 1);
  // The step that delivers an enter delivers no stay, so the count is the five drag steps and not
  // six.
  EXPECT_EQ(toolProbe->stay, 5);
  EXPECT_EQ(toolProbe->exit, 0);

  MoveTo(tool, {5, 0});
  // The second step shows that the exit is sent once and not repeated while the shapes remain
  // apart.
  Steps(2);
  EXPECT_EQ(toolProbe->exit, 1);
  EXPECT_EQ(anchorProbe->exit, 1);
  EXPECT_EQ(toolProbe->enter, 1);

  MoveTo(tool, {0, 0});
  Steps(1);
  EXPECT_EQ(toolProbe->enter, 2) << "a new contact enters again";
}

// The lambda turns the label into the test's name, so labels must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    BodyKinds, TriggerPairs,
    ::testing::Values(Case{"DraggedToolOnStaticAnchor", Mover::TransformOnly, Target::StaticCollider, true},
                      Case{"KinematicTriggerOnStatic", Mover::Kinematic, Target::StaticCollider, true},
                      Case{"KinematicOnStaticBodyTrigger", Mover::Kinematic, Target::StaticBody, false},
                      Case{"DynamicOnStaticTrigger", Mover::DynamicNoGravity, Target::StaticCollider, false},
                      Case{"TwoStaticColliders", Mover::TransformOnly, Target::StaticBody, false}),
    [](const auto& info) { return std::string(info.param.label); });

struct Pair {
  GameObject* sponge;
  CircleCollider2D* spongeCol;
  Probe* spongeProbe;
  GameObject* bubble;
  CircleCollider2D* bubbleCol;
  Probe* bubbleProbe;
};

// Builds two colliders without rigidbodies whose centres are 0.3 apart, the sponge being the
// trigger. Nothing has been stepped yet, so the caller must run a step before it can expect the
// first enter.
Pair Overlapping() {
  Pair p;
  p.sponge = Make("Sponge", {0, 0});
  p.spongeCol = p.sponge->AddComponent<CircleCollider2D>();
  p.spongeCol->isTrigger = true;
  p.spongeProbe = p.sponge->AddComponent<Probe>();
  p.bubble = Make("Bubble", {0.3f, 0});
  p.bubbleCol = p.bubble->AddComponent<CircleCollider2D>();
  p.bubbleCol->radius = 0.2f;
  p.bubbleProbe = p.bubble->AddComponent<Probe>();
  return p;
}

TEST(Triggers, SwitchingAColliderOffSendsExitAndOnEntersAgain) {
  Pair p = Overlapping();
  Steps(2);
  // An assertion, because the totals below all build on this first contact.
  ASSERT_EQ(p.spongeProbe->enter, 1);

  p.bubbleCol->SetEnabled(false);
  Steps(3);
  EXPECT_EQ(p.spongeProbe->exit, 1);
  EXPECT_EQ(p.bubbleProbe->exit, 1) << "the switched-off collider's object still hears the exit";
  EXPECT_EQ(p.spongeProbe->enter, 1);

  p.bubbleCol->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(p.spongeProbe->enter, 2);
}

TEST(Triggers, OffAndOnWithinOneFrameIsANewContact) {
  Pair p = Overlapping();
  Steps(2);
  p.bubbleCol->SetEnabled(false);
  p.bubbleCol->SetEnabled(true);
  // By the time the step runs the collider is enabled again and has not moved, so comparing
  // overlaps alone would show one unbroken contact. The switch-off itself has to be remembered for
  // the exit and the second enter to arrive.
  Steps(1);
  EXPECT_EQ(p.spongeProbe->exit, 1);
  EXPECT_EQ(p.spongeProbe->enter, 2);
}

// Follows one contact through two endings. The bubble counts enter 1, exit 1, enter 2, exit 2,
// while the sponge misses the last exit because it is inactive by then.
TEST(Triggers, TriggerFlagAndDeactivationEndContacts) {
  Pair p = Overlapping();
  Steps(2);
  p.spongeCol->isTrigger = false;  // two solid static shapes: no contact at all
  Steps(1);
  EXPECT_EQ(p.bubbleProbe->exit, 1);
  p.spongeCol->isTrigger = true;
  Steps(1);
  EXPECT_EQ(p.bubbleProbe->enter, 2);

  p.sponge->SetActive(false);
  Steps(2);
  EXPECT_EQ(p.bubbleProbe->exit, 2);
  EXPECT_EQ(p.spongeProbe->exit, 1) << "an inactive object's behaviours are not called";
}

TEST(Triggers, DestroyInsideEnterRemovesTheBodySafely) {
  // A falling coin that destroys itself when it reaches a slot trigger.
  GameObject* slot = Make("Slot", {0, 0});
  auto* slotCol = slot->AddComponent<BoxCollider2D>();
  // The box spans x from -2 to 2 and y from -0.5 to 0.5, so the three coins at x = -1, 0 and 1
  // with y = 0.2 start inside it.
  slotCol->size = {4, 1};
  slotCol->isTrigger = true;
  auto* slotProbe = slot->AddComponent<Probe>();

  for (int i = 0; i < 3; ++i) {
    GameObject* coin = Make("Coin", {-1.0f + i, 0.2f});
    coin->AddComponent<Rigidbody2D>()->gravityScale = 0;
    coin->AddComponent<CircleCollider2D>()->radius = 0.2f;
    auto* probe = coin->AddComponent<Probe>();
    probe->onEnter = [](Probe& self, std::string) {
      // The following statement still uses the object, so Destroy must leave it and its collider
      // usable until the callback has returned.
      Destroy(self.gameObject());
      // Neighbouring changes inside the callback are also allowed.
      self.gameObject()->GetComponent<Collider2D>()->SetEnabled(false);
    };
  }
  Steps(1);
  // All three enters fall in the same step, so removing one coin must not make the slot lose the
  // contacts of the others.
  EXPECT_EQ(slotProbe->enter, 3);
  Steps(5);
  EXPECT_TRUE(GameObject::Find("Coin") == nullptr);
  // The coins are gone after their enter, so five further steps produce no stay.
  EXPECT_EQ(slotProbe->stay, 0);
  EXPECT_TRUE(Physics2D::OverlapPointAll({-1, 0.2f}).size() == 1);  // only the slot
}

// Behaviours that each hear only some of the callbacks, side by side on one object.
struct HearsEnter : Behaviour {
  int n = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++n; }
};
struct HearsStay : Behaviour {
  int n = 0;
  void OnTriggerStay2D(Collider2D*) override { ++n; }
};
struct HearsExit : Behaviour {
  int n = 0;
  void OnTriggerExit2D(Collider2D*) override { ++n; }
};
// Inherits the enter counter n and keeps stays apart from it, so both overrides can be checked on
// one object.
struct HearsStayToo : HearsEnter {  // a listener's subclass adds another callback
  int stays = 0;
  void OnTriggerStay2D(Collider2D*) override { ++stays; }
};

TEST(Triggers, EachCallbackReachesItsListenersWhateverTheOthersLeaveEmpty) {
  Pair p = Overlapping();
  p.bubble->AddComponent<Behaviour>();  // hears nothing
  auto* enter = p.bubble->AddComponent<HearsEnter>();
  auto* stay = p.bubble->AddComponent<HearsStay>();
  auto* exit = p.bubble->AddComponent<HearsExit>();
  auto* both = p.bubble->AddComponent<HearsStayToo>();
  for (int round = 1; round <= 2; ++round) {
    MoveTo(p.bubble, {0.3f, 0});
    Steps(4);  // one enter, three stays
    MoveTo(p.bubble, {5, 0});
    Steps(1);
    EXPECT_EQ(enter->n, round);
    // Each round gives four steps inside: one enter and three stays. The counters carry on across
    // rounds, so round 2 expects 6 stays.
    EXPECT_EQ(stay->n, 3 * round);
    EXPECT_EQ(exit->n, round);
    EXPECT_EQ(both->n, round);
    EXPECT_EQ(both->stays, 3 * round);
    EXPECT_EQ(p.bubbleProbe->enter, round);
    EXPECT_EQ(p.bubbleProbe->stay, 3 * round);
    EXPECT_EQ(p.bubbleProbe->exit, round);
  }
  // One added after the others have been passed by hears the next contact; one switched
  // off hears nothing until it is switched on again.
  auto* late = p.bubble->AddComponent<HearsStay>();
  auto* off = p.bubble->AddComponent<HearsStayToo>();
  off->SetEnabled(false);
  MoveTo(p.bubble, {0.3f, 0});
  Steps(3);
  // Three steps make one enter and two stays, which gives 2 here; the two steps after the
  // switch-on raise it to 4.
  EXPECT_EQ(late->n, 2);
  EXPECT_EQ(off->stays, 0);
  off->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(off->stays, 2);
  EXPECT_EQ(late->n, 4);
}

// The toy has a body but no collider of its own, and the paw has a collider but no body. The paw
// sits at world (1, 0), right on the zone, and the one contact must reach the probes of both
// objects.
TEST(Triggers, CallbacksReachTheRigidbodyObjectOfAChildCollider) {
  GameObject* toy = Make("Toy", {0, 0});
  toy->AddComponent<Rigidbody2D>()->gravityScale = 0;
  auto* toyProbe = toy->AddComponent<Probe>();
  GameObject* paw = GameObject::Create("Paw", toy);
  paw->transform()->SetLocalPosition({1, 0, 0});
  paw->AddComponent<CircleCollider2D>()->radius = 0.2f;
  auto* pawProbe = paw->AddComponent<Probe>();
  EXPECT_EQ(paw->GetComponent<Collider2D>()->attachedRigidbody(), toy->GetComponent<Rigidbody2D>());

  GameObject* zone = Make("Zone", {1, 0});
  zone->AddComponent<CircleCollider2D>()->isTrigger = true;
  Steps(1);
  EXPECT_EQ(pawProbe->enter, 1);
  EXPECT_EQ(toyProbe->enter, 1);
}

}  // namespace
}  // namespace physics_test
