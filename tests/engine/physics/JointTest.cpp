// Hinge and distance joints: connection, bad input and the dragged chain.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Length of one segment and also the spacing between segment centres, so neighbours meet end to
// end.
constexpr float kLink = 0.08f;

// A hose: a fixed first segment, then clones each hinged (and distance-tied) to the
// previous one, like the game builds it.
struct Chain {
  GameObject* head;
  std::vector<GameObject*> segs;
};

// Each new segment is a clone of the one before it. From the second clone on, the source already
// has live joints and a connection of its own, so the loop sets body type, connections and enabled
// state anew for each segment.
Chain BuildChain(int count) {
  Chain c;
  GameObject* root = GameObject::Create("Hose");
  GameObject* first = GameObject::Create("Seg3", root);
  auto* rb = first->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  first->AddComponent<BoxCollider2D>()->size = {kLink, 0.04f};
  first->AddComponent<HingeJoint2D>()->SetEnabled(false);  // the template's joints start off
  first->AddComponent<DistanceJoint2D>()->SetEnabled(false);
  c.head = first;
  GameObject* prev = first;
  for (int i = 0; i < count; ++i) {
    GameObject* seg = Instantiate(prev, root);
    seg->name = "Seg" + std::to_string(4 + i);
    auto* srb = seg->GetComponent<Rigidbody2D>();
    srb->bodyType = RigidbodyType2D::Dynamic;
    srb->SetMass(10);
    srb->drag = 1;  // a hose is not a whip
    srb->angularDrag = 1;
    // Placed before the joints are switched on, because they take their connected anchor and
    // length from where the bodies stand.
    seg->transform()->SetPosition(prev->transform()->position() + Vec3{kLink, 0, 0});
    auto* hinge = seg->GetComponent<HingeJoint2D>();
    hinge->SetConnectedBody(prev->GetComponent<Rigidbody2D>());
    // The left end of this segment, at -0.04, meets the right end of the previous one at +0.04.
    hinge->anchor = {-kLink / 2, 0};
    hinge->SetEnabled(true);
    auto* dist = seg->GetComponent<DistanceJoint2D>();
    dist->SetConnectedBody(prev->GetComponent<Rigidbody2D>());
    // Makes the tie a rope that limits stretching but lets the segments come closer.
    dist->maxDistanceOnly = true;
    dist->SetEnabled(true);
    c.segs.push_back(seg);
    prev = seg;
  }
  return c;
}

// Returns the largest world distance between the two anchor points of a hinge, 0 when the links
// meet exactly. The head is not in segs, which matters because its hinge has no connected body to
// read.
float WorstGap(const Chain& c) {
  float worst = 0;
  for (GameObject* s : c.segs) {
    auto* h = s->GetComponent<HingeJoint2D>();
    Vec3 mine = s->transform()->TransformPoint({h->anchor.x, h->anchor.y, 0});
    Vec3 theirs = h->connectedBody()->transform()->TransformPoint({h->connectedAnchor.x, h->connectedAnchor.y, 0});
    worst = std::max(worst, Vec3::Distance(mine, theirs));
  }
  return worst;
}

TEST(Joints, ThirtySegmentChainStaysConnectedWhileDragged) {
  Chain c = BuildChain(30);
  // Joints are built during a step, so isBuilt can be checked only after this.
  Steps(1);
  for (GameObject* s : c.segs) ASSERT_TRUE(s->GetComponent<HingeJoint2D>()->isBuilt()) << s->name;
  EXPECT_LT(WorstGap(c), 0.005f);

  // Drag the fixed end around a circle at about 3 units per second, then let it hang.
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    float a = i * 0.06f;
    // The circle has radius 1 around (-1, 0) and starts at the origin, where the head already is,
    // so the drag begins without a jump. 0.06 units per 0.02 s step make the 3 units per second.
    MoveTo(c.head, {std::cos(a) - 1, std::sin(a)});
    Steps(1);
    worst = std::max(worst, WorstGap(c));
  }
  Steps(150);
  EXPECT_LT(worst, 0.05f) << "links pulled apart while dragging";
  EXPECT_LT(WorstGap(c), 0.02f) << "a hanging hose settles with its links together";
  // Hanging down from the head.
  EXPECT_LT(c.segs.back()->transform()->position().y, c.head->transform()->position().y - 1.5f);
}

TEST(Joints, HingeLimitsHoldAndCanBeSwitchedLive) {
  GameObject* base = Make("Base", {0, 0});
  base->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  GameObject* arm = Make("Arm", {0.5f, 0});
  arm->AddComponent<Rigidbody2D>();
  arm->AddComponent<BoxCollider2D>()->size = {1, 0.1f};
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(base->GetComponent<Rigidbody2D>());
  // The arm's centre is at x = 0.5, so this anchor puts the pivot on the base at the origin.
  // Gravity then turns the arm clockwise, towards negative angles.
  hinge->anchor = {-0.5f, 0};
  hinge->useLimits = true;
  hinge->limits = {-20, 20};
  Steps(100);
  EXPECT_NEAR(hinge->jointAngle(), -20, 1.5);
  EXPECT_NEAR(Vec2::Distance(hinge->connectedAnchor, {0, 0}), 0, 1e-4) << "auto-configured on the base";
  hinge->useLimits = false;
  Steps(150);
  // Well past the old limit of -20, so switching the limits off reached the joint that was already
  // built.
  EXPECT_LT(hinge->jointAngle(), -60);
}

TEST(Joints, DistanceJointKeepsTheMeasuredLength) {
  GameObject* hook = Make("Hook", {0, 0});
  hook->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  GameObject* weight = Make("Weight", {1.5f, 0});
  weight->AddComponent<Rigidbody2D>();
  weight->AddComponent<CircleCollider2D>()->radius = 0.1f;
  // No length is set: the joint measures the 1.5 units between the bodies as they were placed.
  auto* rope = weight->AddComponent<DistanceJoint2D>();
  rope->SetConnectedBody(hook->GetComponent<Rigidbody2D>());
  float lowest = 0, worst = 0;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    Vec3 p = weight->transform()->position();
    lowest = std::min(lowest, p.y);
    // The absolute difference catches the rope getting shorter as well as longer.
    worst = std::max(worst, std::fabs(Vec3::Distance(p, {0, 0, 0}) - 1.5f));
  }
  EXPECT_NEAR(rope->distance, 1.5, 1e-4);
  EXPECT_LT(worst, 0.02f);
  // Straight down is y = -1.5, and 60 steps are 1.2 s, long enough to swing through that point.
  EXPECT_LT(lowest, -1.4f) << "it swings down on the rope";
}

TEST(Joints, BadConnectionsAreSkippedWithAWarning) {
  Log::Clear();
  GameObject* other = Make("Other", {1, 0});
  other->AddComponent<Rigidbody2D>();
  GameObject* seg = Make("Seg", {0, 0});
  seg->AddComponent<Rigidbody2D>();
  auto* hinge = seg->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(other->GetComponent<Rigidbody2D>());
  Steps(1);
  ASSERT_TRUE(hinge->isBuilt());

  // The hinge outlives the body it is tied to. It has to let go of the connection and say so, not
  // use the dead body.
  Destroy(other);
  Steps(3);
  EXPECT_FALSE(hinge->isBuilt());
  EXPECT_TRUE(Log::Contains("tied to a destroyed body"));

  GameObject* loose = Make("Loose", {3, 0});
  // Here the joint's own object has no body, unlike above, where the other end went missing.
  auto* orphan = loose->AddComponent<DistanceJoint2D>();
  Steps(2);
  EXPECT_FALSE(orphan->isBuilt());
  EXPECT_TRUE(Log::Contains("has no Rigidbody2D"));

  // Re-tying to a living body repairs the joint.
  GameObject* fresh = Make("Fresh", {1, 0});
  fresh->AddComponent<Rigidbody2D>();
  hinge->SetConnectedBody(fresh->GetComponent<Rigidbody2D>());
  Steps(1);
  EXPECT_TRUE(hinge->isBuilt());
}

TEST(Joints, JointFollowsItsBodyAndEnabledSwitch) {
  GameObject* a = Make("A", {0, 0});
  a->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  GameObject* b = Make("B", {1, 0});
  auto* rb = b->AddComponent<Rigidbody2D>();
  auto* hinge = b->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(a->GetComponent<Rigidbody2D>());
  Steps(1);
  ASSERT_TRUE(hinge->isBuilt());
  hinge->SetEnabled(false);
  // Switching off takes the joint down at once, while switching on needs a step before it is built
  // again. The body's switch below behaves the same way.
  EXPECT_FALSE(hinge->isBuilt());
  hinge->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(hinge->isBuilt());
  // The body goes away and comes back: the joint is rebuilt on the new body.
  rb->SetEnabled(false);
  EXPECT_FALSE(hinge->isBuilt());
  rb->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(hinge->isBuilt());
}

}  // namespace
}  // namespace physics_test
