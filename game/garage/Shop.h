#pragma once
// The persistent shop object: builds the catalogue and loads the progress once, counts
// a reward up in the balance texts ("AnimiranjeDodavanjaVrednosti"), then celebrates
// with particles, a cheerful mascot and, every third app start, the rate popup.
//
// One shop lives for the whole run: a second one removes its own object (it still asks
// GameData to initialise, which does nothing the second time).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class Shop : public engine::Behaviour {
  BW_COMPONENT(Shop)

 public:
  Shop();

  static engine::Ref<Shop> Instance;

  std::vector<engine::Ref<engine::Text>> txtFields;
  int StartVal = 0;
  int ValToAdd = 0;

  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  // Coin sound, the celebration after 1 s, and the count-up of txtFields from _Start by
  // _Add, each step shown as message + value.
  void AnimiranjeDodavanjaVrednosti(int _Start, int _Add, std::string message);
  void DailyRewardParticlePlay();
  void ShowPopUpRate();

  // The count-up's step bounds for an amount: 17.5 % and 22 % of it, rounded down, never
  // 0 (so the loop always moves). Negative amounts count down with negative steps.
  static void StepBounds(int amount, int& upper, int& lower);

  // The shop object of the run: the live one, else a new "Shop" kept across scenes.
  static engine::GameObject* CreateInScene();

 private:
  engine::Routine CountUp(std::string message);
  engine::Routine Happy();
  engine::Routine Normal();
  void WriteAll(const std::string& message, long long value);
  engine::Coroutine countUp_;
};
