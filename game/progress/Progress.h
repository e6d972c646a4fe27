#pragma once
// What the child owns, with one way to change each part: earn, spend (refused when
// short) and set. Every change writes all the stored forms the game's keys need, saves,
// and tells whoever watches. Screens read from here instead of keeping their own copies;
// GameData::TotalStars is this model's view of the star balance.
#include <functional>
#include <string>
#include <string_view>

namespace progress {

// ---- the star balance ("Data1" scrambled, "coins" plain) ----

// The largest balance the game takes as real; anything past it is damage.
inline constexpr int kMostStars = 999999;

// Loads the balance from the store. The two stored forms can disagree, and the rule is:
// "Data1" wins whenever it can be read, because every change of the balance writes it
// (the plain "coins" is a copy a crash or an old build may have left behind). Only when
// "Data1" is absent or unreadable does a whole, non-negative "coins" stand in for it, so
// a save that lost its scrambled form keeps its stars. Failing both, the balance is 0.
// Loading writes nothing.
void LoadStars();
int Stars();
// Sets the balance (never below 0, never past the largest int), writes both forms, saves.
void SetStars(long long stars);
void EarnStars(int stars);
// False, and nothing changes, when the balance is short of the price.
bool SpendStars(int price);
// The selection screen's check: a balance past kMostStars is cut back to it, and both
// stored forms are written again unless they already hold the balance.
void SettleStars();

// ---- the garage coins ("TotalEarnCoins") ----

inline constexpr int kMostGarageCoins = 1'000'000'000;
// What the wash gives on its very first start, written only while the key is absent.
void GiveFirstGarageCoins();
// The stored coins as the garage reads them: never below 0 nor past kMostGarageCoins.
int GarageCoins();
// Sets the coins (clamped as GarageCoins reads them), writes the key, saves.
void SetGarageCoins(long long coins);
void EarnGarageCoins(int coins);
bool SpendGarageCoins(int price);

// ---- the claw coins ("Coins") ----

// The wallet as the claw games show and spend it: a damaged (negative) one reads as 0.
int ClawCoins();
// Winnings are added to what is stored (saturating): a damaged wallet is only added to,
// never lifted by the arithmetic.
void EarnClawCoins(int coins);
bool SpendClawCoins(int price);
// A wallet under `least` is topped up to it (the machine's start coins).
void TopUpClawCoins(int least);
// The star balance copied into the wallet so stars can be spent at the claws too: the
// wallet is raised to `stars`, never lowered.
void RaiseClawCoinsTo(int stars);

// ---- the carousel's vehicles (GameData's catalogue) ----

// Marks each catalogue entry open or locked from the store. The two stored forms can
// disagree, and the rule is: an entry is open when either says so, its code in "Data2"
// (absent, "Data2" holds the three free entries) or its own flag (its display name) at 1.
// Every unlock writes the flag, so a save whose "Data2" an old build left behind, or whose
// "Data2" was lost, keeps every vehicle the child opened. Loading writes nothing.
void LoadVehicles();
// False for an index outside the catalogue.
bool VehicleOpen(int entry);
// Pays the entry's price in stars and opens it; false, and nothing changes, when it is
// open already, outside the catalogue, or the stars are short.
bool BuyVehicle(int entry);
// Opens an entry for free (the drive-out's reward); false when it was open already.
bool UnlockVehicle(int entry);

// ---- the garages and their vehicles ----

inline constexpr int kGarages = 8;
inline constexpr int kGarageVehicles = 48;

// The highest open garage, 0 .. kGarages - 1 ("garage2"; out of range reads clamped).
int Garage();
// Reads the garage as Garage() does and writes the clamped value back when it differed.
int LoadGarage();
// Opens the garage after the highest open one, paying `price` garage coins; false, and
// nothing changes, at the last garage or when the coins are short.
bool BuyNextGarage(int price);
// The same, for free (a rewarded video); false at the last garage.
bool OpenNextGarage();
// The stored defaults the trade expects once it has run: "isPerchesed" 1, "garageBtn" 0,
// each written only while absent.
void KeepGarageDefaults();

// A garage vehicle once traded ("car" + k at 1); the first is the garage's own.
bool Traded(int k);
void MarkTraded(int k);
// The vehicle the wash stages ("car_no", 0 .. kGarageVehicles - 1; out of range reads 0).
int StagedVehicle();
// Whether the staged vehicle is paid for and waits for its wash ("isPerchesed" 1).
bool StagedPaidFor();
// Whether the garage was never left with a sale yet ("firstTimeEnter" 0).
bool FirstGarageVisit();
// Pays `price` garage coins for vehicle k and stages it as bought and waiting; false,
// and nothing changes, when k is outside the garage or the coins are short.
bool BuyGarageVehicle(int k, int price);
// Stages vehicle k as bought and waiting without paying (a rewarded video).
void GiveGarageVehicle(int k);
// Stages vehicle k for a wash as paid for (the carousel's pick), not as a purchase.
void StageVehicle(int k);
// The staged vehicle is washed for free (a stuck garage's free wash).
void StartFreeWash();
// A vehicle bought and not yet washed and traded (a visit cut short), or -1.
int WaitingPurchase();
// The sale of vehicle k: it is traded, the result mark (1 profit, 2 loss) and its two
// label texts are kept, and nothing waits for a wash any more.
void RecordSale(int k, int mark, const std::string& word, const std::string& amount);
// The stored result of vehicle k's sale as the garage shows it: a mark other than 1 or 2
// reads 0, a word other than "PROFIT:" or "LOSS:" reads empty, an amount longer than 12
// characters reads empty.
struct SaleRecord {
  int mark = 0;
  std::string word, amount;
};
SaleRecord SaleRecordOf(int k);
// The visit ends without a sale (a free wash): nothing waits for a wash any more.
void EndVisitUnsold();
// The money text's last shown value ("lastSavedValue"), so a count-up starts from it;
// reads as `fallback` while absent, never past the coins.
int GarageCoinsShown(int fallback);
void SetGarageCoinsShown(int coins);

// ---- the claw machines and the shelf ----

enum class Machine { Toy, Gift, Candy };
bool MachineOpen(Machine m);
// Pays `price` claw coins and opens the machine; false, and nothing changes, when it is
// open already or the wallet is short.
bool BuyMachine(Machine m, int price);

// The toys on a shelf slot (by the slot's object name); a damaged count reads 0.
int ShelfToys(std::string_view slot);
// Writes a slot's count as 0 while it has never been written.
void KeepShelfSlot(std::string_view slot);
void PutShelfToy(std::string_view slot);
// Takes one toy off the slot; false when it is empty.
bool TakeShelfToy(std::string_view slot);

// ---- the garage's gift clock (its readers decode the stored texts themselves) ----

// A new countdown from `start` (the encoded start time) over `minutes`: no minute marks
// yet, a whole minute showing, and the countdown stored as running ("oldtimeset").
void StartGiftCountdown(const std::string& start, int minutes);
// The start moved (the clock was set back), or written the first time only while absent.
void MoveGiftStart(const std::string& start);
void KeepGiftStart(const std::string& start);
// The seconds of the minute showing, and one more whole minute gone (mark 1 .. 4).
void StoreGiftSeconds(int seconds);
void StoreGiftMinuteMark(int mark, int minutesLeft);
// The countdown has stopped running (it ran out, or the gift was opened).
void StopGiftCountdown();
// Whether the gift waits to be opened ("TimerRun" 1), saved at once.
void SetGiftReady(bool ready);

// ---- the daily gift ----

// The day of the gift cycle last collected ("LevelReward"), and when the child last left
// the game (the wall clock's text, "VremeIzlaska"); each saved at once.
void SetDailyGiftDay(int day);
void StoreDeparture(const std::string& when);

// ---- first times, counts and the shell's marks ----

// One more start of the app ("appStartedNumber", saturating); returns the new count.
int CountAppStart();
// The count as the rating prompt leaves it, and written as it reads while absent.
void SetAppStarts(int starts);
void KeepAppStarts();
// The carousel has been seen ("firstTime").
void MarkCarouselSeen();
// The claw shop's first-visit hand: 0 written while absent, 1 once the shelf was opened.
void KeepClawTutorial();
void MarkClawTutorialSeen();
// The first claw game of all counts one play and gives its prize once.
void CountFirstClawPlay();
// The rating prompt: answered ("alreadyRated"), or sent to the store page ("RateUs").
void MarkRated();
void MarkRatePageOpened();
// The privacy notice accepted ("privacy") and the policy page seen ("PrivacyPolicy").
void MarkPrivacyAccepted();
void MarkPrivacyPolicySeen();
// The back key's menu is open ("escbtn").
void SetBackMenuOpen(bool open);
// Whether the shell may play its sounds ("sounds"); and the loading screen's two marks.
void SetShellSounds(bool on);
void MarkLoadingSounds();

// ---- what a rewarded video unlocks (one key per ad object, by its object name) ----

// Unlocked for good: the object's key at 1, saved.
void UnlockByVideo(std::string_view adObject);
// One more video watched towards an unlock (saturating), saved; returns the count.
int CountVideoWatch(std::string_view adObject);

// ---- starting again ----

// Erases the game's progress, keeping this device's and the grown-ups' own choices and the
// play time already counted, the same keys a loaded progress file keeps
// (progress_file::Replace); the progress held in memory goes too, and every part is told.
void StartAgain();

// ---- watching ----

enum class Part { Stars, GarageCoins, ClawCoins, Vehicles, Garage, Machines, ShelfToys };
inline constexpr Part kEveryPart[] = {Part::Stars,  Part::GarageCoins, Part::ClawCoins, Part::Vehicles,
                                      Part::Garage, Part::Machines,    Part::ShelfToys};
// Called after every change of a part, with the part; returns an id for Unwatch.
int Watch(std::function<void(Part)> onChange);
void Unwatch(int id);

}  // namespace progress
