#pragma once
// A wash visit, between the wash and the garage trade. The two never include each other:
// the wash tells the trade what happens (the sale offer opened, the vehicle choice paged)
// and the trade asks the visit for its part (bank the stars, send the vehicle back, wash
// the vehicle it sold next). Each side serves itself here when its first controller is
// made; until then, and in a scene or test without it, the side does nothing.
#include <optional>

namespace visit {

// The wash's part, asked by the trade.
class WashSide {
 public:
  virtual ~WashSide() = default;
  // The garage panel the vehicle choice shows; none without a wash.
  virtual std::optional<int> ShownGarage() const { return std::nullopt; }
  virtual void ShowGarage(int /*garage*/) {}
  // The salon's own coin counter.
  virtual void ShowCoins(int /*coins*/) {}
  // The sale offer goes; the vehicle choice comes.
  virtual void CloseOffer() {}
  virtual void OpenChoice() {}
  // The advertisement at a visit's end gets its turn.
  virtual void EndAd() {}
  // The visit's stars are banked, and the next carousel vehicle unlocks when it is due.
  virtual void Bank() {}
  // The vehicle on the lift rolls back to the garage.
  virtual void SendVehicleBack() {}
  // Garage vehicle k is the one the next visit washes.
  virtual void WashNext(int /*k*/) {}
};

// The trade's part, told by the wash.
class GarageSide {
 public:
  virtual ~GarageSide() = default;
  // The sale offer has opened over the salon: the first buyer comes in.
  virtual void OfferOpened() {}
  // The vehicle choice has paged to garage panel `shown`, forward or back.
  virtual void Paged(int /*shown*/, bool /*forward*/) {}
};

// The sides served, or one that does nothing.
WashSide& Wash();
GarageSide& Garage();
// A side lives as long as the program (a side keeps no state of its own).
void Serve(WashSide& side);
void Serve(GarageSide& side);

}  // namespace visit
