#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/RenderTestUtil.h"

namespace engine {
namespace {

using rendertest::MakeSpriteObject;

Uint32 Pixel(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// Orange of block.svg's body (ARGB), loosely.
bool IsOrange(Uint32 p) {
  int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
  return r > 220 && g > 150 && g < 200 && b < 100;
}

std::string TempPng(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()) + ".png"))
      .string();
}

TEST(Offscreen, ScreenshotIsAFullFrameWithThePicture) {
  // The screenshot is always the reference frame, whatever backend runs.
  Renderer::InitNull(800, 600);
  MakeSpriteObject("Block", "block.svg", {400, 200});
  MakeSpriteObject("Star", "star.svg", {150, 150}, nullptr, {-5, 2, 0});
  const std::string path = TempPng("bw-shot");
  ASSERT_TRUE(Renderer::Screenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1920);
  EXPECT_EQ(s->h, 1080);
  std::set<Uint32> colours;
  for (int y = 0; y < s->h; y += 7)
    for (int x = 0; x < s->w; x += 7) colours.insert(Pixel(s, x, y));
  EXPECT_GT(colours.size(), 10u);  // sky, outline, fill, highlight and their edges
  EXPECT_TRUE(IsOrange(Pixel(s, 1000, 560)));
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

TEST(Offscreen, BadPathFailsWithoutCrashing) {
  Renderer::InitOffscreen();
  EXPECT_FALSE(Renderer::Screenshot("/no/such/dir/shot.png"));
}

// A sprite pivoted on its left edge lands right of the pivot, or left when mirrored by a
// negative scale or by flipX; rotation by 90 degrees turns it upwards.
struct MirrorCase {
  const char* what;
  Vec3 scale;
  float rotZ;
  bool flipX;
  int probeX, probeY;  // where orange must be (output pixels, 960x540 frame)
  int emptyX, emptyY;  // where it must not
};

class Mirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(Mirror, PictureFollowsScaleRotationAndFlip) {
  const MirrorCase c = GetParam();
  ASSERT_TRUE(Renderer::InitOffscreen(960, 540));
  auto* sr = MakeSpriteObject("Block", "block.svg", {200, 100});
  sr->sprite = MakeSprite("block.svg", {200, 100}, {0, 0.5f});
  sr->flipX = c.flipX;
  sr->transform()->SetLocalScale(c.scale);
  sr->transform()->SetLocalEulerAngles({0, 0, c.rotZ});
  Renderer::DrawFrame();
  SDL_Surface* s = Renderer::sdlBackend()->surface();
  EXPECT_TRUE(IsOrange(Pixel(s, c.probeX, c.probeY))) << c.what;
  EXPECT_FALSE(IsOrange(Pixel(s, c.emptyX, c.emptyY))) << c.what;
}

// The frame is half size: 50 output pixels per world unit; the pivot sits at (480, 270).
INSTANTIATE_TEST_SUITE_P(Cases, Mirror,
                         ::testing::Values(MirrorCase{"plain", {1, 1, 1}, 0, false, 530, 275, 430, 275},
                                           MirrorCase{"negative x scale", {-1, 1, 1}, 0, false, 430, 275, 530, 275},
                                           MirrorCase{"flipX", {1, 1, 1}, 0, true, 430, 275, 530, 275},
                                           MirrorCase{"rotated 90", {1, 1, 1}, 90, false, 485, 220, 530, 275}));

}  // namespace
}  // namespace engine
