/*
 * Drives the wash controller by calling its methods directly, then reads back what changed: star
 * counts, bars, guides, button states and the tool objects. The fixture opens a scene before a
 * test starts, and several tests call ProgramStart and Open again so that a case begins from zero
 * stars. Table rows take the controller as a parameter, because a reopened scene has a new one.
 * Timed effects are checked by advancing the engine clock to just before and just after the moment
 * they are due.
 */
#include <functional>

#include "WashFixture.h"
#include "engine/prefs/PlayerPrefs.h"

namespace washtest {
namespace {

// Pairs a short name with a probe that is asked again at each check, so one list can follow the
// tools through many selections.
struct ToolState {
  const char* name;
  std::function<bool()> inUse;
};

// The hose and the gun answer through InUse(), the other tools by whether their object is switched
// on. The two pointers are captured, so a list built before a reopen must not be used after it.
std::vector<ToolState> Tools(WaterHose* hose, WaterGun* gun) {
  // The path is looked up when the probe runs, not when the list is built. The true argument lets
  // Find return switched-off objects too; a tool that is put away would otherwise give null here.
  // Keeping the bare pointer is fine because the paths are string literals.
  auto active = [](const char* p) { return [p] { return GameObject::Find(p, true)->activeSelf(); }; };
  return {{"leaf", active("Tools/LeafBlower")},
          {"shears", active("Tools/Shears")},
          {"hose", [hose] { return hose->InUse(); }},
          {"gun", [gun] { return gun->InUse(); }},
          {"wheel", active("Tools/WheelBrush")},
          {"sponge", active("Tools/Sponge")},
          {"cloth", active("Tools/CleaningCloth")},
          {"polisher", active("Tools/Polisher")},
          {"tyre", active("Tools/TirePump")},
          {"fuel", active("GasPump")}};
}

TEST_F(WashTest, StartPutsEveryToolAway) {
  for (auto& t : Tools(hose, gun)) EXPECT_FALSE(t.inUse()) << t.name;
  // A negative x scale means the shears are mirrored.
  EXPECT_EQ(GameObject::Find("Tools/Shears", true)->transform()->localScale().x, -1);
  EXPECT_TRUE(Tutorial::bPause);
}

TEST_F(WashTest, EachSelectLeavesOnlyItsToolInUse) {
  struct Case {
    // Holds a lambda rather than a member pointer so that the rows read alike and take whichever
    // controller is passed in.
    std::function<void(Gameplay&)> select;
    const char* tool;
    const char* state;
  };
  const Case cases[] = {
      {[](Gameplay& g) { g.CleanLeaves(); }, "leaf", "clean_leaves"},   {[](Gameplay& g) { g.CutBranches(); }, "shears", "cut_branches"},
      {[](Gameplay& g) { g.CleanDirt(); }, "hose", "clean_dirt"},       {[](Gameplay& g) { g.CleanStains(); }, "gun", "clean_stains"},
      {[](Gameplay& g) { g.WheelBrush(); }, "wheel", "wheel_brush"},    {[](Gameplay& g) { g.Bubbles(); }, "sponge", "bubbles"},
      {[](Gameplay& g) { g.WaxCar(); }, "cloth", "wax_car"},            {[](Gameplay& g) { g.PolishCar(); }, "polisher", "polisher"},
      {[](Gameplay& g) { g.InflateTyres(); }, "tyre", "inflate_tires"}, {[](Gameplay& g) { g.Fuel(); }, "fuel", "fuel"},
  };
  // Built once for both rounds: this test never reopens the scene, so the captured hose and gun
  // stay valid.
  auto tools = Tools(hose, gun);
  // Go round twice so every tool is also put away by a later choice.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      c.select(*gp);
      Engine::RunFrames(1);
      // Two-way check: in use must equal "is the row's tool". In the "hose" row the hose has to be
      // out and the other tools away. The std::string is needed because comparing two char
      // pointers would compare addresses.
      for (auto& t : tools) EXPECT_EQ(t.inUse(), std::string(t.name) == c.tool) << c.tool << " vs " << t.name;
      EXPECT_EQ(Tutorial::tutorialState, c.state);
      EXPECT_FALSE(Tutorial::bPause);
    }
  // The last row of the last round was Fuel(), which also brings the tank out.
  EXPECT_TRUE(GameObject::Find("FuelTank", true)->activeSelf());
}

// The marker 42 differs from the help periods of 2.5 and 10, so a restarted wait would show. No
// frame runs in between, so the countdown cannot touch it either.
TEST_F(WashTest, SelectingTheToolInHandChangesNothing) {
  gp->CleanDirt();
  // Putting the tools away would restart the helping hand's wait.
  Tutorial::timeWaitToShowHelp = 42;
  gp->CleanDirt();
  gp->CleanDirt();
  EXPECT_EQ(Tutorial::timeWaitToShowHelp, 42);
  EXPECT_EQ(Tutorial::tutorialState, "clean_dirt");
  EXPECT_TRUE(hose->InUse());
}

TEST_F(WashTest, SpongePreparesTheBubbles) {
  gp->Bubbles();
  for (auto& b : Obj("CAR/Bubbles")->children())
    EXPECT_EQ(b->GetComponent<CircleCollider2D>()->radius, 25);
}

// The sponge reports its foam count as it goes and, at the last bubble, the whole vehicle
// covered (as SopeControler does); the stars come at the counts of the tool table.
void FoamOneStar(Gameplay& g) {
  // The current count doubles as the index of the next threshold. With two stars s is 2, and
  // reporting starAt[2] earns the third; with four, s is 4 and covering the vehicle earns the
  // fifth.
  const wash::Tool t = wash::Tool::Sponge;
  const int s = g.StarsOf(t);
  if (s < 4) g.CountReached(t, wash::Info(t).starAt[s]);
  else g.Covered(t);
}

// Plays each tool from zero to five stars in its own fresh scene. Stars one to four must light the
// bar and the button and leave the tool in hand alone; the fifth fills the bar, locks the button
// and, where putsAway says so, clears the hand.
TEST_F(WashTest, StarsFillBarButtonAndTheFifthPutsToolsAway) {
  struct Row {
    std::function<void(Gameplay&)> add;
    wash::Tool counter;
    const char* button;
    // The id with its comma, exactly as it is appended to AllCompletedToolActions.
    const char* id;
    bool putsAway = true;  // the sponge puts itself away; mud alone does not finish the hose
  };
  const Row rows[] = {
      {[](Gameplay& g) { g.AddStarLeaves(); }, wash::Tool::LeafBlower, "btnCleanLeaves", "01,"},
      {[](Gameplay& g) { g.AddStarBranch(); }, wash::Tool::Shears, "btnCutBranches", "02,"},
      {[](Gameplay& g) { g.AddStarDirt(); }, wash::Tool::WaterHose, "btnCleanDirt", "03,", false},
      {[](Gameplay& g) { g.AddStarStains(); }, wash::Tool::WaterGun, "btnCleanStains", "04,"},
      {[](Gameplay& g) { g.AddStarWheelBrush(1, 4); }, wash::Tool::WheelBrush, "btnWheelBrush", "05,"},
      {FoamOneStar, wash::Tool::Sponge, "btnBubbles", "06,", false},
      {[](Gameplay& g) { g.AddStarWaxCar(); }, wash::Tool::WaxCloth, "btnWaxCar", "08,"},
      {[](Gameplay& g) { g.AddStarPolishCar(); }, wash::Tool::Polisher, "btnPolishCar", "09,"},
      {[](Gameplay& g) { g.AddStarInflateTires(2, 8); }, wash::Tool::TyrePump, "btnInflateTires", "10,"},
      {[](Gameplay& g) { g.AddStarFuel(); }, wash::Tool::FuelPump, "btnFuel", "11,"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    ProgramStart();
    Open();
    Log::Clear();
    // Fetched after Open, since the bar belongs to the scene just built.
    GameObject* bar = gp->BarOf(r.counter);
    for (int s = 1; s <= 4; ++s) {
      gp->CleanLeaves();  // something in hand, to see the fifth star put it away
      r.add(*gp);
      EXPECT_EQ(gp->StarsOf(r.counter), s);
      EXPECT_TRUE(StarShown(bar, s));
      EXPECT_TRUE(ButtonStar(r.button, s));
      EXPECT_TRUE(GameObject::Find("Tools/LeafBlower", true)->activeSelf());
    }
    EXPECT_FALSE(StarShown(bar, 5));
    r.add(*gp);
    // Two bools that must differ: with putsAway true the leaf blower has to be off, with false it
    // has to be on still.
    EXPECT_NE(GameObject::Find("Tools/LeafBlower", true)->activeSelf(), r.putsAway);
    EXPECT_TRUE(StarShown(bar, 5));
    EXPECT_FALSE(Btn(r.button)->btn->interactable);  // locked at five
    EXPECT_NE(gp->AllCompletedToolActions.find(r.id), std::string::npos);
    Engine::RunFrames(1);
    // The fill is read after a frame has run; five of five stars is 1.0.
    EXPECT_FLOAT_EQ(StarBar::Of(bar)->fill->fillAmount, 1.0f);
  }
}

TEST_F(WashTest, FuelStarsShowOnBothFuelBars) {
  gp->AddStarFuel();
  EXPECT_TRUE(StarShown(gp->BarOf(wash::Tool::FuelPump), 1));
  EXPECT_TRUE(StarShown(gp->GasPumpBarHolder, 1));
}

// Unlike most rows of the star table, the fifth star here lights the bar and leaves the hand as it
// was.
TEST_F(WashTest, RotatingBrushStarsNeverPutToolsAway) {
  gp->CleanLeaves();
  for (int i = 0; i < 5; ++i) gp->AddStarRotatingBrush();
  EXPECT_TRUE(Obj("Tools/LeafBlower")->activeSelf()) << "still in hand";
  EXPECT_TRUE(StarShown(gp->BarOf(wash::Tool::RotatingBrush), 5));
}

// A reported id is listed in order of arrival, but lastCompletedToolAction steps on only when the
// id is one above it. After 03, 01 and 02 the counter stands at 2 although 03 is already listed;
// it takes a new report of 03 to reach 3.
TEST_F(WashTest, MarkingMovesOnlyAlongAnUnbrokenRun) {
  gp->AddStarDirt();  // 03 before 01 and 02
  EXPECT_EQ(gp->AllCompletedToolActions, "03,");
  EXPECT_EQ(gp->lastCompletedToolAction, 0);
  gp->AddStarLeaves();
  gp->AddStarLeaves();  // listed once
  EXPECT_EQ(gp->AllCompletedToolActions, "03,01,");
  EXPECT_EQ(gp->lastCompletedToolAction, 1);
  gp->AddStarBranch();
  EXPECT_EQ(gp->lastCompletedToolAction, 2);
  gp->AddStarDirt();  // now 03 follows on
  EXPECT_EQ(gp->lastCompletedToolAction, 3);
  // Below the run nothing is recorded any more.
  gp->lastCompletedToolAction = 7;
  gp->AddStarStains();
  EXPECT_EQ(gp->AllCompletedToolActions.find("04,"), std::string::npos);
}

TEST_F(WashTest, PerToolRowEffects) {
  // Shears at three stars aim at the stains step and offer the next button.
  for (int i = 0; i < 3; ++i) gp->AddStarBranch();
  // nextTool counts steps of the visit, which are not tool ids: the stains are step 6 while their
  // tool is listed as 04.
  EXPECT_EQ(gp->nextTool, 6);
  EXPECT_TRUE(gp->ButtonNext->activeSelf());

  // Five stars for the mud do not finish the hose while the foam is still to come off:
  // the rinse's last bubble does, and the plan's next step follows.
  struct PlanCase { int plan; int next; const char* guide; };
  for (PlanCase c : {PlanCase{0, 5, "wheelDist_remover"}, PlanCase{1, 8, "wex_tool"}, PlanCase{2, 10, "pomp_tool"}}) {
    ProgramStart();
    Open();
    // The fixture's scene has no MoveVehicle to choose a plan, so the test writes the static
    // itself.
    MoveVehicle::ref_val = c.plan;
    for (int i = 0; i < 5; ++i) gp->AddStarDirt();
    ASSERT_EQ(gp->StarsOf(wash::Tool::WaterHose), 5);
    EXPECT_FALSE(Obj(c.guide)->activeSelf()) << c.plan;
    // The hose already has five stars here, so this call must finish the step without raising the
    // count to six.
    gp->Covered(wash::Tool::WaterHose);
    EXPECT_EQ(gp->StarsOf(wash::Tool::WaterHose), 5);
    EXPECT_EQ(gp->nextTool, c.next) << c.plan;
    EXPECT_TRUE(Obj(c.guide)->activeSelf()) << c.plan;
  }

  // Waxing again after polishing clears the polish stars and the polish button.
  ProgramStart();
  Open();
  // Two polish stars are on show before the wax star arrives, so the checks below see the count,
  // the button star and the bar star all being taken back.
  gp->AddStarPolishCar();
  gp->AddStarPolishCar();
  gp->AddStarWaxCar();
  EXPECT_EQ(gp->StarsOf(wash::Tool::Polisher), 0);
  EXPECT_FALSE(ButtonStar("btnPolishCar", 1));
  EXPECT_FALSE(StarShown(gp->BarOf(wash::Tool::Polisher), 1));
  EXPECT_TRUE(Btn("btnPolishCar")->btn->interactable);

  // Last tools of a plan open the sale offer three seconds later.
  for (int i = 0; i < 5; ++i) gp->AddStarPolishCar();
  EXPECT_TRUE(gp->levelCompleteParticle->activeSelf());
  // 2.9 s and then 0.2 s more put the two checks on either side of the three-second delay. The
  // five polish stars above reach the fifth exactly because waxing had set the count back to zero.
  Engine::Advance(2.9);
  EXPECT_FALSE(gp->OfferPanleCanvce->activeSelf());
  Engine::Advance(0.2);
  EXPECT_TRUE(gp->OfferPanleCanvce->activeSelf());
}

// A tool counts as dealt with when it is in either list. On the first star 01 and 03 are in
// neither, so nothing happens; on the second the two lists together name 01 to 04.
TEST_F(WashTest, FuelCelebratesOnceWhenTheFirstToolsAreDone) {
  gp->RemovedToolsList = "02,04,";
  gp->AddStarFuel();
  EXPECT_FALSE(gp->levelCompeted_particle->activeSelf());
  gp->AllCompletedToolActions = "01,03,";
  gp->AddStarFuel();
  EXPECT_TRUE(gp->levelCompeted_particle->activeSelf());
  EXPECT_TRUE(gp->ButtonNext->activeSelf());
  EXPECT_FALSE(gp->fule_sound);
  // No tool reported 03 in this test: the celebration itself brings the counter from 0 to 3.
  EXPECT_EQ(gp->lastCompletedToolAction, 3);
}

// A star depends on wheel number, status, the vehicle's wheel count and what was reported before.
// Status 7 on wheel 2 counts for a two-wheeled vehicle but not in the four-wheel case, where a
// repeated report of wheel 1 is ignored as well.
TEST_F(WashTest, WheelAndTyreReportFilters) {
  struct Report { int wheelNo, status; bool counts; };
  struct Case {
    const char* name;
    std::function<void(Gameplay&, int, int)> add;
    wash::Tool counter;
    int wheels;
    std::vector<Report> reports;
  };
  const Case cases[] = {
      {"brush", [](Gameplay& g, int w, int st) { g.AddStarWheelBrush(w, st); }, wash::Tool::WheelBrush, 2,
       {{3, 0, true}, {1, 4, true}, {2, 7, true}, {1, 8, false}, {3, 4, false}, {2, 5, false}}},
      {"tyre", [](Gameplay& g, int w, int st) { g.AddStarInflateTires(w, st); }, wash::Tool::TyrePump, 2,
       {{0, 0, true}, {1, 4, true}, {2, 8, true}, {1, 7, false}, {0, 4, false}}},
      {"brush, four wheels", [](Gameplay& g, int w, int st) { g.AddStarWheelBrush(w, st); }, wash::Tool::WheelBrush, 4,
       {{1, 4, true}, {1, 4, false}, {2, 7, false}}},
  };
  for (const Case& c : cases) {
    ProgramStart();
    Open();
    MoveVehicle::wheelsCount = c.wheels;
    int expected = 0;
    for (const Report& r : c.reports) {
      c.add(*gp, r.wheelNo, r.status);
      // The expectation accumulates within a case: the first brush case runs 1, 2, 3 and then
      // stays at 3 for the refused reports.
      expected += r.counts ? 1 : 0;
      EXPECT_EQ(gp->StarsOf(c.counter), expected) << c.name << " wheel " << r.wheelNo << " status " << r.status;
    }
  }
}

// Each row sets the two lists and the counter, then asks for the next step. With 01 and 02 removed
// and 03 done, the soap step is passed over and step 4, the hose, is next.
TEST_F(WashTest, HighlightFindsTheFirstToolLeft) {
  struct Case {
    const char* removed;
    const char* completed;
    int last;
    int next;
    // Null means that no guide is expected and the helping hand must be paused.
    const char* guide;
  };
  const Case cases[] = {
      {"", "", 0, 1, "leves_tool"},
      {"01,02,", "", 0, 3, "sope"},           // step 3 is the soap
      {"01,02,", "06,", 0, 3, "sope"},        // sponge done, hose not: soap again
      {"01,02,", "03,", 0, 4, "dirt_tool"},
      {"01,02,03,04,", "", 0, 5, "wheelDist_remover"},
      {"01,02,03,04,05,", "", 0, 6, "starins_tool"},
      {"", "01,02,03,04,05,06,07,08,09,10,11,", 11, 12, nullptr},
      {"", "01,02,03,04,05,06,07,", 7, 8, nullptr},
  };
  for (const Case& c : cases) {
    ProgramStart();
    Open();
    gp->RemovedToolsList = c.removed;
    gp->AllCompletedToolActions = c.completed;
    gp->lastCompletedToolAction = c.last;
    // Cleared first, so that a true value below can only come from the call under test.
    Tutorial::bPause = false;
    gp->HighlightNextToolButton();
    EXPECT_EQ(gp->nextTool, c.next) << c.removed << "|" << c.completed;
    if (c.guide) {
      EXPECT_TRUE(Obj(c.guide)->activeSelf()) << c.guide;
    } else {
      EXPECT_TRUE(Tutorial::bPause);
      EXPECT_EQ(Tutorial::tutorialState, "");
    }
  }
}

TEST_F(WashTest, HighlightStepFourStartsTheHoseAndClearsDirt) {
  gp->RemovedToolsList = "01,02,";
  gp->AllCompletedToolActions = "03,";
  gp->HighlightNextToolButton();
  EXPECT_TRUE(hose->InUse());
  EXPECT_TRUE(gp->splace_collider->isTrigger);
  EXPECT_FALSE(Obj("CAR/Mask/Dirt/Dirt0")->GetComponent<Image>()->enabled());
  // The last dirt picture must stay on: this step does not wipe them all.
  EXPECT_TRUE(Obj("CAR/Mask/Dirt/Dirt5")->GetComponent<Image>()->enabled());
}

TEST_F(WashTest, HighlightedButtonGlowsAfterASecond) {
  gp->HighlightNextToolButton();
  auto* anim = Obj("btnCleanLeaves")->GetComponent<Animator>();
  Engine::Advance(0.9);
  EXPECT_NE(anim->GetCurrentAnimatorStateInfo().name, "Glow");
  Engine::Advance(0.2);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Glow");
}

// The step number moves to 7 in both scenes, but without the button neither the guide nor the
// sweep may start.
TEST_F(WashTest, HighlightStepSevenRunsTheRotatingBrushOnlyWithItsButton) {
  gp->RemovedToolsList = "01,02,03,04,05,06,";
  gp->HighlightNextToolButton();
  EXPECT_EQ(Tutorial::tutorialState, "rotating_brush");
  EXPECT_TRUE(gp->RotationBubble_removes_tool->activeSelf());
  EXPECT_TRUE(Btn("btnRotatingBrush")->bPointerIn) << "its button is pressed";
  Engine::Advance(0.2);
  EXPECT_TRUE(Obj("RotatingBrush2")->activeSelf()) << "the sweep runs";

  ProgramStart();
  SceneOptions o;
  o.rotatingBrushButton = false;
  Open(o);
  gp->RemovedToolsList = "01,02,03,04,05,06,";
  gp->HighlightNextToolButton();
  EXPECT_EQ(gp->nextTool, 7);
  EXPECT_FALSE(gp->RotationBubble_removes_tool->activeSelf());
  Engine::Advance(0.2);
  EXPECT_FALSE(Obj("RotatingBrush2")->activeSelf());
}

TEST_F(WashTest, RotatingBrushRunEarnsFiveStarsAndEnds) {
  gp->ClearBubbles();
  gp->ClearBubbles();  // a second press while it runs is ignored
  // The run logs this once when it starts, so a count of one shows that the second press did not
  // start another.
  EXPECT_EQ(Log::Count("problem"), 1);
  Engine::Advance(0.2);
  EXPECT_TRUE(Obj("RotatingBrush2")->activeSelf());
  Engine::Advance(2 + 7.6);
  EXPECT_EQ(gp->StarsOf(wash::Tool::RotatingBrush), 5);
  EXPECT_TRUE(Obj("RotatingBrush2")->activeSelf());
  // Together the advances make 15.7 s, just short of the 15.9 s at which the brush goes; the 0.3 s
  // below passes it.
  Engine::Advance(5.9);  // the sweep ends at t = 12 (14.1 s in), the brush goes 1.8 s later
  EXPECT_TRUE(Obj("RotatingBrush2")->activeSelf());
  Engine::Advance(0.3);
  EXPECT_FALSE(Obj("RotatingBrush2")->activeSelf());
  EXPECT_EQ(Tutorial::tutorialState, "");
}

TEST_F(WashTest, TaskCompleterShowsTheAdOnlyOnTheSecondTask) {
  struct Case { int flags; int task; bool ad; };
  for (Case c : {Case{4, 1, false}, Case{4, 2, true}, Case{3, 2, false}, Case{5, 3, false}}) {
    ProgramStart();
    Open();
    // Sets flags on spread-out keys: four flags give car0, car7, car14 and car21.
    for (int i = 0; i < c.flags; ++i) PlayerPrefs::SetInt("car" + std::to_string(i * 7), 1);
    PlayerPrefs::SetInt("car47", 2);  // only 1 counts
    // The ad trigger requests an advertisement each time it is switched on.
    auto* requests = gp->SelectionAd->AddComponent<EnableCounter>();
    for (int t = 0; t < c.task; ++t) {
      // Zeroed before the last call, so requests made by earlier tasks are left out of the count.
      // SelectionAd is off again afterwards, which is why switching on is counted instead of
      // reading its state.
      if (t == c.task - 1) requests->count = 0;
      gp->Cheak_taskCompleter();
    }
    EXPECT_EQ(requests->count, c.ad ? 1 : 0) << c.flags << " flags, task " << c.task;
    EXPECT_FALSE(gp->SelectionAd->activeSelf());
  }
}

// Next works out which step is finished from the guides that are showing, so the test switches
// guides by hand to place the visit at a step.
TEST_F(WashTest, NextButtonMovesThePlanOn) {
  // Plan 0, leaves done: leaves go, the soap guide comes.
  MoveVehicle::ref_val = 0;
  gp->leves_tool->SetActive(true);
  gp->ButtonNext->SetActive(true);
  gp->Next_too_funtion();
  EXPECT_FALSE(Obj("CAR/Leaves/Leaves3")->activeSelf());
  EXPECT_FALSE(gp->leves_tool->activeSelf());
  EXPECT_TRUE(gp->sope->activeSelf());
  EXPECT_FALSE(gp->ButtonNext->activeSelf());
  EXPECT_EQ(Gameplay::TaskCompelteCount, 1);

  // Then soap done: dirt cleared, the hose takes over, the soap guide moves off screen.
  gp->Next_too_funtion();
  EXPECT_FALSE(Obj("CAR/Mask/Dirt/Dirt1")->GetComponent<Image>()->enabled());
  EXPECT_TRUE(hose->InUse());
  EXPECT_TRUE(gp->Nozal->activeSelf());
  EXPECT_TRUE(gp->dirt_tool->activeSelf());
  EXPECT_FALSE(gp->sope->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(gp->sope->transform()->localPosition().x, 1000);

  // Then rinse done: the wheel guide.
  gp->sope->SetActive(false);
  // With the soap guide off, and Nozal and dirt_tool still on from the press before, this press
  // counts as the end of the rinse.
  gp->Next_too_funtion();
  EXPECT_EQ(gp->nextTool, 5);
  EXPECT_TRUE(gp->wheelDist_remover->activeSelf());
  EXPECT_FALSE(Obj("CAR/Bubbles/Bubble0")->GetComponent<Image>()->enabled());
  EXPECT_FALSE(gp->dirt_tool->activeSelf());
}

TEST_F(WashTest, NextButtonPlansOneAndTwo) {
  MoveVehicle::ref_val = 1;
  gp->wex_tool->SetActive(true);
  gp->Next_too_funtion();
  EXPECT_EQ(gp->nextTool, 9);
  EXPECT_FALSE(gp->wex_tool->activeSelf());
  EXPECT_TRUE(gp->polish_tool->activeSelf());
  // The polish step is checked before the wax step: a second press ends the plan.
  gp->Next_too_funtion();
  EXPECT_FALSE(gp->polish_tool->activeSelf());
  Engine::Advance(3.1);
  EXPECT_TRUE(gp->OfferPanleCanvce->activeSelf());

  ProgramStart();
  Open();
  MoveVehicle::ref_val = 2;
  gp->branches_tool->SetActive(true);
  gp->Next_too_funtion();
  EXPECT_FALSE(Obj("CAR/Branches/branch2")->activeSelf());
  EXPECT_TRUE(gp->sope->activeSelf());
  // Nozal on and the soap guide off put the visit straight at the rinse, without the press that
  // would normally lead there.
  gp->Nozal->SetActive(true);
  gp->sope->SetActive(false);
  gp->Next_too_funtion();
  EXPECT_EQ(gp->nextTool, 10);
  EXPECT_TRUE(gp->pomp_tool->activeSelf());
}

// The bars are checked after a frame has run, not straight after the selection.
TEST_F(WashTest, BarsShowWhileTheirToolIsInUse) {
  gp->WaxCar();
  Engine::RunFrames(1);
  EXPECT_TRUE(gp->BarOf(wash::Tool::WaxCloth)->activeSelf());
  EXPECT_FALSE(gp->BarOf(wash::Tool::WaterHose)->activeSelf());
  gp->CleanDirt();
  Engine::RunFrames(1);
  EXPECT_FALSE(gp->BarOf(wash::Tool::WaxCloth)->activeSelf());
  EXPECT_TRUE(gp->BarOf(wash::Tool::WaterHose)->activeSelf());
}

// Open is not called after ProgramStart, so gp does not point at this controller; use lone
// throughout.
TEST_F(WashTest, MissingSceneObjectsAreSkipped) {
  // A bare controller without any of its scene objects still takes every call.
  ProgramStart();
  GameObject* g = GameObject::Create("Lonely");
  Gameplay* lone = g->AddComponent<Gameplay>();
  Engine::RunFrames(1);
  lone->CleanDirt();
  lone->Bubbles();
  lone->Fuel();
  // Six rounds take the counters through the fifth star and one report beyond it, with no bar or
  // button to show them.
  for (int i = 0; i < 6; ++i) {
    lone->AddStarDirt();
    lone->AddStarFuel();
    lone->AddStarWheelBrush(1, 4);
    lone->AddStarWaxCar();
  }
  for (int plan = 0; plan < 3; ++plan) {
    MoveVehicle::ref_val = plan;
    lone->Next_too_funtion();
  }
  lone->HighlightNextToolButton();
  // Gives timed work started by the calls above a chance to run while its objects are missing.
  Engine::Advance(1);
  EXPECT_EQ(lone->StarsOf(wash::Tool::WaterHose), 5) << "a sixth report counts nothing";
}

}  // namespace
}  // namespace washtest
