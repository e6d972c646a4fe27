// The trade's arithmetic as tables: sales, doubling, and the garage thresholds.
#include <gtest/gtest.h>

#include <climits>

#include "game/garage/TradeLedger.h"

namespace {

// Runs fixed tables of inputs through the pure functions of the trade ledger, with no scene, store
// or clock. Sales are checked field by field from one computed result, while payments and garage
// thresholds are pinned on both sides of each boundary.
TEST(TradeLedger, SalesMakeAProfitOrALoss) {
  struct Case {
    int offer, bought;
    int revenue;
    bool loss;
    const char* word;
    const char* amount;
    // 1 for a profit, break-even included, and 2 for a loss; the amount text drops the sign, so 70
    // for 100 gives "30".
    int mark;
    int bonus;
  };
  const Case cases[] = {
      {130, 100, 30, false, "PROFIT:", "30", 1, 30},
      {70, 100, -30, true, "LOSS:", "30", 2, 0},  // no doubling of a loss
      {100, 100, 0, false, "PROFIT:", "0", 1, 0},  // even: a profit of nothing
      {2500, 2100, 400, false, "PROFIT:", "400", 1, 400},
      {0, 50, -50, true, "LOSS:", "50", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offer) + " for " + std::to_string(c.bought));
    const trade::Sale s = trade::SaleOf(c.offer, c.bought);
    EXPECT_EQ(s.revenue, c.revenue);
    EXPECT_EQ(s.loss, c.loss);
    EXPECT_EQ(s.word, c.word);
    EXPECT_EQ(s.amount, c.amount);
    EXPECT_EQ(s.mark, c.mark);
    EXPECT_EQ(trade::DoublingBonus(s), c.bonus);
  }
}

TEST(TradeLedger, PaymentsAndGarageThresholds) {
  struct Pay { int money, price; bool ok; };
  // An exact match pays and a zero price is payable with nothing, but a negative price is refused
  // although 50 exceeds -1.
  for (Pay p : {Pay{100, 100, true}, Pay{99, 100, false}, Pay{0, 0, true}, Pay{50, -1, false},
                Pay{INT_MAX, INT_MAX, true}}) {
    EXPECT_EQ(trade::CanPay(p.money, p.price), p.ok) << p.money << " for " << p.price;
  }

  struct Near { int money, price; bool near; };
  // The boundary is strict: 61 towards 100 is near, 60 is not.
  for (Near n : {Near{61, 100, true}, Near{60, 100, false}, Near{200, 100, true}, Near{0, INT_MAX, false}}) {
    EXPECT_EQ(trade::NearlyAffordable(n.money, n.price), n.near) << n.money << " for " << n.price;
  }

  // Garage 0's next one costs 1000; the last garage has no next one.
  struct Garage { int garage, money; bool open, near; };
  // Opening needs the full 1000, while near starts at 80 percent, so 800 passes and 799 fails. The
  // last garage never opens another, yet still reports near at INT_MAX.
  for (Garage g : {Garage{0, 1000, true, true}, Garage{0, 999, false, true}, Garage{0, 800, false, true},
                   Garage{0, 799, false, false}, Garage{trade::kLastGarage, INT_MAX, false, true},
                   Garage{3, 4000, true, true}, Garage{3, INT_MAX, true, true}}) {
    SCOPED_TRACE("garage " + std::to_string(g.garage) + " with " + std::to_string(g.money));
    EXPECT_EQ(trade::CanOpenNextGarage(g.garage, g.money), g.open);
    EXPECT_EQ(trade::NearNextGarage(g.garage, g.money), g.near);
  }
}

}  // namespace
