#pragma once
// The garage trade's arithmetic on its own: what a purchase costs, what a sale brings
// and whether it was a profit or a loss, the doubled profit, and the thresholds the
// garage's hints use. Plain numbers in and out, so every rule can be checked by a table.
#include <string>

#include "game/garage/GarageTable.h"

namespace trade {

inline constexpr int kLastGarage = garage::kGarages - 1;
// A vehicle counts as nearly affordable while the money is short by less than this.
inline constexpr int kNearlyAffordable = 40;
// The video unlock of the next garage shows from this share (in percent) of its price.
inline constexpr int kVideoUnlockPercent = 80;

// What a purchase leaves, or false (and nothing paid) when the money is short.
bool CanPay(int money, int price);

// One sale: a vehicle bought for `bought` and sold to a buyer offering `offer`.
struct Sale {
  int revenue = 0;     // offer - bought: what the sale made (negative for a loss)
  bool loss = false;   // sold under its price
  std::string word;    // "PROFIT:" or "LOSS:", as the garage keeps it per vehicle
  std::string amount;  // the profit or the loss, always without a sign
  int mark = 0;        // the stored mark of the vehicle: 1 profit, 2 loss
};
Sale SaleOf(int offer, int bought);

// What doubling a sale's profit adds: the profit once more, and nothing after a loss
// (that would take the loss a second time) or a sale that made nothing.
int DoublingBonus(const Sale& sale);

bool NearlyAffordable(int money, int price);
// Whether the next garage can be bought from garage `garage` with `money`.
bool CanOpenNextGarage(int garage, int money);
// Whether the money has reached the share of the next garage's price that the video
// unlock asks for.
bool NearNextGarage(int garage, int money);

}  // namespace trade
