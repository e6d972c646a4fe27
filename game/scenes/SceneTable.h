#pragma once
// Every scene the game loads, with its build position.
//
// Build order (positions that behaviours load by number are marked):
//    0  SplashScene           start-up logo            (BackHome.LoadHome loads 0)
//    1  MainScene             home                     (SceneSwitch loads 1; the home
//                                                       scene's back key acts only here)
//    2  SelectCar             vehicle selection        (the home menu's "next level" loads 2)
//    3  Gameplay              the wash salon
//    4  Mini_Games            the claw games' hub
//    5  ClawMachineSelection  choose a claw machine
//    6  LoadingScene          balloon-popping wait before a claw scene
//    7  MainMenu              the mini-games' menu     (the squishy-ball toy returns to 7)
//    8..11 Machine2..Machine5 the claw machines
//   12  ShopScene             machine and toy shop
//   13  Splash                the intro splash (IntroLoading), the same logo as 0
//   14  GameplayLoading       the short loading scene that may sit before the wash
//   15  BunnyShop             the candy stall and the ticket house (from the hub)
//   16  RestTime              "time for a rest" once the play-time limit is up
//
// A scene that is not built yet loads a placeholder showing a picture of its purpose.
// When a scene's own builder lands, point its row in SceneTable.cpp at it.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

struct GameSceneInfo {
  std::string name;
  int buildIndex;
  std::string picture;         // placeholder picture (ui/loading_placeholder_<picture>.svg)
  engine::SceneBuilder build;  // empty: the placeholder
  bool curtain = false;        // the placeholder brings the scene-change curtain
};

const std::vector<GameSceneInfo>& GameSceneTable();

// Registers every scene of the table with engine::SceneManager::Register.
void RegisterGameScenes();
