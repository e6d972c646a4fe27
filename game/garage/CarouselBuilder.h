#pragma once
// The selection scene's carousel area, and what a started or bought vehicle leads to:
//
//   SliderCanvas (world canvas)  ItemsSlider (the touch band) / Panel1..3
//                                  each: Stage, Item, Lock, TextBG, Text
//   on the scene's HUD canvas    btnPrev, btnNext, btnPlay
//   world effects                run_effect (exhaust and stars), unlock_effect (confetti)
//   popups                       PopUpUnlock: the vehicle, how many stars it still needs,
//                                a picture of how stars are earned, and the OK button
//   LoadingCanvas (on top of everything, the input block too)
//                                LoadingScreen: road, the chosen vehicle, the bar, the
//                                waiting bubbles, the tap-to-go button; LoadingHandler
//                                preloads the wash and takes a tap anywhere once ready
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ItemsSlider;
class LoadingHandeler_Ume;
class MenuManager;

struct CarouselParts {
  ItemsSlider* slider = nullptr;
  engine::GameObject* unlockPanel = nullptr;
  engine::GameObject* loadingScreen = nullptr;
  LoadingHandeler_Ume* loadingHandler = nullptr;
};

// The carousel with its buttons on `hud`, its unlock panel under `popups` (closed
// through `menus`), its effects and the loading screen.
CarouselParts BuildCarousel(engine::GameObject* hud, engine::GameObject* popups, MenuManager* menus);

// A popup panel under `popups`: a shade that covers the screen (a tap on it closes the
// panel), an "AnimationHolder" that grows in and out with a card of `cardSize`, and
// the panel's Menu. Closing goes through `menus` when there is one.
engine::GameObject* BuildPopUpPanel(const char* name, engine::GameObject* popups, engine::Vec2 cardSize,
                                    MenuManager* menus);
// A round picture button that answers every press with a click and a squash.
engine::GameObject* RoundButton(const char* name, engine::GameObject* parent, engine::Vec2 at, float size,
                                const char* art, std::function<void()> click);
