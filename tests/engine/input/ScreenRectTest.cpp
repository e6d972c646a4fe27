/*
 * Checks that ScreenRectOf turns a collider's world bounds into a screen rectangle and returns
 * false for a null object.
 */
#include <gtest/gtest.h>

#include "engine/input/ScreenRect.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class ScreenRectTest : public uitest::UiScene {};

TEST_F(ScreenRectTest, CollidersUseTheirWorldBounds) {
  GameObject* g = GameObject::Create("Nozzle");
  g->transform()->SetPosition({-1, 2, 0});
  g->AddComponent<BoxCollider2D>()->size = {2, 1};
  Engine::RunFrames(3);
  Rect r;
  ASSERT_TRUE(ScreenRectOf(g, r));
  // With 100 pixels per unit around (960, 540), the centre (-1, 2) maps to (860, 740).
  EXPECT_NEAR(r.center().x, 960 - 100, 0.5f);
  EXPECT_NEAR(r.center().y, 540 + 200, 0.5f);
  EXPECT_NEAR(r.width, 200, 0.5f);
  EXPECT_FALSE(ScreenRectOf(nullptr, r));
}

}  // namespace
