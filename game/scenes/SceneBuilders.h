#pragma once
// Builders of the game's scenes, one file each (<Name>SceneBuilder.cpp); SceneTable.h
// registers them by name and build position.
#include <string>

#include "engine/core/Scene.h"

void BuildSplashScene(engine::Scene& scene);
// The home scene ("MainScene"): play, settings, the grown-ups' corner and the popups.
void BuildMainScene(engine::Scene& scene);
// The vehicle selection ("SelectCar"): the carousel, the star balance and the way into the wash.
void BuildSelectCarScene(engine::Scene& scene);
// The wash salon ("Gameplay").
void BuildGameplayScene(engine::Scene& scene);
// The short loading scene before the wash (spinning wheels, revving engine).
void BuildGameplayLoadingScene(engine::Scene& scene);
// A claw machine ("Machine2" .. "Machine5"; the number is the name's last digit).
void BuildMachineScene(engine::Scene& scene);
// A stand-in for a scene not built yet: a drawn background, a picture of what the
// scene is for, its name in small text, a camera, a canvas and the "BlockAll" layer.
void BuildPlaceholderScene(engine::Scene& scene, const std::string& picture);
// The reward panels on their own ("gift" or "stars" opens one; anything else neither).
void BuildRewardPreviewScene(engine::Scene& scene, const std::string& open);
// The mini-games' hub ("Mini_Games"): the claw machines' door, the bunny shop's door, home.
void BuildMiniGamesScene(engine::Scene& scene);
// The claw machines' lobby with the machine shop ("ClawMachineSelection").
void BuildClawMachineSelectionScene(engine::Scene& scene);
// The balloon game on the way into a claw scene ("LoadingScene").
void BuildBalloonLoadingScene(engine::Scene& scene);
// The bunny shop with its candy stall and the ticket house ("BunnyShop").
void BuildBunnyShopScene(engine::Scene& scene);
// The machine and toy shop with the toy shelf ("ShopScene").
void BuildShopScene(engine::Scene& scene);
// "Time for a rest" ("RestTime"): the sleeping mascot under the moon, after play time is up.
void BuildRestTimeScene(engine::Scene& scene);
