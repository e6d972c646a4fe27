// The carousel: what each panel shows, buying, dragging and snapping, the steps at the
// ends of the row, and the drag threshold.
#include <cmath>
#include <set>

#include "SelectionFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "game/garage/CarouselVehicles.h"

namespace selectiontest {
namespace {

struct PanelLook {
  std::string text;  // "<none>" when the panel shows no vehicle
  bool lock;
};

// The row at a few positions, with 100 stars and the jeep bought by name.
TEST_F(Selection, PanelsShowPricesAndLocksAroundThePosition) {
  struct Case {
    int position;
    PanelLook left, centre, right;
    bool prev, next;
  };
  const Case cases[] = {
      {1, {"", false}, {"", false}, {"", false}, false, true},
      {4, {"", false}, {"100/60", true}, {"", false}, true, true},   // TRACTOR | FIRE TRUCK | JEEP (bought)
      {6, {"", false}, {"100/120", true}, {"100/180", true}, true, true},
      {22, {"100/2490", true}, {"100/2760", true}, {"", false}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    ProgramStart();
    SetUp();
    SetStars(100);
    Keys::VehicleName("JEEP").Set(1);
    ItemsSlider::ActiveItemNo = c.position;
    Open();
    const PanelLook* want[3] = {&c.left, &c.centre, &c.right};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("panel " + std::to_string(i));
      EXPECT_EQ(TextOf(Panel(i)->FindChild("Text")), want[i]->text);
      EXPECT_EQ(ImageOn(Panel(i)->FindChild("Lock")), want[i]->lock);
      EXPECT_EQ(ImageOn(Panel(i)->FindChild("TextBG")), want[i]->lock);
    }
    EXPECT_EQ(slider->Prev->interactable, c.prev);
    EXPECT_EQ(slider->Next->interactable, c.next);
    // A panel past either end of the row stands empty; every other holds one vehicle.
    const bool empty[3] = {c.position == 1, false, c.position == 22};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Panel(i)->FindChild("Item")->childCount(), empty[i] ? 0 : 1) << i;
  }
}

// Each entry is drawn as the garage vehicle of its kind, and that vehicle is the one
// staged when the entry is started.
TEST_F(Selection, EveryEntryHasAGarageVehicleOfItsOwn) {
  std::set<int> seen;
  for (int k = 0; k < GameData::kCatalogueSize; ++k) {
    int v = carousel::GarageVehicleOf(k);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, Keys::kVehicleCount);
    EXPECT_TRUE(seen.insert(v).second) << "entry " << k << " shares vehicle " << v;
  }
  EXPECT_EQ(carousel::GarageVehicleOf(-1), carousel::GarageVehicleOf(0));
  EXPECT_EQ(carousel::GarageVehicleOf(GameData::kCatalogueSize), carousel::GarageVehicleOf(0));
}

// Buying the fire truck (60 stars) with more, exactly enough and too few stars.
TEST_F(Selection, BuyingPaysThePriceOrOpensTheUnlockPanel) {
  struct Case {
    int stars;
    bool buys;
    int after;
  };
  for (const Case& c : {Case{100, true, 40}, Case{60, true, 0}, Case{59, false, 59}, Case{0, false, 0}}) {
    SCOPED_TRACE("balance " + std::to_string(c.stars));
    ProgramStart();
    SetUp();
    SetStars(c.stars);
    ItemsSlider::ActiveItemNo = 4;
    Open();
    TapCentreVehicle();
    const VehicleData& truck = GameData::VehicleDataList[3];
    EXPECT_EQ(truck.unlocked, c.buys);
    EXPECT_EQ(GameData::TotalStars, c.after);
    EXPECT_EQ(StoredStars(), c.after) << "both stored forms agree";
    EXPECT_EQ(Keys::coins.Get(-1), c.after);
    EXPECT_EQ(Keys::VehicleName("FIRE TRUCK").Get(), c.buys ? 1 : 0);
    EXPECT_EQ(TextOf(Obj("StarCounter/Text")), std::to_string(c.after));
    EXPECT_EQ(Active("PopUpUnlock"), !c.buys);
    EXPECT_EQ(MenuManager::activeMenu, c.buys ? "" : "PopUpUnlock");
    if (c.buys) {
      EXPECT_EQ(TextOf(Panel(1)->FindChild("Text")), "");
      EXPECT_FALSE(ImageOn(Panel(1)->FindChild("Lock")));
      // The jeep next door now shows the smaller balance.
      EXPECT_EQ(TextOf(Panel(2)->FindChild("Text")), std::to_string(c.after) + "/90");
      // Bought, not started: the second tap starts it.
      Engine::Advance(2.5);
      EXPECT_FALSE(Active("LoadingScreen"));
      TapCentreVehicle();
      Engine::Advance(2.1);
      EXPECT_TRUE(Active("LoadingScreen"));
      EXPECT_EQ(Keys::car_no.Get(), carousel::GarageVehicleOf(3));
    } else {
      // A tap on the carousel under the open panel changes nothing.
      slider->TapCentre();
      EXPECT_EQ(GameData::TotalStars, c.after);
      Engine::Advance(0.4);  // the panel has grown in
      Tap("PopUpUnlock/AnimationHolder/btnOk");
      Engine::Advance(1);
      EXPECT_FALSE(Active("PopUpUnlock"));
      EXPECT_EQ(MenuManager::activeMenu, "");
    }
  }
}

// Starting a vehicle: the wash gets its garage vehicle as a bought one waiting for its
// wash, the screen stays blocked, and the loading screen preloads the wash.
TEST_F(Selection, StartingAVehicleStagesItForTheWash) {
  Keys::isPerchesed.Set(0);
  ItemsSlider::ActiveItemNo = 2;
  Open();
  TapCentreVehicle();
  EXPECT_EQ(Keys::car_no.Get(), carousel::GarageVehicleOf(1));
  EXPECT_EQ(Keys::isPerchesed.Get(), 1);
  EXPECT_TRUE(Blocking());
  EXPECT_TRUE(Active("run_effect"));
  Engine::Advance(1.9);
  EXPECT_FALSE(Active("LoadingScreen"));
  Engine::Advance(0.2);
  EXPECT_TRUE(Active("LoadingScreen"));
  EXPECT_TRUE(Active("LoadingHandler"));
  EXPECT_EQ(Obj("LoadingScreen/Vehicle")->childCount(), 1) << "the chosen vehicle waits there";
  EXPECT_TRUE(Blocking()) << "the selection stays blocked";
  // The loading screen sits above the block: once the wash is ready a tap goes on.
  Engine::Advance(9);
  ASSERT_TRUE(Active("TapToContinue"));
  Tap("LoadingHandler");
  Engine::RunFrames(2);
  EXPECT_EQ(ActiveScene(), "Gameplay");
}

// A drag that stays inside the threshold snaps back; one past it changes vehicle; at
// either end of the row a drag outwards ends early and snaps back.
TEST_F(Selection, DraggingSnapsToAVehicle) {
  struct Case {
    int position;
    float dx;  // reference pixels, + to the right
    int after;
  };
  const Case cases[] = {
      {2, -60, 2},   // 0.6 units: back to the same vehicle
      {2, 60, 2},
      {2, -400, 3},  // next
      {2, 400, 1},   // previous
      {1, 600, 1},   // nothing before the first
      {22, -600, 22},  // nothing after the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("position " + std::to_string(c.position) + " dx " + std::to_string(c.dx));
    ProgramStart();
    SetUp();
    ItemsSlider::ActiveItemNo = c.position;
    Open();
    const float home = CentreX();
    const float spacing = slider->itemDistanceX;
    // Slow enough that the release does not fling the row on.
    Drag({960, 560}, {960 + c.dx, 560}, 40);
    Engine::Advance(1.0);
    EXPECT_EQ(ItemsSlider::ActiveItemNo, c.after);
    EXPECT_NEAR(CentreX(), home, 1e-4f);
    EXPECT_NEAR(Panel(0)->transform()->position().x, home - spacing, 1e-4f);
    EXPECT_NEAR(Panel(2)->transform()->position().x, home + spacing, 1e-4f);
    EXPECT_TRUE(slider->bEnableDrag);
    EXPECT_FALSE(slider->bInertia);
    if (c.after <= 3) EXPECT_EQ(TextOf(Panel(1)->FindChild("Text")), "") << "the first three are free";
    EXPECT_NE(Panel(1)->FindChild("Item")->childCount(), 0);
  }
}

// A fling coasts at no more than the speed limit, and a quick short flick still carries
// the row to the next vehicle.
TEST_F(Selection, AFlingIsClampedAndCoastsOn) {
  ItemsSlider::ActiveItemNo = 2;
  Open();
  PointerEventData e;
  e.position = {960, 560};
  slider->OnBeginDrag(e);
  e.position = {760, 560};
  slider->OnDrag(e);
  e.position = {100, 560};  // 6.6 units in one move
  slider->OnDrag(e);
  slider->OnEndDrag(e);
  EXPECT_FLOAT_EQ(slider->speedX, -2.0f);
  EXPECT_TRUE(slider->bInertia);
  Engine::Advance(1.0);
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 3);

  // A short, fast flick: released inside the threshold, it coasts past it.
  e.position = {960, 560};
  slider->OnBeginDrag(e);
  e.position = {920, 560};
  slider->OnDrag(e);
  e.position = {880, 560};
  slider->OnDrag(e);
  slider->OnEndDrag(e);
  EXPECT_LT(CentreX(), 0);
  EXPECT_GT(CentreX(), -slider->nextItemTresholdX);
  Engine::Advance(1.0);
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 4);
}

// Stopping at the first vehicle after a fling must not send a later drag past the end
// back the other way with the old speed.
TEST_F(Selection, ADragEndedAtTheEndCoastsWithItsOwnSpeed) {
  ItemsSlider::ActiveItemNo = 2;
  Open();
  Drag({1400, 560}, {300, 560}, 3);  // a hard fling to the next vehicle, then to rest
  Engine::Advance(1.0);
  ItemsSlider::ActiveItemNo = 1;
  slider->SetCarPanels();
  slider->speedX = -2;  // what the fling's coasting could leave behind
  Drag({700, 560}, {1000, 560}, 20);  // right, past the first vehicle's end
  Engine::Advance(1.0);
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 1);
  EXPECT_NEAR(CentreX(), slider->startPos.x, 1e-4f);
}

// The arrows step once per press and hold the screen for 0.4 s; at the ends they stop.
TEST_F(Selection, ArrowsStepAndRestAtTheEnds) {
  Open();
  Tap("btnPrev");
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 1) << "nothing before the first";
  Tap("btnNext");
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 2);
  EXPECT_TRUE(Blocking());
  Tap("btnNext");  // swallowed by the block
  EXPECT_EQ(ItemsSlider::ActiveItemNo, 2);
  Engine::Advance(0.45);
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(slider->Prev->interactable);

  for (int i = 0; i < 30; ++i) {
    Tap("btnNext");
    Engine::Advance(0.45);
  }
  EXPECT_EQ(ItemsSlider::ActiveItemNo, GameData::kCatalogueSize);
  EXPECT_FALSE(slider->Next->interactable);
  EXPECT_EQ(Panel(2)->FindChild("Item")->childCount(), 0);
  EXPECT_FALSE(ImageOn(Panel(2)->FindChild("Lock"))) << "no lock floats on the empty stand";
  slider->ChangeNextCar();
  EXPECT_EQ(ItemsSlider::ActiveItemNo, GameData::kCatalogueSize);
  // A tap on a side vehicle steps toward it.
  TapAt({330, 560});
  EXPECT_EQ(ItemsSlider::ActiveItemNo, GameData::kCatalogueSize - 1);
}

TEST(DragThreshold, HalfACentimetreInPixels) {
  EXPECT_EQ(ItemsSlider::DragThresholdPixels(0.5f, 160), 31);
  EXPECT_EQ(ItemsSlider::DragThresholdPixels(0.5f, 320), 62);
  // A screen that reports no density (or nonsense) counts as 160 dpi.
  EXPECT_EQ(ItemsSlider::DragThresholdPixels(0.5f, 0), 31);
  EXPECT_EQ(ItemsSlider::DragThresholdPixels(0.5f, -100), 31);
  EXPECT_EQ(ItemsSlider::DragThresholdPixels(0.5f, std::nanf("")), 31);
}

TEST_F(Selection, TheThresholdIsTheScreensAndGoesWithTheScreen) {
  Screen::dpi = 0;
  Open();
  EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), 31);
  SceneManager::LoadSceneNow("Gameplay");
  Engine::RunFrames(1);
  EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), EventSystem::DefaultDragThreshold(Screen::dpi));
}

}  // namespace
}  // namespace selectiontest
