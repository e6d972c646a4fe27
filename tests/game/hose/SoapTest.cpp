// Foaming with the sponge, rinsing with the hose's spray, the sponge's drag and Drag.
#include "HoseFixture.h"
#include "game/effects/Drag.h"

namespace hosetest {
namespace {

// Null when the car was built without a "Bubbles" holder, so AnchorCollider is for scenes that
// have anchors.
GameObject* Holder() { return GameObject::Find("CAR/Bubbles", true); }
Collider2D* AnchorCollider(int i) { return Holder()->GetChild(i)->GetComponent<CircleCollider2D>(); }

class SoapTest : public HoseTest {
 protected:
  // Opens the scene with this many anchors and gives the sponge to the player. The rinsing
  // component sits on the hose's spalch object and not on the nozzle.
  void OpenSoap(int bubbles) {
    Options o;
    o.bubbles = bubbles;
    Open(o);
    gp->Bubbles();  // the controller hands over the sponge
    // Off the vehicle, so only the contacts a test makes count.
    sponge->transform()->SetPosition({0, 20, 0});
    Engine::RunFrames(1);
    soap = sponge->GetComponent<SopeControler>();
    rinse = hose->spalch->GetComponent<bubblesChang>();
  }
  // Calls the trigger handler directly for the anchors from "from" up to but not including "to",
  // so counts are exact and don't depend on physics. "to" must not go past the number of anchors.
  void Foam(int from, int to) {
    for (int i = from; i < to; ++i) soap->OnTriggerEnter2D(AnchorCollider(i));
  }
  void Rinse(int from, int to) {
    for (int i = from; i < to; ++i) rinse->OnTriggerEnter2D(AnchorCollider(i));
  }
  SopeControler* soap = nullptr;
  bubblesChang* rinse = nullptr;
};

// Stars come at 20, 60 and 70 bubbles with another between 20 and 59, and finishing the last
// anchor gives one more. With 30 anchors that makes two: one on the 20th and one for finishing.
// With 70, the 70th bubble is both a threshold and the last, hence two stars at once.
TEST_F(SoapTest, FoamingStarsComeAtTheirCounts) {
  struct Case {
    int anchors, foamed, stars;
    bool next, done;
  };
  // The next button shows from the third star until the foam is done.
  for (Case c : {Case{90, 19, 0, false, false}, {90, 20, 1, false, false}, {90, 59, 2, false, false},
                 {90, 60, 3, true, false}, {90, 70, 4, true, false}, {90, 90, 5, false, true},
                 {70, 70, 5, false, true},  // two stars on the 70th
                 {30, 30, 2, false, true}}) {
    // Every case starts the program afresh, as stars and counts from the case before would spoil
    // the exact numbers below.
    ProgramStart();
    Log::Clear();
    OpenSoap(c.anchors);
    Foam(0, c.foamed);
    std::string what = std::to_string(c.foamed) + " of " + std::to_string(c.anchors);
    EXPECT_EQ(soap->bubuleCount, c.foamed) << what;
    EXPECT_EQ(gp->StarsOf(wash::Tool::Sponge), c.stars) << what;
    // The controller's tally and the stars drawn on the bar are read separately, as either could
    // go wrong alone.
    EXPECT_EQ(StarsShown(gp->BarOf(wash::Tool::Sponge)), c.stars) << what;
    EXPECT_EQ(gp->ButtonNext->activeSelf(), c.next) << what;
    EXPECT_EQ(soap->foamed, c.done) << what;
  }
}

TEST_F(SoapTest, EachAnchorFoamsOnceAndOnlyAnchorsCount) {
  OpenSoap(90);
  // Stops exactly on the first star's threshold. A handler that compared the count before checking
  // what it had touched would give that star again on the next contact of any kind.
  Foam(0, 20);
  ASSERT_EQ(gp->StarsOf(wash::Tool::Sponge), 1);
  Image* bubble = Holder()->GetChild(3)->GetComponent<Image>();
  EXPECT_TRUE(bubble->enabled()) << "the touched bubble shows";
  EXPECT_FALSE(AnchorCollider(3)->enabled()) << "and is not counted again";
  EXPECT_FALSE(Holder()->GetChild(30)->GetComponent<Image>()->enabled());

  // A contact with anything else right at the threshold awards nothing more.
  GameObject* other = GameObject::Create("Wheel");
  auto* col = other->AddComponent<CircleCollider2D>();
  soap->OnTriggerEnter2D(col);
  rinse->OnTriggerEnter2D(col);
  EXPECT_EQ(soap->bubuleCount, 20);
  EXPECT_EQ(gp->StarsOf(wash::Tool::Sponge), 1);
  EXPECT_EQ(rinse->count_no, 0);
  // Nor does a contact on an object that is not the sponge.
  sponge->name = "Cloth";
  soap->OnTriggerEnter2D(AnchorCollider(50));
  EXPECT_EQ(soap->bubuleCount, 20);
}

TEST_F(SoapTest, SweepingTheSpongeFoamsWhatItTouches) {
  OpenSoap(90);
  // Along the lowest row of bubbles.
  Vec3 row = Holder()->GetChild(0)->transform()->position();
  // The row is mirrored around x = 0, where the vehicle stands, so negating the first bubble's x
  // gives the far end. Half a unit is added on both sides so that the sweep starts and ends clear
  // of the bubbles.
  Vec3 from{row.x - 0.5f, row.y, 0}, to{-row.x + 0.5f, row.y, 0};
  sponge->transform()->SetPosition(from);
  Engine::RunFrames(1);
  Down(from);
  // Small steps with a frame after each let physics notice the contacts on the way; one jump to
  // the end would pass over the bubbles between.
  for (int i = 0; i <= 60; ++i) {
    Move(Vec3::Lerp(from, to, i / 60.0f));
    Engine::RunFrames(1);
  }
  Up(to);
  Engine::RunFrames(1);
  EXPECT_GT(soap->bubuleCount, 5);
  int shown = 0;
  for (auto& b : Holder()->children()) shown += b->GetComponent<Image>()->enabled() ? 1 : 0;
  // Equal numbers mean that no bubble was counted twice and none appeared without being counted.
  EXPECT_EQ(shown, soap->bubuleCount);
}

TEST_F(SoapTest, FoamingDoneHandsOverToTheHose) {
  OpenSoap(40);
  GameObject* dirt = GameObject::Find("CAR/Mask/Dirt/Dirt1");
  Foam(0, 40);
  EXPECT_FALSE(dirt->GetComponent<Image>()->enabled()) << "the dirt vanishes under the foam";
  EXPECT_TRUE(hose->InUse());
  EXPECT_TRUE(gp->Nozal->activeSelf());
  EXPECT_TRUE(gp->dirt_tool->activeSelf());
  // The sponge is first moved far out of view and is switched off a little later, which is why
  // activeSelf is checked after two more frames.
  EXPECT_EQ(sponge->transform()->localPosition(), (Vec3{1000, 1000, 101}));
  Engine::RunFrames(2);
  EXPECT_FALSE(sponge->activeSelf());
  for (auto& b : Holder()->children()) {
    EXPECT_TRUE(b->GetComponent<Image>()->enabled());
    // Foaming switched the colliders off one by one as it counted them. They have to be on again,
    // or the spray would have nothing to touch.
    EXPECT_TRUE(b->GetComponent<CircleCollider2D>()->enabled()) << "ready to be rinsed";
  }
}

TEST_F(SoapTest, RinsingStarsComeAtTheirCounts) {
  struct Case {
    int anchors, rinsed, stars;
    bool done;
  };
  // The thresholds differ from the foam's: the fourth star has come by 89, and with 85 anchors the
  // 85th brings both it and the finishing star. 30 anchors give two stars, on the 20th and on the
  // last.
  for (Case c : {Case{90, 19, 0, false}, {90, 20, 1, false}, {90, 80, 3, false}, {90, 89, 4, false},
                 {90, 90, 5, true}, {85, 85, 5, true},  // two stars on the 85th
                 {30, 30, 2, true}}) {
    ProgramStart();
    Log::Clear();
    OpenSoap(c.anchors);
    Foam(0, c.anchors);
    // The hand-over from sponge to hose takes a couple of frames, so rinsing waits for it.
    Engine::RunFrames(2);
    Rinse(0, c.rinsed);
    std::string what = std::to_string(c.rinsed) + " of " + std::to_string(c.anchors);
    EXPECT_EQ(rinse->count_no, c.rinsed) << what;
    EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), c.stars) << what;
    EXPECT_EQ(StarsShown(gp->BarOf(wash::Tool::WaterHose)), c.stars) << what;
    // Finishing the rinse logs "30" once whatever the number of anchors, so the line serves as the
    // sign that it is done.
    EXPECT_EQ(Log::Count("30"), c.done ? 1 : 0) << what;
    if (c.rinsed == 80) {
      EXPECT_TRUE(gp->ButtonNext->activeSelf()) << "the third star offers the next button";
    }
  }
}

// Five stars per tool whatever the order: the mud hosed off first, then the foam rinsed.
TEST_F(SoapTest, HoseStaysAtFiveWhenTheRinseFollowsTheMud) {
  OpenSoap(90);
  // Fills the hose's bar before any rinsing. The full rinse further down would earn five more, and
  // these must neither raise the hose above five nor spill over to another tool, which the total
  // of 10 confirms.
  for (int i = 0; i < 5; ++i) gp->AddStarDirt();
  ASSERT_EQ(gp->StarsOf(wash::Tool::WaterHose), 5);
  gp->Bubbles();
  Foam(0, 90);
  Engine::RunFrames(2);
  Rinse(0, 90);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 5);
  EXPECT_EQ(StarsShown(gp->BarOf(wash::Tool::WaterHose)), 5);
  EXPECT_EQ(gp->StarsOf(wash::Tool::Sponge), 5);
  int total = 0;
  for (const wash::ToolInfo& t : wash::Tools()) {
    EXPECT_LE(gp->StarsOf(t.tool), wash::kMaxStars) << t.name;
    total += gp->StarsOf(t.tool);
  }
  EXPECT_EQ(total, 10) << "the hose and the sponge, five each";
}

TEST_F(SoapTest, RinseDoneOffersThePlansNextTool) {
  struct Case {
    int plan, nextTool;
    Ref<GameObject> Gameplay::*guide;
  };
  // The guide is a pointer to a Gameplay field, so one loop can check a different object for each
  // plan: plan 0 leads to tool 5 and shows wheelDist_remover, plan 1 to tool 8 and wex_tool, plan
  // 2 to tool 10 and pomp_tool.
  for (Case c : {Case{0, 5, &Gameplay::wheelDist_remover}, {1, 8, &Gameplay::wex_tool}, {2, 10, &Gameplay::pomp_tool}}) {
    ProgramStart();
    // Set before the scene opens and after ProgramStart, so the plan is in place when the tools
    // start.
    MoveVehicle::ref_val = c.plan;
    OpenSoap(25);
    Foam(0, 25);
    Engine::RunFrames(2);
    Rinse(0, 25);
    EXPECT_EQ(gp->nextTool, c.nextTool) << c.plan;
    EXPECT_TRUE((gp->*c.guide)->activeSelf()) << c.plan;
    EXPECT_EQ(hose->spalch->transform()->localPosition(), (Vec3{1000, 1000, 101}));
    EXPECT_FALSE(gp->Nozal->activeSelf());
    Engine::RunFrames(1);
    EXPECT_FALSE(hose->InUse()) << "the hose is put away";
    for (auto& b : Holder()->children()) EXPECT_FALSE(b->GetComponent<Image>()->enabled());
  }
}

// The sponge and the rinse go on the visit's list as every other tool does, and each is one
// finished task: with the first tools of the visit done, the fuel pump's cheer can follow.
TEST_F(SoapTest, FoamAndRinseCountAsFinishedTools) {
  OpenSoap(90);
  Foam(0, 90);
  Engine::RunFrames(2);
  Rinse(0, 90);
  EXPECT_TRUE(wash::Listed(gp->AllCompletedToolActions, wash::Tool::Sponge));
  EXPECT_TRUE(wash::Listed(gp->AllCompletedToolActions, wash::Tool::WaterHose));
  // Ninety contacts each way still make just two finished tasks, one for the foam and one for the
  // rinse.
  EXPECT_EQ(Gameplay::TaskCompelteCount, 2);
  gp->RemovedToolsList = "01,02,04,";
  EXPECT_TRUE(gp->TestFirstActions());
}

TEST_F(SoapTest, SprayOnBarePaintUsesNoBubblesUp) {
  OpenSoap(90);
  Rinse(0, 30);  // nothing foamed yet: the bubbles do not show
  EXPECT_EQ(rinse->count_no, 0);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 0);
  // Foaming all 90 after that spray shows that the 30 sprayed anchors kept their colliders. Had
  // they been used up, 60 at most could be foamed and the rinse would fall short of five stars.
  Foam(0, 90);
  Engine::RunFrames(2);
  Rinse(0, 90);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 5);
}

TEST_F(SoapTest, SprayingPopsBubblesWhereTheWaterHits) {
  OpenSoap(90);
  Foam(0, 90);
  Engine::RunFrames(2);
  Vec3 target = Holder()->GetChild(10)->transform()->position();
  // Goes through the real spray and its contacts, unlike Rinse. The spot that the hose tests is
  // laid over bubble 10 first, and then the nozzle is pressed where it ended up, which is not
  // where the bubble is.
  AimSplashAt(target);
  Down(nozzle->transform()->position());
  Engine::RunFrames(3);
  Up(nozzle->transform()->position());
  Engine::RunFrames(1);
  EXPECT_GT(rinse->count_no, 0);
  EXPECT_FALSE(Holder()->GetChild(10)->GetComponent<Image>()->enabled());
}

TEST_F(SoapTest, VehicleWithoutBubblesNeverCrashesTheSponge) {
  // -1 leaves the holder out and 0 gives an empty one. In the empty case the count equals the
  // number of anchors from the start, 0 of 0, and that must not pass for finished.
  for (int bubbles : {-1, 0}) {
    ProgramStart();
    Options o;
    o.bubbles = bubbles;
    o.dirt = false;
    // Calls Open and not OpenSoap, which would lift the sponge off the vehicle; here it has to be
    // dragged across it.
    Open(o);
    gp->Bubbles();
    Engine::RunFrames(1);
    Down(sponge->transform()->position());
    for (int i = 0; i < 30; ++i) {
      // Thirty steps of 0.3 take the pointer from x = -4 to 4.7.
      Move({-4.0f + i * 0.3f, -2, 0});
      Engine::RunFrames(1);
    }
    Up({0, 0, 0});
    Engine::RunFrames(2);
    EXPECT_EQ(gp->StarsOf(wash::Tool::Sponge), 0);
    EXPECT_TRUE(sponge->activeSelf()) << "nothing to foam, nothing completes";
  }
}

TEST_F(SoapTest, SpongeFollowsTiltsAndStaysOnTheVehicle) {
  // With no anchors the foam can't be finished, so the sponge isn't taken away in the middle of
  // the drag.
  OpenSoap(0);
  Sponge* s = sponge->GetComponent<Sponge>();
  Vec3 grab = sponge->transform()->position();
  Down(grab);
  Engine::RunFrames(1);
  ASSERT_TRUE(s->drag().held);
  EXPECT_TRUE(s->anim->GetBool("clean"));
  struct Case {
    Vec3 to;
    Vec3 expect;
  };
  for (Case c : {Case{{3, 1, 0}, {3, 1, 0}}, Case{{-12, 5, 0}, {-12, 4, 0}}, Case{{2, -5, 0}, {2, -4, 0}}}) {
    Move(grab + c.to);
    Engine::RunFrames(1);
    Vec3 p = sponge->transform()->position() - grab;
    Vec3 want = c.expect;
    // The limits hold for the world position, not for the distance dragged. The expected offset is
    // therefore the clamped position less the starting point.
    want.y = std::clamp(grab.y + c.expect.y, -4.0f, 4.0f) - grab.y;
    // Sideways it stops 0.6 units inside the screen's edge (the view is 9.6 units each way).
    want.x = std::clamp(grab.x + c.expect.x, -9.0f, 9.0f) - grab.x;
    EXPECT_NEAR(p.x, want.x, 1e-3) << "x stops at the screen's edge";
    EXPECT_NEAR(p.y, want.y, 1e-3);
    float y = sponge->transform()->position().y, x = sponge->transform()->position().x;
    // The tilt follows from the position: at x = -9, y = 4 it is (4 - 2) * 15 - 45 = -15 degrees.
    // Both sides are wrapped because the same angle may be read back as 345.
    EXPECT_NEAR(mathf::WrapAngle(sponge->transform()->eulerAngles().z), mathf::WrapAngle((y - 2) * 15 + x * 5), 1e-2);
  }
  // While held the sponge may go up to 4, but on release it settles at 3.2 or lower, so letting go
  // far above tests the second limit.
  Up(grab + Vec3{0, 6, 0});
  Engine::RunFrames(1);
  EXPECT_FALSE(s->drag().held);
  EXPECT_FLOAT_EQ(sponge->transform()->position().y, 3.2f) << "let go, it rests no higher than 3.2";
  EXPECT_FALSE(s->anim->GetBool("clean"));
}

TEST(DragTest, FollowsThePointerAndGoesHomeOnRelease) {
  scenekit::MainCamera();
  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetPosition({1, 1, 0});
  coin->AddComponent<CircleCollider2D>()->radius = 0.5f;
  auto* d = coin->AddComponent<Drag>();
  std::vector<std::string> calls;
  d->ActionDownEvent = [&] { calls.push_back("down"); };
  d->ActionMoveEvent = [&] { calls.push_back("move"); };
  d->ActionUpEvent = [&] { calls.push_back("up"); };
  Engine::RunFrames(1);
  auto px = [](Vec3 w) { return Camera::main()->WorldToScreenPoint(w).xy(); };
  // The press lands 0.2 to the right of the coin's centre, inside its radius of 0.5. Moving to x =
  // 4.2 must then put the centre at 4; a coin that jumped to the pointer would end at 4.2.
  Input::FeedPointerDown(px({1.2f, 1, 0}));
  Engine::RunFrames(1);
  Input::FeedPointerMove(px({4.2f, -1, 0}));
  Engine::RunFrames(1);
  EXPECT_NEAR(coin->transform()->position().x, 4, 1e-3) << "held where it was grabbed";
  EXPECT_NEAR(coin->transform()->position().y, -1, 1e-3);
  Input::FeedPointerUp(px({4.2f, -1, 0}));
  Engine::RunFrames(1);
  EXPECT_EQ(coin->transform()->position(), (Vec3{1, 1, 0}));
  // The number of move calls is left open, since a drag may report more than one; what counts is
  // that "down" comes first and "up" last.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "down");
  EXPECT_EQ(calls.back(), "up");
}

}  // namespace
}  // namespace hosetest
