#pragma once
// What the child owns, with one way to change each part: earn, spend (refused when
// short) and set. Every change writes all the stored forms the game's keys need, saves,
// and tells whoever watches. Screens read from here instead of keeping their own copies;
// GameData::TotalStars is this model's view of the star balance.
#include <functional>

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

// ---- watching ----

enum class Part { Stars, GarageCoins, ClawCoins };
// Called after every change of a part, with the part; returns an id for Unwatch.
int Watch(std::function<void(Part)> onChange);
void Unwatch(int id);

}  // namespace progress
