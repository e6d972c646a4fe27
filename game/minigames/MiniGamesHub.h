#pragma once
// The mini-games' hub ("Mini_Games"): one door to the claw machines, one to the bunny
// shop, and home. The back key goes home too.
#include <string>

#include "engine/core/Behaviour.h"

class MiniGamesHub : public engine::Behaviour {
  BW_COMPONENT(MiniGamesHub)

 public:
  MiniGamesHub();
  void Start() override;

  void OnClickClawMachines();
  void OnClickBunnyShop();
  void OnClickHome();
  void btnBackClick() { OnClickHome(); }

  static constexpr const char* kBunnyShopScene = "BunnyShop";

 private:
  void Leave(const std::string& scene);
  bool leaving_ = false;
};
