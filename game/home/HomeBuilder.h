#pragma once
// The home screen itself: the drawn background, the title, the mascot, the big play
// button, the settings button, the grown-ups' corner (rate us, privacy) and the loading
// overlay shown when the player comes back from inside the game. Buttons are bound to
// the home's behaviours here.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class HomeScene;
class MainMenuButton;
class MenuManager;

struct HomeScreen {
  engine::GameObject* play = nullptr;
  engine::GameObject* miniGames = nullptr;  // the claw-machine picture: off to "Mini_Games"
  engine::GameObject* settings = nullptr;
  engine::GameObject* rate = nullptr;
  engine::GameObject* privacy = nullptr;
  engine::GameObject* parents = nullptr;
  engine::GameObject* mascot = nullptr;
  engine::GameObject* loading = nullptr;
  engine::Image* progressBar = nullptr;
  // What the popups switch off while they show.
  std::vector<engine::GameObject*> buttons;
};

HomeScreen BuildHomeScreen(engine::GameObject* canvas, HomeScene& home, MainMenuButton& buttons, MenuManager& menus,
                           engine::GameObject* privacyPopUp, engine::GameObject* parentsCorner = nullptr);
// The loading overlay: above the popups, inactive until the home shows it.
void BuildHomeLoading(engine::GameObject* canvas, HomeScreen& screen);
