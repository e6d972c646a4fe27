#include "game/garage/GarageVisit.h"

#include "game/garage/Cars_controler_scritp.h"
#include "game/shell/Visit.h"

namespace garage {

namespace {

// Forwards to the garage controller of the salon, when there is one.
class TradeSide final : public visit::GarageSide {
 public:
  void OfferOpened() override {
    if (Cars_controler_scritp* c = Cars_controler_scritp::ins) c->OpenOffer();
  }
  void Paged(int shown, bool forward) override {
    if (Cars_controler_scritp* c = Cars_controler_scritp::ins) c->GaragePaged(shown, forward);
  }
};

}  // namespace

void ServeVisit() {
  static TradeSide side;
  visit::Serve(side);
}

}  // namespace garage
