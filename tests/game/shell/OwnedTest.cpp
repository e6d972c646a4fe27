// What the child owns besides the balances: saves whose stored forms disagree load by one
// rule, and every change writes its keys, refuses what cannot be paid and tells watchers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"

using namespace engine;

namespace {

// Lists the catalogue indexes of the open vehicles in rising order, each followed by a space. The
// expected texts therefore end in a space too, and "" would mean that nothing is open.
std::string OpenEntries() {
  std::string open;
  for (int i = 0; i < GameData::kCatalogueSize; ++i)
    if (progress::VehicleOpen(i)) open += std::to_string(i) + " ";
  return open;
}

TEST(Owned, SavesWhoseVehicleFormsDisagreeLoadByOneRule) {
  struct Case {
    const char* what;
    std::function<void()> store;
    const char* open;
  };
  // Data2 holds two-character codes end to end: "B4P7T2F9" reads as B4, P7, T2 and F9, which open
  // entries 0 to 3. The free three come from the default codes, so any stored text replaces them,
  // and "F9" alone opens just entry 3.
  const Case cases[] = {
      {"nothing stored: the three free ones", [] {}, "0 1 2 "},
      {"a flag opens what the codes lack", [] { Keys::VehicleName("JEEP").Set(1); }, "0 1 2 4 "},
      {"codes open what the flags lack", [] { Keys::Data2.Set("B4P7T2F9"); }, "0 1 2 3 "},
      {"codes without the free ones", [] { Keys::Data2.Set("F9"); }, "3 "},
      {"either form is enough",
       [] {
         // The two forms are joined, not ranked: B4 and J3 open 0 and 4, the UFO flag adds 21, and
         // a JEEP flag of 0 does not close what J3 opened.
         Keys::Data2.Set("B4J3");
         Keys::VehicleName("UFO").Set(1);
         Keys::VehicleName("JEEP").Set(0);
       },
       "0 4 21 "},
      {"a flag other than 1 opens nothing", [] { Keys::VehicleName("TANK").Set(2); }, "0 1 2 "},
      {"unreadable codes open nothing", [] { Keys::Data2.Set("??"); Keys::VehicleName("TANK").Set(1); }, "15 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case relies on starting with no stored keys and no loaded list; a Data2 left from the
    // case before would change which entries open.
    ProgramStart();
    c.store();
    // Counted after the case has stored its own keys, so that a difference can come only from
    // Init.
    const int keysBefore = PlayerPrefs::keyCount();
    GameData::Init();
    EXPECT_EQ(OpenEntries(), c.open);
    EXPECT_EQ(PlayerPrefs::keyCount(), keysBefore) << "loading writes nothing";
  }
}

TEST(Owned, VehiclesAreBoughtWithStarsOrGivenOnce) {
  ProgramStart();
  GameData::Init();
  std::vector<progress::Part> told;
  progress::Watch([&](progress::Part p) { told.push_back(p); });
  const int fireTruck = 3, price = GameData::Catalogue()[3].stars;

  // The price is 60, so 59 stars are refused; the one star earned below makes up the sum and the
  // purchase leaves 0.
  progress::SetStars(price - 1);
  // Drops what SetStars itself reported, so the list below holds only what the purchases and the
  // earning tell.
  told.clear();
  EXPECT_FALSE(progress::BuyVehicle(fireTruck)) << "short of stars";
  EXPECT_FALSE(progress::VehicleOpen(fireTruck));
  EXPECT_EQ(progress::Stars(), price - 1);
  EXPECT_TRUE(told.empty());

  progress::EarnStars(1);
  EXPECT_TRUE(progress::BuyVehicle(fireTruck));
  EXPECT_EQ(progress::Stars(), 0);
  EXPECT_EQ(Keys::VehicleName("FIRE TRUCK").Get(), 1);
  EXPECT_FALSE(progress::BuyVehicle(fireTruck)) << "an open vehicle is never paid for twice";
  // One below the first index and one past the last must be refused, not looked up.
  EXPECT_FALSE(progress::BuyVehicle(-1));
  EXPECT_FALSE(progress::BuyVehicle(GameData::kCatalogueSize));

  EXPECT_TRUE(progress::UnlockVehicle(4));
  EXPECT_FALSE(progress::UnlockVehicle(4));
  EXPECT_EQ(Keys::VehicleName("JEEP").Get(), 1);
  // In order: EarnStars tells Stars, the purchase tells Stars and then Vehicles, and the free
  // unlock tells Vehicles. The refused calls add nothing.
  EXPECT_EQ(told, (std::vector<progress::Part>{progress::Part::Stars, progress::Part::Stars,
                                                progress::Part::Vehicles, progress::Part::Vehicles}));

  // What was opened survives a new start.
  const std::string saved = OpenEntries();
  // Init does not load a second time while the list is filled, so it is emptied to make Init read
  // the store again.
  GameData::VehicleDataList.clear();
  GameData::Init();
  EXPECT_EQ(OpenEntries(), saved);
}

TEST(Owned, StoredGarageReadsInRangeAndOpensOneAtATime) {
  struct Case {
    int stored;
    int garage;
  };
  // Values outside 0 to kGarages - 1 go to the nearest end: -3 becomes 0 and 99 becomes the last
  // garage.
  for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{-3, 0}, Case{99, progress::kGarages - 1}}) {
    SCOPED_TRACE(c.stored);
    ProgramStart();
    Keys::garage2.Set(c.stored);
    EXPECT_EQ(progress::LoadGarage(), c.garage);
    EXPECT_EQ(Keys::garage2.Get(), c.garage) << "a damaged value is written back in range";
  }

  ProgramStart();
  progress::SetGarageCoins(1500);
  // A refusal must leave both the garage and the 1500 coins alone; the price of 1000 then leaves
  // 500.
  EXPECT_FALSE(progress::BuyNextGarage(2000)) << "short of coins";
  EXPECT_EQ(progress::Garage(), 0);
  EXPECT_EQ(progress::GarageCoins(), 1500);
  EXPECT_TRUE(progress::BuyNextGarage(1000));
  EXPECT_EQ(progress::Garage(), 1);
  EXPECT_EQ(progress::GarageCoins(), 500);
  Keys::garage2.Set(progress::kGarages - 1);
  // At a price of 0 coins cannot be the reason, so only the end of the range can refuse.
  EXPECT_FALSE(progress::BuyNextGarage(0)) << "nothing past the last garage";
  EXPECT_FALSE(progress::OpenNextGarage());
  EXPECT_EQ(progress::GarageCoins(), 500);
}

TEST(Owned, AGarageVehicleWaitsFromItsPurchaseToItsSale) {
  ProgramStart();
  progress::SetGarageCoins(100);
  EXPECT_FALSE(progress::BuyGarageVehicle(2, 150)) << "short of coins";
  // Again free of charge, so that the index past the last vehicle is what refuses it.
  EXPECT_FALSE(progress::BuyGarageVehicle(progress::kGarageVehicles, 0));
  EXPECT_EQ(progress::WaitingPurchase(), -1);
  // A refused purchase must not stage a vehicle either, so the key has to stay absent.
  EXPECT_FALSE(Keys::car_no.Has());

  ASSERT_TRUE(progress::BuyGarageVehicle(2, 60));
  EXPECT_EQ(progress::GarageCoins(), 40);
  EXPECT_EQ(progress::StagedVehicle(), 2);
  EXPECT_TRUE(progress::StagedPaidFor());
  EXPECT_EQ(progress::WaitingPurchase(), 2);

  // The sale has to mark the vehicle traded, end the waiting and keep the mark, word and amount
  // for the record, each under the vehicle's own keys.
  progress::RecordSale(2, 1, "PROFIT:", "25");
  EXPECT_TRUE(progress::Traded(2));
  EXPECT_EQ(progress::WaitingPurchase(), -1);
  EXPECT_FALSE(Keys::boughtWaiting.Has());
  EXPECT_FALSE(progress::StagedPaidFor());
  EXPECT_FALSE(progress::FirstGarageVisit());
  EXPECT_EQ(Keys::Revenu(2).Get(), 1);
  EXPECT_EQ(Keys::carnosale(2).Get(), "PROFIT:");
  EXPECT_EQ(Keys::carnosale_result(2).Get(), "25");

  // A purchase whose vehicle was already traded is not waiting (a save from a crash
  // between the two writes).
  progress::GiveGarageVehicle(5);
  EXPECT_EQ(progress::WaitingPurchase(), 5);
  Keys::Car(5).Set(1);
  EXPECT_EQ(progress::WaitingPurchase(), -1);
  // A staged number outside the garage's vehicles reads as vehicle 0, so callers can use it as an
  // index.
  Keys::car_no.Set(400);
  EXPECT_EQ(progress::StagedVehicle(), 0);
}

TEST(Owned, DamagedSaleRecordsReadAsNone) {
  struct Case {
    int mark;
    const char* word;
    const char* amount;
    progress::SaleRecord read;
  };
  // The three fields are judged one by one. Mark 3 and "GIFT:" are dropped while the amount "7"
  // beside them stays; in the last row "PROFIT:" stays while the mark -1 reads 0 and the
  // thirteen-digit amount reads empty.
  const Case cases[] = {
      {1, "PROFIT:", "25", {1, "PROFIT:", "25"}},
      {2, "LOSS:", "7", {2, "LOSS:", "7"}},
      {3, "GIFT:", "7", {0, "", "7"}},
      {-1, "PROFIT:", "1234567890123", {0, "PROFIT:", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ProgramStart();
    Keys::Revenu(4).Set(c.mark);
    Keys::carnosale(4).Set(c.word);
    Keys::carnosale_result(4).Set(c.amount);
    const progress::SaleRecord r = progress::SaleRecordOf(4);
    EXPECT_EQ(r.mark, c.read.mark);
    EXPECT_EQ(r.word, c.read.word);
    EXPECT_EQ(r.amount, c.read.amount);
  }
}

TEST(Owned, MachinesAndShelfToys) {
  ProgramStart();
  int machinesTold = 0;
  // Only Machines messages are counted, since the coins may report changes of their own. Of the
  // three purchase attempts one succeeds, hence the 1 expected below.
  progress::Watch([&](progress::Part p) { machinesTold += p == progress::Part::Machines; });
  progress::EarnClawCoins(30);
  EXPECT_FALSE(progress::BuyMachine(progress::Machine::Gift, 31)) << "short of coins";
  EXPECT_FALSE(progress::MachineOpen(progress::Machine::Gift));
  EXPECT_TRUE(progress::BuyMachine(progress::Machine::Gift, 30));
  EXPECT_EQ(Keys::GiftMachine.Get(), 1);
  EXPECT_FALSE(progress::BuyMachine(progress::Machine::Gift, 0)) << "an open machine is never paid for twice";
  EXPECT_FALSE(progress::MachineOpen(progress::Machine::Toy));
  EXPECT_EQ(machinesTold, 1);

  const char* slot = "Shelf1_2";
  EXPECT_FALSE(progress::TakeShelfToy(slot)) << "nothing to take";
  // Keeping a slot creates its key without adding a toy: the two toys put in and the one taken out
  // below leave 1.
  progress::KeepShelfSlot(slot);
  EXPECT_TRUE(Keys::ShelfSlot(slot).Has());
  progress::PutShelfToy(slot);
  progress::PutShelfToy(slot);
  EXPECT_TRUE(progress::TakeShelfToy(slot));
  EXPECT_EQ(progress::ShelfToys(slot), 1);
  Keys::ShelfSlot(slot).Set(-4);
  EXPECT_EQ(progress::ShelfToys(slot), 0) << "a damaged count reads empty";
  // The count goes on from the 0 that was read, not from the stored -4, so 1 is stored and not -3.
  progress::PutShelfToy(slot);
  EXPECT_EQ(Keys::ShelfSlot(slot).Get(), 1);
}

}  // namespace
