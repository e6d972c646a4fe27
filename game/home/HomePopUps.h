#pragma once
// The popups of the home scene, under "Canvas/PopUps", each with the behaviours it
// carries: settings (SoundSettings), the rate request (Rate), the "rate us" panel
// (Rate_us_with_stars, RateUs, PopUpRateScript_Tumsk), privacy (privacy_policy), the
// first-visit privacy notice (Privacy_polocy), exit (exit_script), the daily gift
// (DailyRewards), the message popup, and the grown-ups' check (ParentalGate) on top.
#include "engine/core/GameObject.h"

class MenuManager;

struct HomePopUps {
  engine::GameObject* root = nullptr;  // "PopUps"
  engine::GameObject* settings = nullptr;
  engine::GameObject* rate = nullptr;
  engine::GameObject* rateUs = nullptr;
  engine::GameObject* privacy = nullptr;
  engine::GameObject* privacyNotice = nullptr;
  engine::GameObject* exit = nullptr;
  engine::GameObject* dailyReward = nullptr;
  engine::GameObject* message = nullptr;
  engine::GameObject* parents = nullptr;
  engine::GameObject* gate = nullptr;
};

HomePopUps BuildHomePopUps(engine::GameObject* canvas, MenuManager& menus);
// The grown-ups' check on its own (inactive), for a scene that needs one outside the home.
engine::GameObject* BuildParentalGatePopUp(engine::GameObject* popups);
