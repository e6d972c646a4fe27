/*
 * Checks which sprites reach the renderer's draw list, in what order and at which output
 * rectangle. Each test builds a small scene, runs a frame and reads back the list that frame left,
 * through Names for the order or Call for one object's rectangle. The renderer is started with
 * InitNull, except in the test that covers running with no backend, so results are compared as
 * recorded draws and no pixels are read.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTestUtil.h"

namespace engine {
namespace {

using rendertest::MakeSpriteObject;

using rendertest::Call;
using rendertest::Names;

TEST(DrawOrder, LayerThenOrderThenHierarchy) {
  SortingLayers::Define("Background", -10);
  SortingLayers::Define("Front", 10);
  Renderer::InitNull();

  // The layer outranks the order: Top has the lowest order, -100, yet comes last, while Back comes
  // first despite its order of 5.
  auto* top = MakeSpriteObject("Top", "bubble.svg", {50, 50});
  top->sortingLayerName = "Front";
  top->sortingOrder = -100;
  auto* a = MakeSpriteObject("A", "bubble.svg", {50, 50});
  // A child with equal keys follows its parent and precedes the parent's next sibling, hence A,
  // A1, B.
  MakeSpriteObject("A1", "bubble.svg", {50, 50}, a->gameObject());
  MakeSpriteObject("B", "bubble.svg", {50, 50});
  MakeSpriteObject("C", "bubble.svg", {50, 50})->sortingOrder = -1;
  auto* back = MakeSpriteObject("Back", "bubble.svg", {50, 50});
  back->sortingLayerName = "Background";
  back->sortingOrder = 5;
  // Unknown layers sort as Default.
  MakeSpriteObject("Stray", "bubble.svg", {50, 50})->sortingLayerName = "NoSuchLayer";

  // Not drawn: inactive (itself or a parent), disabled, invisible, without a sprite.
  MakeSpriteObject("Hidden", "bubble.svg", {50, 50})->gameObject()->SetActive(false);
  auto* hiddenParent = GameObject::Create("HiddenParent");
  // The child's own active flag is left alone, so only the parent's state can keep it out of the
  // list.
  MakeSpriteObject("UnderHidden", "bubble.svg", {50, 50}, hiddenParent);
  hiddenParent->SetActive(false);
  MakeSpriteObject("Disabled", "bubble.svg", {50, 50})->SetEnabled(false);
  MakeSpriteObject("Clear", "bubble.svg", {50, 50})->color.a = 0;
  MakeSpriteObject("NoSprite", "bubble.svg", {50, 50})->sprite = nullptr;

  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Back", "C", "A", "A1", "B", "Stray", "Top"}));

  // Reordering siblings reorders equal keys; the list is rebuilt every frame.
  a->transform()->SetAsLastSibling();
  // A1 moves along with its parent, so the pair lands after Stray but still before Top, whose
  // layer is higher.
  Engine::RunFrames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Back", "C", "B", "Stray", "A", "A1", "Top"}));
}

TEST(DrawOrder, NothingWithoutABackend) {
  MakeSpriteObject("A", "bubble.svg", {50, 50});
  Engine::RunFrames(1);
  EXPECT_TRUE(Renderer::DrawList().empty());
  EXPECT_EQ(Renderer::backend(), nullptr);
}

// Placement of a 100x100 px sprite through camera and letterbox.
struct PlaceCase {
  const char* what;
  int outW, outH;
  Vec3 pos;
  Vec2 pivot;
  Vec3 camPos;
  // Expected rectangle in output pixels, with x and y at its top-left corner and y growing
  // downwards.
  RectF dest;
};

class SpritePlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SpritePlacement, LandsWhereTheCameraSeesIt) {
  const PlaceCase c = GetParam();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition(c.camPos);
  Renderer::InitNull(c.outW, c.outH);
  auto* sr = MakeSpriteObject("S", "bubble.svg", {100, 100}, nullptr, c.pos);
  // Replaces the helper's sprite, because MakeSpriteObject has no pivot parameter.
  sr->sprite = MakeSprite("bubble.svg", {100, 100}, c.pivot);
  Renderer::DrawFrame();
  const DrawCall* d = Call("S");
  // Call gives null for an object that was not drawn, so the test must stop here before reading
  // the rectangle.
  ASSERT_NE(d, nullptr) << c.what;
  EXPECT_NEAR(d->dest.x, c.dest.x, 0.01f) << c.what;
  EXPECT_NEAR(d->dest.y, c.dest.y, 0.01f) << c.what;
  EXPECT_NEAR(d->dest.w, c.dest.w, 0.01f) << c.what;
  EXPECT_NEAR(d->dest.h, c.dest.h, 0.01f) << c.what;
}

// At full size one world unit covers 100 pixels. For the bottom-left pivot at (1, 1), the pivot
// lands at 960 + 100 = 1060 and 540 - 100 = 440, and the picture rises 100 from there, giving y
// 340. The 2560 window adds a 320 bar on the left, so x is 910 + 320 = 1230.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(PlaceCase{"centre", 1920, 1080, {0, 0, 0}, {0.5f, 0.5f}, {0, 0, -10}, {910, 490, 100, 100}},
                      PlaceCase{"half-size window", 960, 540, {0, 0, 0}, {0.5f, 0.5f}, {0, 0, -10}, {455, 245, 50, 50}},
                      PlaceCase{"wide window bars", 2560, 1080, {0, 0, 0}, {0.5f, 0.5f}, {0, 0, -10}, {1230, 490, 100, 100}},
                      PlaceCase{"pivot bottom-left", 1920, 1080, {1, 1, 0}, {0, 0}, {0, 0, -10}, {1060, 340, 100, 100}},
                      PlaceCase{"camera moved", 1920, 1080, {0, 0, 0}, {0.5f, 0.5f}, {2, -1, -10}, {710, 390, 100, 100}}));

TEST(DrawOrder, CullsWhatIsOffScreen) {
  Renderer::InitNull();
  // Its centre lies 3000 reference pixels right of the middle, far beyond the 960 to the frame's
  // edge.
  MakeSpriteObject("Far", "bubble.svg", {100, 100}, nullptr, {30, 0, 0});
  // Half inside the left edge: still drawn.
  MakeSpriteObject("Edge", "bubble.svg", {100, 100}, nullptr, {-9.8f, 0, 0});
  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Edge"}));
  EXPECT_EQ(Renderer::stats().culled, 1);
}

}  // namespace
}  // namespace engine
