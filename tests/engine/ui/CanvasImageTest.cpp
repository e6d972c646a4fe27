/*
 * Checks where UI ends up on screen and which part of an image a fill leaves visible. The canvas
 * tests place objects, run a frame so the canvas can follow the camera, then compare world
 * positions or screen rectangles. The fill tests need no scene: they set up a bare Image, ask it
 * for its polygon in a unit square and measure that with two small geometry helpers. The last test
 * covers text anchors.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class CanvasTest : public uitest::UiScene {};

// The view is 10.8 units high for 1080 px, so a pixel is 0.01 units and -270 px become -2.7 below
// the camera. Doubling orthographicSize doubles that to 0.02.
TEST_F(CanvasTest, ScreenSpaceCanvasFollowsTheCameraView) {
  camera->transform()->SetPosition({3, 1, -10});
  GameObject* child = MakeImage("Bar", nullptr, {0, -270}, {100, 100})->gameObject();
  Engine::RunFrames(1);
  Vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, 1 - 2.7f, 1e-4f);

  camera->orthographicSize = 10.8f;  // twice the view: a pixel is twice the world size
  Engine::RunFrames(1);
  EXPECT_NEAR(child->transform()->position().y, 1 - 5.4f, 1e-4f);
  EXPECT_NEAR(canvas->scaleFactor(), 0.02f, 1e-6f);
}

// Rectangles start at the lower left corner. The image is centred at (960 + 100, 540 + 50), minus
// half its size gives (960, 540). The sprite, one unit or 100 px right of the centre, gives (960,
// 490).
TEST_F(CanvasTest, ScreenRectOfUiObjectsAndSprites) {
  GameObject* ui = MakeImage("Btn", nullptr, {100, 50}, {200, 100})->gameObject();
  GameObject* sprite = GameObject::Create("Car");
  sprite->transform()->SetPosition({1, 0, 0});
  sprite->AddComponent<SpriteRenderer>()->sprite = MakeSprite("box.svg", {200, 100});
  Engine::RunFrames(1);

  struct Case {
    GameObject* obj;
    Rect want;
  } cases[] = {{ui, {960, 540, 200, 100}}, {sprite, {960, 490, 200, 100}}};
  for (auto& c : cases) {
    Rect r;
    ASSERT_TRUE(Canvas::ScreenRectOf(c.obj, r)) << c.obj->name;
    EXPECT_NEAR(r.x, c.want.x, 1e-2f) << c.obj->name;
    EXPECT_NEAR(r.y, c.want.y, 1e-2f) << c.obj->name;
    EXPECT_NEAR(r.width, c.want.width, 1e-2f) << c.obj->name;
    EXPECT_NEAR(r.height, c.want.height, 1e-2f) << c.obj->name;
  }
  Rect r;
  // Nothing is drawn by this object, so there is no rectangle to report.
  EXPECT_FALSE(Canvas::ScreenRectOf(GameObject::Create("Empty"), r));
}

// ---- image fill ----

float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Even-odd test: counts the edges crossed by a ray going right from q. An edge counts only if its
// ends lie on different sides of q.y, which also rules out horizontal edges and so a division by
// zero. For an empty polygon the loop never runs and the answer is false.
bool Inside(const std::vector<Vec2>& p, Vec2 q) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

// Area alone cannot tell left from right, so each row adds a point that must be visible and one
// that must not. With 0.875 clockwise from the top, only the triangle between the top centre and
// the upper left corner is missing: area 0.125, containing (0.4, 0.9).
TEST(ImageFill, VisiblePartMatchesMethodOriginAndDirection) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 shown, hidden;
  } cases[] = {
      {"horizontal from left", FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"horizontal from right", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"vertical from top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      {"360 from top, clockwise", FillMethod::Radial360, FillOrigin::Top360, true, 0.25f, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
      {"360 from top, counter", FillMethod::Radial360, FillOrigin::Top360, false, 0.25f, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
      {"360 from bottom, half", FillMethod::Radial360, FillOrigin::Bottom360, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"360 almost full", FillMethod::Radial360, FillOrigin::Top360, true, 0.875f, 0.875f, {0.1f, 0.6f}, {0.4f, 0.9f}},
      {"90 from bottom-left", FillMethod::Radial90, FillOrigin::BottomLeft, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      {"180 from bottom", FillMethod::Radial180, FillOrigin::Bottom180, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
  };
  Image img;
  img.type = ImageType::Filled;
  // Reused by all rows, so FillPolygon has to replace the corners of the previous call, not add to
  // them.
  std::vector<Vec2> poly;
  for (auto& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    img.FillPolygon(poly);
    EXPECT_NEAR(Area(poly), c.area, 1e-3f) << c.what;
    EXPECT_TRUE(Inside(poly, c.shown)) << c.what;
    EXPECT_FALSE(Inside(poly, c.hidden)) << c.what;
  }
}

// Clamping happens on assignment: reading the amount back gives 1 for 1.7 and 0 for -2.
TEST(ImageFill, AmountIsClampedAndZeroShowsNothing) {
  Image img;
  img.type = ImageType::Filled;
  img.fillAmount = 1.7f;
  EXPECT_EQ(float(img.fillAmount), 1.0f);
  img.fillAmount = -2;
  EXPECT_EQ(float(img.fillAmount), 0.0f);
  std::vector<Vec2> poly;
  img.FillPolygon(poly);
  EXPECT_TRUE(poly.empty());
  img.type = ImageType::Simple;  // fill only applies to filled images
  img.FillPolygon(poly);
  // The amount is still 0 here, yet the full unit square comes back.
  EXPECT_NEAR(Area(poly), 1, 1e-6f);
}

// Fractions count from the lower left corner, x to the right and y upwards, so upper left is (0,
// 1).
TEST(TextAnchor, FractionsPlaceTextInItsRect) {
  EXPECT_EQ(AnchorFraction(TextAnchor::UpperLeft), Vec2(0, 1));
  EXPECT_EQ(AnchorFraction(TextAnchor::MiddleCenter), Vec2(0.5f, 0.5f));
  EXPECT_EQ(AnchorFraction(TextAnchor::LowerRight), Vec2(1, 0));
}

}  // namespace
