// A look at the reward panels on their own, over the salon's backdrop: "RewardBoxes"
// opens the gift boxes, "RewardStars" the star panel (27 stars when the last wash left
// none). Not part of any flow of the game; scripts and tests open them with --scene.
#include "engine/core/Scene.h"
#include "game/garage/RewardPanels.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/progress/GameData.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;

void BuildRewardPreviewScene(Scene&, const std::string& open) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  GameData::Init();
  MainCamera(5.4f, Color::Hex(0xbfe9ff));
  GameObject* canvas = ScreenCanvas("Canvas");
  WashPic(canvas, "Backdrop", "salon_bg.svg", {0, 0}, {1920, 1080});
  GameObject* gift = BuildGiftBoxes(canvas);
  GameObject* stars = BuildStarPanel(canvas);
  if (open == "gift") gift->SetActive(true);
  if (open == "stars") {
    if (GameData::CollectedStars == 0) GameData::CollectedStars = 27;
    stars->SetActive(true);
  }
}
