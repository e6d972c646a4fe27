// What the child owns besides the balances: the carousel's vehicles, the garages and
// their vehicles, the claw machines and the shelf toys. Each change writes its keys,
// saves and tells the watchers.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/progress/Tell.h"

using namespace engine;

namespace progress {
using detail::Tell;

// The model and the keys each declare the number of vehicles; InGarage guards the "car" keys with
// the model's, so the two must stay equal.
static_assert(kGarageVehicles == Keys::kVehicleCount);

namespace {
// Called once all keys of a change are set, so that one save covers them and a watcher reading the
// store finds the finished change.
void Saved(Part part) {
  PlayerPrefs::Save();
  Tell(part);
}

// The pointer leads into the catalogue itself, so changes through it are kept; it holds only until
// the list is resized. Null for an index outside.
VehicleData* Entry(int entry) {
  if (entry < 0 || entry >= static_cast<int>(GameData::VehicleDataList.size())) return nullptr;
  return &GameData::VehicleDataList[static_cast<size_t>(entry)];
}

bool InGarage(int k) { return k >= 0 && k < kGarageVehicles; }

// Sets the keys without saving; the callers finish with Saved. WaitingPurchase needs both
// "boughtWaiting" and "isPerchesed" to report the vehicle.
void StageBought(int k) {
  Keys::car_no.Set(k);
  Keys::boughtWaiting.Set(k);
  Keys::isPerchesed.Set(1);
}

// "isPerchesed" is written as 0, not deleted, because absent it reads 1 and would count as paid
// for. Leaves the saving to the caller.
void NothingWaits() {
  Keys::isPerchesed.Set(0);
  Keys::boughtWaiting.Delete();
  Keys::firstTimeEnter.Set(1);
}
}  // namespace

// ---------------------------------------------------------------- the carousel

void LoadVehicles() {
  GameData::UnlockedVehicles = Keys::Data2.Get(GameData::DefaultUnlockedCodes());
  const std::string& codes = GameData::UnlockedVehicles;
  // A code counts wherever it occurs in the text. The empty code is ruled out first, since find
  // reports an empty string as found and the entry would open.
  for (VehicleData& v : GameData::VehicleDataList) {
    // Open when either stored form says so (the rule is in Progress.h).
    v.unlocked = (!v.code.empty() && codes.find(v.code) != std::string::npos) || Keys::VehicleName(v.name).Get() == 1;
  }
}

bool VehicleOpen(int entry) {
  const VehicleData* v = Entry(entry);
  return v && v->unlocked;
}

namespace {
// Writes only the entry's own flag and leaves "Data2" alone; LoadVehicles opens an entry on
// either.
void Open(VehicleData& v) {
  v.unlocked = true;
  Keys::VehicleName(v.name).Set(1);
  Saved(Part::Vehicles);
}
}  // namespace

bool BuyVehicle(int entry) {
  VehicleData* v = Entry(entry);
  // SpendStars stands last because it takes the stars at once; the earlier tests must have passed
  // by then. Watchers hear of the stars before the vehicle is open.
  if (!v || v->unlocked || !SpendStars(v->stars)) return false;
  Open(*v);
  return true;
}

bool UnlockVehicle(int entry) {
  VehicleData* v = Entry(entry);
  if (!v || v->unlocked) return false;
  Open(*v);
  return true;
}

// ---------------------------------------------------------------- the garages

int Garage() { return std::clamp(Keys::garage2.Get(), 0, kGarages - 1); }

int LoadGarage() {
  const int g = Garage();
  // Nothing is told here, since readers already got the clamped value: a stored 12 read as 7
  // before and is now written as 7.
  if (Keys::garage2.Get() != g) Keys::garage2.Set(g);
  return g;
}

bool OpenNextGarage() {
  const int g = Garage();
  if (g >= kGarages - 1) return false;
  Keys::garage2.Set(g + 1);
  Saved(Part::Garage);
  return true;
}

bool BuyNextGarage(int price) {
  // The last garage is tested before paying, otherwise OpenNextGarage would refuse after the coins
  // were gone.
  if (Garage() >= kGarages - 1 || !SpendGarageCoins(price)) return false;
  return OpenNextGarage();
}

void KeepGarageDefaults() {
  Keys::isPerchesed.SetIfAbsent(1);
  Keys::garageBtn.SetIfAbsent(0);
}

bool Traded(int k) { return InGarage(k) && Keys::Car(k).Get() == 1; }

void MarkTraded(int k) {
  // A vehicle already traded causes no second save and no call to the watchers.
  if (!InGarage(k) || Traded(k)) return;
  Keys::Car(k).Set(1);
  Saved(Part::Garage);
}

int StagedVehicle() {
  const int k = Keys::car_no.Get();
  // Falls back to the first vehicle instead of clamping: a stored 60 gives 0, not 47.
  return InGarage(k) ? k : 0;
}

bool StagedPaidFor() { return Keys::isPerchesed.Get() == 1; }

bool FirstGarageVisit() { return Keys::firstTimeEnter.Get() == 0; }

bool BuyGarageVehicle(int k, int price) {
  // The index is checked before the coins are taken, so a refused vehicle costs nothing.
  if (!InGarage(k) || !SpendGarageCoins(price)) return false;
  StageBought(k);
  Saved(Part::Garage);
  return true;
}

void GiveGarageVehicle(int k) {
  if (!InGarage(k)) return;
  StageBought(k);
  Saved(Part::Garage);
}

void StageVehicle(int k) {
  if (!InGarage(k)) return;
  // "boughtWaiting" is left as it is, so a pick from the carousel is not recorded as a purchase.
  Keys::car_no.Set(k);
  Keys::isPerchesed.Set(1);
  Saved(Part::Garage);
}

void StartFreeWash() {
  Keys::isPerchesed.Set(1);
  Saved(Part::Garage);
}

int WaitingPurchase() {
  const int k = Keys::boughtWaiting.Get();
  // While the key is absent, k is -1 and fails InGarage. A vehicle already traded no longer waits,
  // even if its mark is still stored.
  if (!InGarage(k) || Keys::isPerchesed.Get() != 1 || Traded(k)) return -1;
  return k;
}

void RecordSale(int k, int mark, const std::string& word, const std::string& amount) {
  if (!InGarage(k)) return;
  // Clears the waiting marks together with writing the result, so a single save holds the whole
  // sale.
  NothingWaits();
  Keys::Car(k).Set(1);
  Keys::Revenu(k).Set(mark);
  Keys::carnosale(k).Set(word);
  Keys::carnosale_result(k).Set(amount);
  Saved(Part::Garage);
}

SaleRecord SaleRecordOf(int k) {
  SaleRecord r;
  if (!InGarage(k)) return r;
  const int mark = Keys::Revenu(k).Get();
  r.mark = mark == 1 || mark == 2 ? mark : 0;
  r.word = Keys::carnosale(k).Get();
  r.amount = Keys::carnosale_result(k).Get();
  if (r.word != "PROFIT:" && r.word != "LOSS:") r.word.clear();
  // An overlong amount is dropped whole, as a cut number would show a wrong sum. The length is
  // counted in bytes.
  if (r.amount.size() > 12) r.amount.clear();
  return r;
}

void EndVisitUnsold() {
  NothingWaits();
  Saved(Part::Garage);
}

int GarageCoinsShown(int fallback) {
  // With 500 last shown and 300 coins left this gives 300. The fallback is returned unclamped.
  return Keys::lastSavedValue.Has() ? std::clamp(Keys::lastSavedValue.Get(), 0, GarageCoins()) : fallback;
}

void SetGarageCoinsShown(int coins) {
  coins = std::clamp(coins, 0, kMostGarageCoins);
  // Has is needed because an absent key reads 0, and a first value of 0 would never be written. No
  // save or telling follows, as this is only what the text shows.
  if (Keys::lastSavedValue.Has() && Keys::lastSavedValue.Get() == coins) return;
  Keys::lastSavedValue.Set(coins);
}

// ---------------------------------------------------------------- machines and the shelf

namespace {
// The reference is to a constant in Keys.h that lives as long as the program, so callers may keep
// it.
const Keys::IntKey& KeyOf(Machine m) {
  switch (m) {
    case Machine::Gift: return Keys::GiftMachine;
    case Machine::Candy: return Keys::CandyMachine;
    default: return Keys::ToyMachine;
  }
}
}  // namespace

bool MachineOpen(Machine m) { return KeyOf(m).Get() == 1; }

bool BuyMachine(Machine m, int price) {
  // An open machine is refused before SpendClawCoins can take the price.
  if (MachineOpen(m) || !SpendClawCoins(price)) return false;
  KeyOf(m).Set(1);
  Saved(Part::Machines);
  return true;
}

int ShelfToys(std::string_view slot) { return std::max(0, Keys::ShelfSlot(slot).Get()); }

// Needs no telling: an absent slot already reads 0.
void KeepShelfSlot(std::string_view slot) { Keys::ShelfSlot(slot).SetIfAbsent(0); }

void PutShelfToy(std::string_view slot) {
  // Counts from the repaired value: a stored -4 reads 0 and becomes 1. At the largest int the
  // count stays put.
  Keys::ShelfSlot(slot).Set(Keys::SaturatingAdd(ShelfToys(slot), 1));
  Saved(Part::ShelfToys);
}

bool TakeShelfToy(std::string_view slot) {
  const int count = ShelfToys(slot);
  if (count <= 0) return false;
  Keys::ShelfSlot(slot).Set(count - 1);
  Saved(Part::ShelfToys);
  return true;
}

}  // namespace progress
