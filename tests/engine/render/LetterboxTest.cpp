#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct FitCase {
  int w, h;
  float scale, offsetX, offsetY;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CentresTheFrameAtUniformScale) {
  const FitCase c = GetParam();
  Letterbox lb = Letterbox::Compute(c.w, c.h);
  EXPECT_NEAR(lb.scale, c.scale, 1e-5f);
  EXPECT_NEAR(lb.offsetX, c.offsetX, 1e-3f);
  EXPECT_NEAR(lb.offsetY, c.offsetY, 1e-3f);
  // The frame always fits and touches two opposite edges.
  const float w = std::max(c.w, 1), h = std::max(c.h, 1);
  EXPECT_LE(lb.width, w + 1e-3f);
  EXPECT_LE(lb.height, h + 1e-3f);
  EXPECT_TRUE(std::fabs(lb.width - w) < 1e-3f || std::fabs(lb.height - h) < 1e-3f);
  // Window centre is the frame centre; the frame's top-left corner is reference (0, 1080).
  Vec2 mid = lb.WindowToReference(w / 2, h / 2);
  EXPECT_NEAR(mid.x, 960, 1e-2f);
  EXPECT_NEAR(mid.y, 540, 1e-2f);
  Vec2 corner = lb.WindowToReference(lb.offsetX, lb.offsetY);
  EXPECT_NEAR(corner.x, 0, 1e-2f);
  EXPECT_NEAR(corner.y, 1080, 1e-2f);
  Vec2 back = lb.ReferenceToWindow(300, 200);
  Vec2 again = lb.WindowToReference(back.x, back.y);
  EXPECT_NEAR(again.x, 300, 1e-2f);
  EXPECT_NEAR(again.y, 200, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxFit,
                         ::testing::Values(FitCase{1920, 1080, 1.0f, 0, 0},
                                           FitCase{1280, 1024, 2.0f / 3, 0, 152},
                                           FitCase{800, 600, 800.0f / 1920, 0, 75},
                                           FitCase{2560, 1080, 1.0f, 320, 0},
                                           FitCase{1, 1, 1.0f / 1920, 0, (1 - 1080.0f / 1920) / 2},
                                           // A minimised window reports 0x0: treated as 1x1.
                                           FitCase{0, 0, 1.0f / 1920, 0, (1 - 1080.0f / 1920) / 2}));

TEST(LetterboxRenderer, MapsMouseThroughTheCurrentBackend) {
  Renderer::InitNull(1280, 1024);
  Vec2 centre = Renderer::WindowToReference(640, 512);
  EXPECT_NEAR(centre.x, 960, 1e-2f);
  EXPECT_NEAR(centre.y, 540, 1e-2f);
  // A click on the top bar lands above the frame.
  EXPECT_GT(Renderer::WindowToReference(640, 10).y, 1080);
}

}  // namespace
}  // namespace engine
