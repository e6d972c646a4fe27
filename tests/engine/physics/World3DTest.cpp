// The separate "3D" world in the x-y plane.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST(World3D, BouncyBodyAndTriggersStayApartFromThe2DWorld) {
  GameObject* floor = Make("Floor", {0, 0});
  floor->AddComponent<BoxCollider>()->size = {10, 1, 1};
  GameObject* bunny = Make("Bunny", {0, 3});
  auto* rb = bunny->AddComponent<Rigidbody>();
  auto* sphere = bunny->AddComponent<SphereCollider>();
  sphere->radius = 0.25f;
  sphere->material.bounciness = 0.8f;
  auto* probe = bunny->AddComponent<Probe>();

  // A 2D trigger in the same place sees nothing of the 3D bunny.
  GameObject* zone2d = Make("Zone2D", {0, 3});
  zone2d->AddComponent<CircleCollider2D>()->isTrigger = true;
  auto* zoneProbe = zone2d->AddComponent<Probe>();

  float lowest = 10, peakAfter = -10;
  bool bounced = false;
  // 150 steps of 0.02 cover 3 seconds, enough for the fall and the rebound.
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    float y = bunny->transform()->position().y;
    if (rb->velocity().y > 0) bounced = true;
    if (!bounced) lowest = std::min(lowest, y);
    else peakAfter = std::max(peakAfter, y);
  }
  EXPECT_TRUE(bounced);
  EXPECT_GE(probe->hitEnter, 1);
  EXPECT_EQ(probe->lastOther, "Floor");
  // The floor's top is at 0.5 and the sphere's radius is 0.25, so they touch with the centre at
  // 0.75. Passing 1.5 means rising at least 0.75 above that, which jitter on the floor would not
  // do.
  EXPECT_GT(peakAfter, 1.5f) << "bounciness gives a real bounce";
  EXPECT_EQ(zoneProbe->enter, 0);

  // Neither the slot nor the coin has a Rigidbody, so the trigger must work between two bare 3D
  // colliders.
  GameObject* slot = Make("CoinSlot", {5, 5});
  auto* slotBox = slot->AddComponent<BoxCollider>();
  slotBox->isTrigger = true;
  GameObject* coin = Make("Coin", {8, 5});
  coin->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.1f};
  auto* coinProbe = coin->AddComponent<Probe>();
  Steps(1);
  MoveTo(coin, {5.2f, 5});
  Steps(3);
  EXPECT_EQ(coinProbe->enter, 1);
  // Of the three steps, the first is the enter and the other two are stays.
  EXPECT_EQ(coinProbe->stay, 2);
  MoveTo(coin, {8, 5});
  Steps(1);
  EXPECT_EQ(coinProbe->exit, 1);

  // The coin is back at x = 8, so only the slot covers this point. The same query in the 2D world
  // must come back empty.
  auto picked = Physics3D::OverlapPointAll({5, 5});
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], slotBox);
  EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
}

TEST(World3D, KinematicAndGravitySwitches) {
  GameObject* g = Make("Box", {0, 0});
  auto* rb = g->AddComponent<Rigidbody>();
  g->AddComponent<BoxCollider>();
  // Set before the first step, so the box has had no chance to pick up speed.
  rb->useGravity = false;
  Steps(20);
  EXPECT_NEAR(g->transform()->position().y, 0, 1e-5);
  rb->useGravity = true;
  // Gravity is on again, so being kinematic is all that holds the box in place now.
  rb->isKinematic = true;
  Steps(20);
  EXPECT_NEAR(g->transform()->position().y, 0, 1e-5);
  rb->isKinematic = false;
  // Only x is frozen, so the sideways speed of 3 must have no effect while the box falls. In 20
  // steps, 0.4 seconds, a gravity of 9.81 gives a drop of about 0.8, past the required 0.5.
  rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
  rb->SetVelocity({3, 0, 0});
  Steps(20);
  EXPECT_NEAR(g->transform()->position().x, 0, 1e-5);
  EXPECT_LT(g->transform()->position().y, -0.5f);
}

}  // namespace
}  // namespace physics_test
