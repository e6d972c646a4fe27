/*
 * Turns a fixed table of scenes into registrations with the scene manager. RegisterGameScenes
 * takes each row's builder, or makes a placeholder one where the row has none, and wraps it in a
 * second function that adds the play-time keeper. Wrapping only prepares functions: no scene is
 * built until one of them is called.
 */
#include "game/scenes/SceneTable.h"

#include "game/shell/Curtain.h"
#include "game/scenes/SceneBuilders.h"
#include "game/home/PlayTime.h"

using namespace engine;

const std::vector<GameSceneInfo>& GameSceneTable() {
  // Built on the first call and kept, so the returned reference stays valid. Position 7 has no
  // row.
  static const std::vector<GameSceneInfo> table = {
      {"SplashScene", 0, "", BuildSplashScene},
      {"MainScene", 1, "home", BuildMainScene},
      {"SelectCar", 2, "car", BuildSelectCarScene},
      {"Gameplay", 3, "wash", BuildGameplayScene, true},
      {"Mini_Games", 4, "games", BuildMiniGamesScene},
      {"ClawMachineSelection", 5, "claw", BuildClawMachineSelectionScene},
      {"LoadingScene", 6, "balloons", BuildBalloonLoadingScene},
      {"Machine2", 8, "claw", BuildMachineScene},
      {"Machine3", 9, "claw", BuildMachineScene},
      {"Machine4", 10, "claw", BuildMachineScene},
      {"Machine5", 11, "claw", BuildMachineScene},
      {"ShopScene", 12, "shop", BuildShopScene},
      {"Splash", 13, "", BuildSplashScene},
      {"GameplayLoading", 14, "", BuildGameplayLoadingScene},
      {"BunnyShop", 15, "shop", BuildBunnyShopScene},
      {"RestTime", 16, "", BuildRestTimeScene},
  };
  return table;
}

void RegisterGameScenes() {
  for (const GameSceneInfo& s : GameSceneTable()) {
    // A copy, so the wrapping below leaves the table's own row unchanged.
    SceneBuilder b = s.build;
    if (!b) {
      std::string picture = s.picture;
      bool curtain = s.curtain;
      b = [picture, curtain](Scene& scene) {
        BuildPlaceholderScene(scene, picture);
        if (curtain) CreateCurtain();
      };
    }
    // Every scene keeps the play-time keeper (it persists; the first scene makes it).
    b = [b = std::move(b)](Scene& scene) {
      b(scene);
      PlayTime::CreateInScene();
    };
    SceneManager::Register(s.name, s.buildIndex, std::move(b));
  }
}
