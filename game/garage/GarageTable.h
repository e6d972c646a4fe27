#pragma once
// The garage's price list: what each of the 48 vehicles costs and what the six buyers
// offer for it once washed. Garage g holds vehicles 6g .. 6g + 5 and opens for
// 1000 x g coins. The numbers are worked out so that:
//  - the whole first garage is affordable from the 100 starting coins;
//  - every buyer but the grumpy one (panel 0) pays more than the price;
//  - selling the six vehicles of a garage to the meanest friendly buyer earns enough to
//    open the next garage and still buy its cheapest vehicle, so washing alone gets a
//    child through all eight garages.
#include <array>

namespace garage {

inline constexpr int kGarages = 8;
inline constexpr int kPerGarage = 6;
inline constexpr int kVehicles = kGarages * kPerGarage;
inline constexpr int kBuyers = 5;       // regular buyer panels; index 5 is the best offer
inline constexpr int kOffers = kBuyers + 1;
inline constexpr int kFaces = 11;       // faces per buyer list
inline constexpr int kStartCoins = 100;

// Coins to open garage g + 1 from garage g ("garage2" = g).
constexpr int NextGaragePrice(int g) { return 1000 * (g + 1); }

struct PriceRow {
  int buy;
  std::array<int, kOffers> offers;
};

namespace detail {
// Cheapest vehicle of each garage.
inline constexpr std::array<int, kGarages> kBase{50, 300, 600, 900, 1200, 1500, 1800, 2100};

// The smallest friendly profit of each garage, from the progression rule above.
constexpr std::array<int, kGarages> MinProfits() {
  std::array<int, kGarages> a{};
  int money = kStartCoins;
  for (int g = 0; g < kGarages; ++g) {
    const int next = g + 1 < kGarages ? NextGaragePrice(g) + kBase[g + 1] : 0;
    int need = next - money;
    int per = need <= 0 ? 0 : (need + kPerGarage - 1) / kPerGarage;
    per = ((per + 9) / 10) * 10;
    if (per < 40) per = 40;  // a sale always feels like a win
    a[g] = per;
    money += kPerGarage * per - (g + 1 < kGarages ? NextGaragePrice(g) : 0);
  }
  return a;
}

constexpr std::array<PriceRow, kVehicles> Rows() {
  std::array<PriceRow, kVehicles> rows{};
  constexpr auto minProfit = MinProfits();
  for (int k = 0; k < kVehicles; ++k) {
    const int g = k / kPerGarage, j = k % kPerGarage;
    const int b = kBase[g] + 10 * j;
    const int a = minProfit[g] + 10 * j;
    int loss = ((b / 5) / 10) * 10;
    if (loss < 10) loss = 10;
    rows[k] = {b, {b - loss, b + a, b + a * 5 / 4, b + a * 3 / 2, b + a * 2, b + a * 3}};
  }
  return rows;
}
}  // namespace detail

inline constexpr std::array<PriceRow, kVehicles> kPrices = detail::Rows();

}  // namespace garage
