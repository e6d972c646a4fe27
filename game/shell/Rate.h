#pragma once
// The rate popup "PopUpRate" of the home scene: five stars. A press lights the stars up to
// it and counts as rated; four or five stars also offer the store page (after the
// grown-ups' check, and only when a store address is set). "No thanks" declines for good.
// Stars: "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG<i>/Star", i = 1..5.
#include <string>

#include "engine/core/Behaviour.h"

class Rate : public engine::Behaviour {
  BW_COMPONENT(Rate)

 public:
  Rate();

  static int alreadyRated;
  static int appStartedNumber;

  std::string rateURL;  // from the setting "rateUrlAndroid" when the popup starts
  bool rateClicked = false;

  void Start() override;
  void OnEnable() override;

  void RateClicked(int number);
  void NoThanks();
  void ShowRateMenu();
  // The stored flag as the game reads it, 0 or 1 (a text or a negative number: not rated).
  static int StoredAlreadyRated();

 private:
  void LightStars(int number);
  void CloseRate();
};
