// The hose: its chain, the nozzle's speed limits, the water sheet and the dirt test.
#include <cmath>

#include "HoseFixture.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformFakes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/wash/tools/LimitRotation.h"
#include "game/wash/tools/SegmentDistanceScale.h"

namespace hosetest {
namespace {

// Only direct children of the root are looked at. A segment without a hinge, or one for which
// HingeEnds returns false, is passed over, so 0 can mean either closed links or nothing measured.
float WorstHingeGap(GameObject* root) {
  float worst = 0;
  for (auto& c : root->children()) {
    // With a start position of 0, rfind can match only at the very beginning of the name, which
    // makes this a prefix test. "EndSegment" contains "Seg" but does not pass it.
    if (c->name.rfind("Seg", 0) != 0) continue;
    auto* h = c->GetComponent<HingeJoint2D>();
    Vec2 a, b;
    if (h && HingeEnds(*h, a, b)) worst = std::max(worst, Vec2::Distance(a, b));
  }
  return worst;
}

TEST_F(HoseTest, ChainIsClonedFromTheStartSegmentWithItsMasses) {
  Open();
  struct Row {
    int seg;
    float mass;
  };
  // Heavy at the tap, 10 further on; the last ones keep the 10 they were cloned with.
  for (Row r : {Row{4, 50}, {5, 37.5f}, {6, 25}, {7, 12.5f}, {8, 10}, {26, 10}, {27, 10}, {33, 10}}) {
    ASSERT_NE(Seg(r.seg), nullptr) << "Seg" << r.seg;
    EXPECT_FLOAT_EQ(Seg(r.seg)->GetComponent<Rigidbody2D>()->mass(), r.mass) << "Seg" << r.seg;
  }
  // The chain ends at 33, so 4 to 33 are thirty links. The loops in these tests use the same two
  // numbers and have to change along with the length.
  EXPECT_EQ(Seg(34), nullptr);
  EXPECT_FLOAT_EQ(Seg(3)->GetComponent<Rigidbody2D>()->mass(), 10000);

  // Each hinge and rope ties a segment to the one before it; the nozzle end to the last.
  for (int i = 4; i <= 33; ++i) {
    Rigidbody2D* before = Seg(i - 1)->GetComponent<Rigidbody2D>();
    EXPECT_EQ(Seg(i)->GetComponent<HingeJoint2D>()->connectedBody(), before) << i;
    EXPECT_TRUE(Seg(i)->GetComponent<DistanceJoint2D>()->enabled()) << i;
    EXPECT_EQ(Seg(i)->GetComponent<DistanceJoint2D>()->connectedBody(), before) << i;
    // The rotation limit stays on for segments 3, 4 and 5 only, next to the tap; everything
    // further on may bend freely.
    EXPECT_EQ(Seg(i)->GetComponent<LimitRotation>()->enabled(), i <= 5) << i;
    EXPECT_TRUE(Seg(i)->GetComponent<SegmentDistanceScale>()->enabled()) << i;
  }
  EXPECT_TRUE(Seg(3)->GetComponent<LimitRotation>()->enabled());
  EXPECT_FALSE(Seg(3)->GetComponent<SegmentDistanceScale>()->enabled());
  EXPECT_EQ(nozzle->FindChild("EndSegment")->GetComponent<HingeJoint2D>()->connectedBody(),
            Seg(33)->GetComponent<Rigidbody2D>());

  // Put away at start: every hose picture hidden, and the controller sees it as not in use.
  EXPECT_FALSE(hose->spritesCompressor.empty());
  for (auto& r : hose->spritesCompressor) EXPECT_FALSE(r->enabled());
  EXPECT_FALSE(hose->InUse());
}

TEST_F(HoseTest, HoseHangsTogetherAndFollowsAFastDrag) {
  Open();
  hose->Activate();
  Engine::Advance(3);
  EXPECT_LT(WorstHingeGap(hoseRoot), 0.05f) << "the chain has settled with its links together";
  // It sags between the tap and the nozzle.
  float lowest = 10;
  for (int i = 4; i <= 33; ++i) lowest = std::min(lowest, Seg(i)->transform()->position().y);
  // Half a unit below the lower of the two ends, so a chain pulled straight between them fails.
  EXPECT_LT(lowest, std::min(Seg(3)->transform()->position().y, nozzle->transform()->position().y) - 0.5f);

  // Sweep the nozzle back and forth over the vehicle as fast as it goes.
  Vec3 start = nozzle->transform()->position();
  Down(start);
  float worst = 0;
  // The target changes side every 30 frames and height every 60: frames 0 to 29 aim at (-5, -1),
  // 30 to 59 at (5, -1), 60 to 89 at (-5, 2). The gap is taken after each frame, so a link that
  // opens briefly and closes again still counts.
  for (int i = 0; i < 180; ++i) {
    Move({i / 30 % 2 ? 5.0f : -5.0f, i / 60 % 2 ? 2.0f : -1.0f, 0});
    Engine::RunFrames(1);
    worst = std::max(worst, WorstHingeGap(hoseRoot));
  }
  Up({0, 0, 0});
  Engine::Advance(2);
  EXPECT_LT(worst, 0.35f) << "a fast drag may stretch the hose a little, never tear it";
  // After two seconds at rest the limit is tighter than the 0.35 allowed during the sweep: the
  // stretch has to go away again.
  EXPECT_LT(WorstHingeGap(hoseRoot), 0.1f);
  Vec2 a, b;
  ASSERT_TRUE(HingeEnds(*nozzle->FindChild("EndSegment")->GetComponent<HingeJoint2D>(), a, b));
  EXPECT_LT(Vec2::Distance(a, b), 0.1f) << "the hose stays on the nozzle";
}

TEST_F(HoseTest, NozzleSpeedIsLimited) {
  Open();
  hose->Activate();
  // Each row puts the destination some way to the right and bounds the path covered in one second.
  // With 30 units to go the nozzle must cover about 9. With 5 to go it must nearly arrive but not
  // overshoot, and with 0.12 to go it must not move at all.
  struct Case {
    const char* what;
    float distance;  // to the destination, straight to the right
    float minMoved, maxMoved;  // after one second
  };
  for (Case c : {Case{"a jump moves at most 9 units per second", 30, 8.9f, 9.01f},
                 Case{"a short way goes at least 5 units per second", 5, 4.8f, 5.0f},
                 Case{"a crawl below 0.1 units per second does not move", 0.12f, 0, 0}}) {
    Vec3 from{-6, 0, 0};
    nozzle->transform()->SetPosition(from);
    // Drag state and destination are written directly, without pointer events, so that the
    // distance is exactly the one in the row. The position is reset for each row, while held stays
    // true from the first one on.
    hose->drag().held = true;
    hose->destinationPos = from + Vec3{c.distance, 0, 0};
    Engine::Advance(1);
    float moved = nozzle->transform()->position().x - from.x;
    EXPECT_GE(moved, c.minMoved) << c.what;
    EXPECT_LE(moved, c.maxMoved) << c.what;
  }
}

TEST_F(HoseTest, PressDragAndReleaseAimTheNozzleWithinBounds) {
  Open();
  hose->Activate();
  Vec3 at = nozzle->transform()->position();
  Down(at);
  // Every pointer event here is followed by at least one frame before its effect on the hose is
  // checked.
  Engine::RunFrames(1);
  ASSERT_TRUE(hose->drag().held);
  EXPECT_TRUE(hose->spalch->GetComponent<CircleCollider2D>()->enabled()) << "the splash wets only while pressed";
  EXPECT_TRUE(Tutorial::bPause);

  Move({9.5f, 5.0f, 0});
  Engine::RunFrames(1);
  EXPECT_FLOAT_EQ(hose->destinationPos.x, 8) << "dragging stops at the screen's edge";
  // The release point sets a new destination of its own: x goes from the 8 of the drag to 6, which
  // is within bounds and kept, while y is cut from 4 to 2.
  Up({6.0f, 4.0f, 0});
  Engine::RunFrames(1);
  EXPECT_FALSE(hose->drag().held);
  EXPECT_FLOAT_EQ(hose->destinationPos.y, 2) << "let go high, it rests no higher than 2";
  EXPECT_FLOAT_EQ(hose->destinationPos.x, 6);
  EXPECT_FALSE(hose->spalch->GetComponent<CircleCollider2D>()->enabled());
  EXPECT_FALSE(Tutorial::bPause);

  // Put away, it ignores presses until activated again.
  hose->Deactivate();
  Engine::RunFrames(1);
  Down(nozzle->transform()->position());
  Engine::RunFrames(2);
  EXPECT_FALSE(hose->drag().held);
  EXPECT_FALSE(hose->InUse());
  // Ends the press that was ignored, so that the hose is activated again with no pointer still
  // down.
  Up(nozzle->transform()->position());
  Engine::RunFrames(1);
  hose->Activate();
  EXPECT_TRUE(hose->InUse());
}

TEST_F(HoseTest, WaterSheetRisesInFiftyOneStepsThenOnlyFades) {
  Open();
  hose->Activate();
  Image* sheet = hose->Water.get();
  ASSERT_NE(sheet, nullptr);
  // Called by hand rather than through a press, so the number of steps is exact and no clock is
  // involved.
  hose->WashWithWater();
  EXPECT_FLOAT_EQ(sheet->color.a, 1);
  EXPECT_EQ(sheet->transform()->anchoredPosition(), (Vec2{0, 350 - 1.6f}));
  // Together with the call above this makes 51 steps of 2, which end on 102 and not on 100. The
  // height follows that figure: 180 + 3.2 * 102 = 506.4.
  for (int i = 2; i <= 51; ++i) hose->WashWithWater();
  EXPECT_FLOAT_EQ(hose->washedPercent, 102);
  EXPECT_EQ(sheet->transform()->sizeDelta(), (Vec2{1200, 180 + 3.2f * 102}));

  // A real press now only runs the fade: the sheet is never raised again.
  Down(nozzle->transform()->position());
  // 21 fade steps of 0.05 s take 1.05 s, so 1.2 s leaves a little room.
  Engine::Advance(1.2f);
  EXPECT_FLOAT_EQ(hose->washedPercent, 102);
  EXPECT_FALSE(hose->IsInvoking("WashWithWater"));
  EXPECT_FLOAT_EQ(sheet->color.a, 0) << "21 fade steps of 0.05 s end fully clear";
  Up(nozzle->transform()->position());
  Engine::RunFrames(1);
}

TEST_F(HoseTest, ReleaseFadesAHalfRisenSheet) {
  Open();
  hose->Activate();
  Down(nozzle->transform()->position());
  Engine::Advance(0.3f);
  Up(nozzle->transform()->position());
  Engine::RunFrames(1);
  // Kept so that the last check can show that the fade changes only the alpha and leaves the
  // progress alone. The bounds are wide because the exact number of steps in 0.3 s is not the
  // point here.
  float risen = hose->washedPercent;
  EXPECT_GT(risen, 20);
  EXPECT_LT(risen, 40);
  Engine::Advance(1.2f);
  EXPECT_FLOAT_EQ(hose->Water->color.a, 0);
  EXPECT_FLOAT_EQ(hose->washedPercent, risen) << "the next press goes on rising from there";
}

// The checks fall 0.4, 1.0 and 1.3 s after the press and expect 1, 3 and 4 hits, which fits one
// hit about every 0.3 s. A different hit rate means new waiting times here.
TEST_F(HoseTest, PatchNeedsFourHitsAndEarnsOneStar) {
  Open();
  hose->Activate();
  AimSplashAt(At("CAR/Mask/Dirt/Dirt2"));
  GameObject* patch = GameObject::Find("CAR/Mask/Dirt/Dirt2");
  Down(nozzle->transform()->position());
  Engine::Advance(0.4f);
  EXPECT_EQ(hose->dirt2Status, 1);
  EXPECT_FLOAT_EQ(patch->GetComponent<Image>()->color.a, 0) << "the first hit already clears the picture";
  Engine::Advance(0.6f);
  EXPECT_EQ(hose->dirt2Status, 3);
  EXPECT_NE(GameObject::Find("CAR/Mask/Dirt/Dirt2"), nullptr) << "still there until the fourth hit";
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 0);

  Engine::Advance(0.3f);
  EXPECT_EQ(hose->dirt2Status, 4);
  EXPECT_EQ(GameObject::Find("CAR/Mask/Dirt/Dirt2"), nullptr);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 1);
  // Every remaining name is followed by a comma, the last one included, and the cleaned patch is
  // simply left out.
  EXPECT_EQ(hose->LeftToBeCleaned, "Dirt1,Dirt3,Dirt4,Dirt5,");

  Engine::Advance(1.5f);  // keep spraying the clean spot
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 1) << "one star per patch, never again";
  EXPECT_EQ(hose->dirt1Status + hose->dirt3Status, 0) << "neighbours are not touched";
  Up(nozzle->transform()->position());
  Engine::RunFrames(1);
}

// The added object has a name that starts with "Dirt" and sits beside the patches, but it is not
// one of Dirt1 to Dirt5. Its picture may be cleared, yet it must not be removed, earn a star or
// change the list of what is left.
TEST_F(HoseTest, DirtNamedPictureThatIsNoPatchOnlyFades) {
  Open();
  hose->Activate();
  GameObject* spot = GameObject::Create("DirtSpot", GameObject::Find("CAR/Mask/Dirt"));
  spot->transform()->SetLocalPosition({0, 520, 0});
  spot->transform()->SetSizeDelta({140, 60});
  spot->AddComponent<Image>();
  AimSplashAt(At("CAR/Mask/Dirt/DirtSpot"));
  Down(nozzle->transform()->position());
  // Nearly twice the 1.3 s after which a real patch is gone, so a removal would have happened by
  // now.
  Engine::Advance(2.5f);
  Up(nozzle->transform()->position());
  Engine::RunFrames(1);
  EXPECT_NE(GameObject::Find("CAR/Mask/Dirt/DirtSpot"), nullptr);
  EXPECT_FLOAT_EQ(spot->GetComponent<Image>()->color.a, 0);
  EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 0);
  EXPECT_EQ(hose->LeftToBeCleaned, "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,");
}

TEST_F(HoseTest, VibratesWhileSprayingOnlyWhenSwitchedOn) {
  for (int setting : {1, 0}) {
    // Each pass starts the program afresh, then installs the recorder and stores the setting, all
    // before the scene opens. The calls counted below therefore belong to this pass alone.
    ProgramStart();
    auto& vib = Platform::Use<RecordingVibration>();
    PlayerPrefs::SetInt("vibrationN", setting);
    Open();
    hose->Activate();
    Down(nozzle->transform()->position());
    Engine::RunFrames(10);
    Up(nozzle->transform()->position());
    Engine::RunFrames(1);
    // Taken after the frame that handles the release; the ten frames that follow must add nothing
    // to it.
    size_t held = vib.calls.size();
    Engine::RunFrames(10);
    if (setting == 1) {
      // Ten frames pass under the press, so this asks for roughly one pulse per frame with a
      // little slack at either end.
      EXPECT_GE(held, 8u);
      for (long ms : vib.calls) EXPECT_EQ(ms, 10);
    } else {
      EXPECT_EQ(held, 0u);
    }
    EXPECT_EQ(vib.calls.size(), held) << "the buzz ends with the release";
  }
}

// One pass has a vehicle without dirt, the other no vehicle at all. The pointer sweeps from x = -3
// to 2.9 while pressed, and the release gets time to run its fade, so the spraying code meets the
// absent objects in each phase.
TEST_F(HoseTest, VehicleWithoutPatchesSheetOrBubblesIsSprayedSafely) {
  for (bool carAtAll : {true, false}) {
    ProgramStart();
    Options o;
    o.car = carAtAll;
    o.dirt = o.water = false;
    o.bubbles = -1;
    Open(o);
    hose->Activate();
    Down(nozzle->transform()->position());
    for (int i = 0; i < 60; ++i) {
      Move({-3.0f + i * 0.1f, 0, 0});
      Engine::RunFrames(1);
    }
    Up({0, 0, 0});
    Engine::Advance(1.5f);
    EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 0);
    EXPECT_GT(hose->washedPercent, 0) << "the sheet's progress still counts";
  }
}

}  // namespace
}  // namespace hosetest
