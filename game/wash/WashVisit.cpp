/*
 * Carries out the visit's requests on the wash controller and the vehicle staging. Most calls look
 * up the current instance when they arrive and keep no pointer, so a replaced controller is picked
 * up by the next call. With no instance they quietly do nothing, and the garage query answers
 * nullopt.
 */
#include "game/wash/WashVisit.h"

#include <string>

#include "game/shell/Visit.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"

namespace wash {

namespace {

void Show(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// Forwards to whichever controller and staging the salon has now.
class SalonSide final : public visit::WashSide {
 public:
  std::optional<int> ShownGarage() const override {
    if (Gameplay* gp = Gameplay::Instance) return gp->count;
    return std::nullopt;
  }
  void ShowGarage(int garage) override {
    if (Gameplay* gp = Gameplay::Instance) gp->count = garage;
  }
  void ShowCoins(int coins) override {
    if (Gameplay* gp = Gameplay::Instance; gp && gp->total_coins) gp->total_coins->text = std::to_string(coins);
  }
  void CloseOffer() override {
    if (Gameplay* gp = Gameplay::Instance) Show(gp->OfferPanleCanvce.get(), false);
  }
  void OpenChoice() override {
    if (Gameplay* gp = Gameplay::Instance) Show(gp->carSelectionpanle.get(), true);
  }
  void EndAd() override {
    // Switching the ad object on asks for the advertisement; it goes off again at once.
    if (Gameplay* gp = Gameplay::Instance; gp && gp->vedioAd && !gp->vedioAd->activeSelf()) {
      gp->vedioAd->SetActive(true);
      gp->vedioAd->SetActive(false);
    }
  }
  void Bank() override {
    if (Gameplay* gp = Gameplay::Instance) gp->StartCoroutine("GoToTestCar");
    if (MoveVehicle::instance) MoveVehicle::instance->CheckedLastLock();
  }
  void SendVehicleBack() override {
    if (MoveVehicle::instance) MoveVehicle::instance->MoveVehicleBack();
  }
  // SelectedCar is static, so the choice is stored even while no staging object exists.
  void WashNext(int k) override { MoveVehicle::SelectedCar = k; }
};

}  // namespace

void ServeVisit() {
  // Static, so the object handed to Serve stays valid after this call and is the same one on every
  // repeat.
  static SalonSide side;
  visit::Serve(side);
}

}  // namespace wash
