#pragma once
// Builders of the two reward panels. Each makes its whole object tree under `canvas`
// (a 1920x1080 UI canvas), inactive; the garage opens them:
//
//   GameObject* gift = BuildGiftBoxes(canvas);  // showingBoxCoins on it
//   gift->SetActive(true);                      // shows and shuffles; NoThaksl() closes
//   GameObject* stars = BuildStarPanel(canvas); // Star_Controller on it
//   stars->SetActive(true);                     // counts GameData::CollectedStars in
#include "engine/core/GameObject.h"

engine::GameObject* BuildGiftBoxes(engine::GameObject* canvas, const std::string& name = "GiftBoxes");
engine::GameObject* BuildStarPanel(engine::GameObject* canvas);
