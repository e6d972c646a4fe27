#pragma once
// The selection scene's top bar and its panels, wired to the controller:
//   btnBack (home), the star counter (a star and the balance), the mascot
//   "DodedCharacter" beside it, btnSettings; "DailyRewardParticles" over the counter;
//   PopUps/PopUpSettings (sound and vibration switches) and PopUps/PopUpRate (five
//   stars for the grown-ups, every third start until they rated).
#include "engine/core/GameObject.h"

class MenuManager;
class SelectCar;

void BuildSelectionHud(engine::GameObject* hud, engine::GameObject* popups, MenuManager* menus, SelectCar& sc);
