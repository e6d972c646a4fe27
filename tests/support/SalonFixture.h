#pragma once
// The wash salon as the game builds it, opened on what is stored: the tests of the wash
// scene, the garage trade, the garage's ads and the salon's looks all start from here.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/ads/IAdNetwork.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/progress/Keys.h"
#include "game/scenes/SceneBuilders.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"

namespace testsupport {

// The garage's test day: a fixed morning that game time moves on, and videos that are
// always there and play at once. The network is returned to count what was asked of it.
inline InstantAdNetwork* StartGarageDay() {
  engine::WallClock::SetFixed(1'798'106'400);  // 2026-12-24T10:00:00Z
  engine::WallClock::FollowGameTime(true);
  auto videos = std::make_shared<InstantAdNetwork>(true);
  AdNetworks::SetAll(videos);
  return videos.get();
}

// The garage as the salon finds it when it opens: its money (the garage's own vehicle
// already sold), and whether a bought vehicle waits to roll in, and which one.
inline void StoreGarage(int money, bool waiting = false, int carNo = 1) {
  Keys::TotalEarnCoins.Set(money);
  Keys::lastSavedValue.Set(money);
  Keys::firstTimeEnter.Set(1);
  Keys::isPerchesed.Set(waiting ? 1 : 0);
  Keys::car_no.Set(carNo);
}

class SalonTest : public ::testing::Test {
 protected:
  // Opens the salon on what is stored now, with a fresh log, and runs its first frames.
  void Load() {
    engine::Log::Clear();
    engine::SceneManager::Register("Gameplay", 3, BuildGameplayScene);
    engine::SceneManager::LoadSceneNow("Gameplay");
    engine::Engine::RunFrames(firstFrames);
    gp = Gameplay::Instance;
    mv = MoveVehicle::instance.get();
    c = Cars_controler_scritp::ins;
    ASSERT_NE(gp, nullptr);
    ASSERT_NE(mv, nullptr);
    ASSERT_NE(c, nullptr);
  }
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path, true); }

  int firstFrames = 1;  // frames run after opening, before the test looks
  Gameplay* gp = nullptr;
  MoveVehicle* mv = nullptr;
  Cars_controler_scritp* c = nullptr;
};

}  // namespace testsupport
