// Bodies, colliders and the transform sync in both directions.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST(Bodies, DynamicBodyFallsAndWritesBackKeepingZ) {
  GameObject* ball = Make("Ball", {1, 5});
  // The body works in two dimensions, so this z has to survive the position being written back.
  ball->transform()->SetPosition({1, 5, 3});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>();
  Steps(50);  // one second
  Vec3 p = ball->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  // One second of free fall covers 4.905 units, leaving y near 0.095. The tolerance allows for the
  // fall being computed in steps.
  EXPECT_NEAR(p.y, 5 - 0.5 * 9.81, 0.2);
  EXPECT_FLOAT_EQ(p.z, 3);
  EXPECT_LT(rb->velocity().y, -9);
  EXPECT_NEAR(rb->position().y, p.y, 1e-5);
}

TEST(Bodies, SettingsBeforeAndAfterTheBodyExistApply) {
  // Created inactive, so the values set below must be kept until activation makes the body.
  GameObject* g = GameObject::Create("Crate", nullptr, false);
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetMass(50);
  rb->gravityScale = 0;
  rb->SetVelocity({2, 0});
  g->AddComponent<BoxCollider2D>();
  EXPECT_FALSE(rb->hasBody());
  g->SetActive(true);
  ASSERT_TRUE(rb->hasBody());
  Steps(25);
  // 25 steps of 0.02 s at 2 units per second give 1 unit; with gravity off, y stays at 0.
  EXPECT_NEAR(g->transform()->position().x, 1, 0.02);
  EXPECT_NEAR(g->transform()->position().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(rb->mass(), 50);

  rb->gravityScale = 1;  // a plain field write takes effect at the next step
  Steps(5);
  // Five steps are 0.1 s, enough for gravity to reach about -0.98.
  EXPECT_LT(rb->velocity().y, -0.5f);
}

TEST(Bodies, ConstraintsFreezeAxesAndRotation) {
  GameObject* g = Make("Toy", {0, 0});
  auto* rb = g->AddComponent<Rigidbody2D>();
  g->AddComponent<BoxCollider2D>();
  rb->constraints = RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation;
  // Only the x part of this velocity may act: 1 unit per second for 0.5 s gives 0.5. The y part
  // and the spin below meet frozen axes.
  rb->SetVelocity({1, 3});
  rb->SetAngularVelocity(90);
  Steps(25);
  Vec3 p = g->transform()->position();
  EXPECT_NEAR(p.x, 0.5, 0.02);
  EXPECT_NEAR(p.y, 0, 1e-5) << "gravity must not move a frozen axis";
  EXPECT_NEAR(g->transform()->eulerAngles().z, 0, 1e-3);

  rb->constraints = RigidbodyConstraints2D::FreezeAll;
  MoveTo(g, {2, 2});  // a teleport still moves a frozen body
  // The further steps show that neither gravity nor the earlier x velocity moves the body away
  // from where it was put.
  Steps(10);
  EXPECT_NEAR(g->transform()->position().x, 2, 1e-5);
  EXPECT_NEAR(g->transform()->position().y, 2, 1e-5);
}

TEST(Bodies, TransformMovesTeleportKinematicAndStaticBodies) {
  GameObject* k = Make("Tool", {0, 0});
  auto* rb = k->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  k->AddComponent<BoxCollider2D>();
  GameObject* parent = Make("Shelf", {0, 0});
  GameObject* s = GameObject::Create("Peg", parent);
  s->AddComponent<CircleCollider2D>()->radius = 0.25f;  // no body: static, follows its transform

  MoveTo(k, {3, 1});
  k->transform()->SetEulerAngles({0, 0, 90});
  // Peg has no offset from its parent, so its collider must end up at (-3, 2) too.
  parent->transform()->SetPosition({-3, 2, 0});  // a parent move counts too
  Steps(1);
  EXPECT_NEAR(rb->position().x, 3, 1e-5);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3);
  EXPECT_EQ(Physics2D::OverlapPoint({-3, 2}), s->GetComponent<Collider2D>());
  // Both objects started at the origin, so an empty result proves that no shape was left behind.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

  // Queries see transform moves made since the last step.
  parent->transform()->SetPosition({-6, 0, 0});
  // No step runs between the move and this query, so the query itself has to bring the colliders
  // up to date.
  EXPECT_EQ(Physics2D::OverlapPoint({-6, 0}), s->GetComponent<Collider2D>());
}

TEST(Bodies, MovePositionSweepsAKinematicBodyThroughTheStep) {
  GameObject* k = Make("Pusher", {0, 0});
  auto* rb = k->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  k->AddComponent<BoxCollider2D>();
  // Covering 0.5 units in one 0.02 s step takes 25 units per second, a speed that must be gone
  // again afterwards.
  rb->MovePosition({0.5f, 0});
  Steps(1);
  EXPECT_NEAR(k->transform()->position().x, 0.5, 1e-4);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-6) << "the move's velocity is not kept";
}

TEST(Bodies, SolidContactsReportEnterOnceAndExit) {
  GameObject* floor = Make("Floor", {0, 0});
  floor->AddComponent<BoxCollider2D>()->size = {10, 1};
  GameObject* ball = Make("Ball", {0, 2});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
  auto* probe = ball->AddComponent<Probe>();
  Steps(100);
  // The ball rests on the floor for much of the 100 steps, yet a lasting contact is reported only
  // when it begins.
  EXPECT_EQ(probe->hitEnter, 1);
  EXPECT_EQ(probe->lastOther, "Floor");
  // The floor's top is at 0.5 and the radius is 0.25, so the resting centre is at 0.75.
  EXPECT_NEAR(ball->transform()->position().y, 0.75, 0.03);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
  // After 0.2 s the ball is still on its way up, so it cannot have landed again and the exit
  // stands alone.
  Steps(10);
  EXPECT_EQ(probe->hitExit, 1);
}

TEST(Bodies, RemovingTheBodyLeavesAStaticColliderBehind) {
  GameObject* toy = Make("Bunny", {0, 3});
  auto* rb = toy->AddComponent<Rigidbody2D>();
  auto* col = toy->AddComponent<CircleCollider2D>();
  Steps(5);
  Destroy(rb);
  Steps(1);  // removed at the end of the frame
  // Read only after the removal has happened, because the body keeps falling until then.
  float y = toy->transform()->position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(toy->transform()->position().y, y);
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), col);
}

TEST(Colliders, ShapesFollowScaleRotationAndRuntimeChanges) {
  GameObject* g = Make("Target", {0, 0});
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->radius = 0.5f;
  // The point at 0.7 is outside radius 0.5 and inside radius 1, so the same query tells the two
  // shapes apart without a step in between.
  EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0}), nullptr);
  circle->radius = 1;  // rebuilt from the field
  EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0}), circle);

  GameObject* b = Make("Plank", {5, 0});
  auto* box = b->AddComponent<BoxCollider2D>();
  box->size = {2, 0.2f};
  box->offset = {1, 0};
  b->transform()->SetLocalScale({2, 1, 1});
  b->transform()->SetEulerAngles({0, 0, 90});
  Steps(1);
  // Offset and length are doubled by the scale, then turned to point up.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 3.5f}), box);
  // Without the rotation the box would run from x = 5 to 9 and contain this point.
  EXPECT_EQ(Physics2D::OverlapPoint({8.5f, 0}), nullptr);
  Bounds2D bb = box->bounds();
  EXPECT_NEAR(bb.center.x, 5, 1e-3);
  EXPECT_NEAR(bb.center.y, 2, 1e-3);
  EXPECT_NEAR(bb.size.y, 4, 1e-3);
}

TEST(Colliders, PolygonOutlines) {
  GameObject* g = Make("Arm", {0, 0});
  auto* poly = g->AddComponent<PolygonCollider2D>();
  // An L shape: concave, so it is split into pieces.
  poly->SetPath({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr) << "the notch is outside";

  // Emptied so that the checks below see only the messages of the bad outline.
  Log::Clear();
  GameObject* bad = Make("Bad", {5, 5});
  auto* two = bad->AddComponent<PolygonCollider2D>();
  two->SetPath({{0, 0}, {1, 0}});
  Steps(2);
  EXPECT_TRUE(Log::Contains("at least three"));
  // The newest message is the warning itself, so counting its text over two steps shows whether it
  // was repeated.
  EXPECT_EQ(Log::Count(Log::Captured().back().text), 1) << "warned once, not every step";
  EXPECT_FALSE(two->live());
  two->SetPath({{0, 0}, {1, 0}, {2, 0}});  // collinear: no area
  // The new path is judged at once, without a step; the valid triangle below brings the collider
  // back the same way.
  EXPECT_FALSE(two->live());
  two->SetPath({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_TRUE(two->live());
}

TEST(Queries, OverlapAndRaycast) {
  GameObject* a = Make("A", {0, 0});
  a->AddComponent<CircleCollider2D>()->radius = 0.5f;
  GameObject* b = Make("B", {0.6f, 0});
  b->AddComponent<BoxCollider2D>()->isTrigger = true;
  GameObject* off = Make("Off", {0.3f, 0});
  off->AddComponent<CircleCollider2D>()->SetEnabled(false);

  // The point is inside A, B and Off. The trigger counts, the disabled collider does not, which
  // leaves two.
  EXPECT_EQ(Physics2D::OverlapPointAll({0.3f, 0}).size(), 2u);
  // The circle reaches to x = -0.4 and A begins at -0.5, so it touches A alone.
  EXPECT_EQ(Physics2D::OverlapCircleAll({-1, 0}, 0.6f).size(), 1u);
  EXPECT_TRUE(Physics2D::OverlapPointAll({3, 3}).empty());

  RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), a);
  // The ray travels right from x = -5 and stops at the near edge of A, -0.5, after 4.5 units. B
  // lies behind it.
  EXPECT_NEAR(hit.point.x, -0.5, 1e-3);
  EXPECT_NEAR(hit.distance, 4.5, 1e-3);
  EXPECT_FALSE(Physics2D::Raycast({-5, 3}, {1, 0}));
}

}  // namespace
}  // namespace physics_test
