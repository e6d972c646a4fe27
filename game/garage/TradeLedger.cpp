/*
 * Works out the garage trade as functions without state: whether a price can be paid, what a sale
 * made, and the limits for the next garage.
 */
#include "game/garage/TradeLedger.h"

namespace trade {

bool CanPay(int money, int price) { return price >= 0 && money >= price; }

Sale SaleOf(int offer, int bought) {
  Sale s;
  // Subtracted in 64 bits so it cannot overflow. Bought for 100 and sold at 70: revenue -30, loss
  // true, amount "30".
  const long long made = static_cast<long long>(offer) - bought;
  s.revenue = static_cast<int>(made);
  s.loss = offer < bought;
  s.word = s.loss ? "LOSS:" : "PROFIT:";
  s.amount = std::to_string(s.loss ? -made : made);
  s.mark = s.loss ? 2 : 1;
  return s;
}

int DoublingBonus(const Sale& sale) { return !sale.loss && sale.revenue > 0 ? sale.revenue : 0; }

// Whole numbers: short by less than the margin (or not short at all).
bool NearlyAffordable(int money, int price) {
  return static_cast<long long>(price) - money < kNearlyAffordable;
}

bool CanOpenNextGarage(int garage, int money) {
  // The garage test comes first, so no price is asked for beyond the last garage.
  return garage < kLastGarage && money >= garage::NextGaragePrice(garage);
}

bool NearNextGarage(int garage, int money) {
  // Cross-multiplied to stay in whole numbers: for a price of 500, 400 passes and 399 does not.
  return static_cast<long long>(money) * 100 >= static_cast<long long>(kVideoUnlockPercent) * garage::NextGaragePrice(garage);
}

}  // namespace trade
