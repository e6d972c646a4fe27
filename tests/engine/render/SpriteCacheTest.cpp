#include "engine/render/SpriteCache.h"

#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

using rendertest::MakeSpriteObject;

TEST(SpriteCacheQuantise, RoundsUpToEightPixelSteps) {
  struct {
    float in;
    int out;
  } cases[] = {{0, 8}, {-5, 8}, {NAN, 8}, {1, 8}, {8, 8}, {8.01f, 16}, {100, 104}, {104, 104},
               {1080, 1080}, {1920, 1920}, {99999, 4096}};
  for (auto c : cases) EXPECT_EQ(SpriteCache::Quantise(c.in), c.out) << c.in;
}

TEST(SpriteCache, RasterisesOncePerQuantisedSize) {
  ASSERT_TRUE(Renderer::InitOffscreen(960, 540));
  // Every frame drawn whole: an unchanged frame would otherwise ask the cache for nothing.
  Renderer::sdlBackend()->SetLayerCache(false);
  SpriteCache& cache = Renderer::sdlBackend()->sprites();
  auto* sr = MakeSpriteObject("Bubble", "bubble.svg", {200, 200});
  for (int i = 0; i < 100; ++i) Renderer::DrawFrame();
  // Made once, ahead of the first frame (the scene's pictures are made before it is
  // drawn); every frame then finds it.
  EXPECT_EQ(cache.stats().rasterisations, 1);
  EXPECT_EQ(cache.stats().hits, 100);

  // A small scale change stays inside the same 8-px step (100 -> 102 px at half size).
  sr->transform()->SetLocalScale({1.02f, 1.02f, 1});
  Renderer::DrawFrame();
  EXPECT_EQ(cache.stats().rasterisations, 1);

  sr->transform()->SetLocalScale({1.5f, 1.5f, 1});
  Renderer::DrawFrame();
  Renderer::DrawFrame();
  EXPECT_EQ(cache.stats().rasterisations, 2);

  // A scale tween from 1 to 2 over 60 frames re-rasterises per step, not per frame.
  for (int i = 0; i <= 60; ++i) {
    float s = 1 + i / 60.0f;
    sr->transform()->SetLocalScale({s, s, 1});
    Renderer::DrawFrame();
  }
  EXPECT_LE(cache.stats().rasterisations, 2 + 100 / SpriteCache::kStep + 1);
}

// A popup springing open passes through sizes once: they are drawn from the picture's
// raster already made (before the scene's first frame, though the popup was hidden), so
// opening it makes no raster; a size that holds is made.
TEST(SpriteCache, APopupOpeningMakesNoRasters) {
  ASSERT_TRUE(Renderer::InitOffscreen(960, 540));
  SpriteCache& cache = Renderer::sdlBackend()->sprites();
  auto* card = MakeSpriteObject("Card", "block.svg", {800, 400});
  card->gameObject()->SetActive(false);
  Renderer::DrawFrame();
  EXPECT_EQ(cache.stats().rasterisations, 1);  // the hidden card's picture
  card->gameObject()->SetActive(true);
  for (int f = 0; f <= 12; ++f) {
    const float s = 0.55f + 0.45f * f / 12;
    card->transform()->SetLocalScale({s, s, 1});
    Renderer::DrawFrame();
  }
  EXPECT_EQ(cache.stats().rasterisations, 1);
  EXPECT_GE(cache.stats().standIns, 10);
  card->transform()->SetLocalScale({0.7f, 0.7f, 1});
  Renderer::DrawFrame();
  Renderer::DrawFrame();
  EXPECT_EQ(cache.stats().rasterisations, 2);
}

// Settling in the background: a size close to a raster, asked again, is drawn from that
// raster until the worker's raster of its own size takes over; no frame makes it.
TEST(SpriteCache, SettlesCloseSizesInTheBackground) {
  ASSERT_TRUE(Renderer::InitOffscreen(960, 540));
  SpriteCache& cache = Renderer::sdlBackend()->sprites();
  cache.SetBackgroundSettling(true);
  SDL_Texture* big = cache.Get("block.svg", 400, 200);
  ASSERT_NE(big, nullptr);
  const long made = cache.stats().rasterisations;
  SDL_Texture* got = nullptr;
  int frames = 0;
  for (; frames < 2000; ++frames) {
    cache.BeginFrame();
    got = cache.Get("block.svg", 360, 180);
    if (got != big) break;
    SDL_Delay(1);
  }
  ASSERT_NE(got, big) << "the worker's raster never arrived";
  EXPECT_GE(frames, 1);  // the stand-in meanwhile
  int w = 0, h = 0;
  SDL_QueryTexture(got, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 180);
  EXPECT_EQ(cache.stats().rasterisations, made + 1);
  Renderer::Shutdown();  // with the worker still there: it is stopped, not left running
}

// The worker makes a large picture a band of rows at a time: the bands put together are
// the picture made whole at that size, but for the smoothing of a few edge pixels.
TEST(SpriteCache, PicturesMadeInBandsMatchThePictureMadeWhole) {
  auto load = [](const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    return c;
  };
  struct Case {
    const char* file;
    int w, h, band;
  };
  for (const Case& c : {Case{"bubble.svg", 300, 290, 37}, Case{"card.svg", 410, 190, 16}, Case{"star.svg", 257, 301, 64}}) {
    std::ifstream in(std::string(BW_TEST_ART_DIR) + "/" + c.file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string src = text.str();
    const std::string all = SpriteCache::BandSource(src, c.w, c.h, 0, c.h);
    ASSERT_FALSE(all.empty()) << c.file;
    SDL_Surface* whole = load(all, c.w, c.h);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->w, c.w);
    ASSERT_EQ(whole->h, c.h);
    long total = 0, far = 0;
    for (int y0 = 0; y0 < c.h; y0 += c.band) {
      const int rows = std::min(c.band, c.h - y0);
      SDL_Surface* part = load(SpriteCache::BandSource(src, c.w, c.h, y0, rows), c.w, rows);
      ASSERT_TRUE(part);
      ASSERT_EQ(part->w, c.w);
      ASSERT_EQ(part->h, rows);
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < c.w; ++x) {
          const Uint32 a = static_cast<const Uint32*>(whole->pixels)[(y0 + y) * whole->pitch / 4 + x];
          const Uint32 b = static_cast<const Uint32*>(part->pixels)[y * part->pitch / 4 + x];
          int d = 0;
          for (int shift = 0; shift < 32; shift += 8)
            d = std::max(d, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
          total += d;
          far += d > 16;
        }
      SDL_FreeSurface(part);
    }
    const double pixels = static_cast<double>(c.w) * c.h;
    EXPECT_LT(total / pixels, 0.5) << c.file;  // in steps of 1/255, on average
    EXPECT_LT(far / pixels, 0.01) << c.file;   // edge pixels off by more than a sixteenth
    SDL_FreeSurface(whole);
  }
  // Stretched past what a picture may be made stretched, or not an SVG: not in bands.
  EXPECT_TRUE(SpriteCache::BandSource("<svg viewBox=\"0 0 100 100\"></svg>", 400, 100, 0, 50).empty());
  EXPECT_TRUE(SpriteCache::BandSource("not a picture", 100, 100, 0, 50).empty());
  EXPECT_TRUE(SpriteCache::BandSource("<svg viewBox=\"0 0 100 100\"></svg>", 100, 100, 90, 20).empty());
}

// The opaque face found in a picture: the largest rectangle of opaque pixels, none in a
// picture too small to hide anything, the whole of a picture with no see-through pixel.
TEST(SpriteCache, FindsThePicturesOpaqueFace) {
  struct Case {
    const char* what;
    int w, h;
    std::function<bool(int, int)> opaque;
    bool found;
    SpriteCache::TexelBox box;
  };
  const Case cases[] = {
      {"card with a see-through rim", 200, 120, [](int x, int y) { return x >= 10 && x < 190 && y >= 6 && y < 114; },
       true, {10, 6, 190, 114, false}},
      {"a hole splits the face; the larger side wins", 300, 100,
       [](int x, int) { return x < 100 || x >= 110; }, true, {110, 0, 300, 100, false}},
      {"an L: the larger arm", 200, 200, [](int x, int y) { return x < 80 || y >= 150; }, true, {0, 0, 80, 200, false}},
      {"opaque throughout", 40, 30, [](int, int) { return true; }, true, {0, 0, 40, 30, true}},
      {"face too thin to hide anything", 300, 100, [](int, int y) { return y < 50; }, false, {}},
      {"nothing opaque", 100, 100, [](int, int) { return false; }, false, {}},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = c.opaque(x, y) ? 0xff336699u : 0xfe336699u;
    SpriteCache::TexelBox b;
    EXPECT_EQ(SpriteCache::LargestSolidRect(s, b), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(b.x0, c.box.x0) << c.what;
      EXPECT_EQ(b.y0, c.box.y0) << c.what;
      EXPECT_EQ(b.x1, c.box.x1) << c.what;
      EXPECT_EQ(b.y1, c.box.y1) << c.what;
      EXPECT_EQ(b.whole, c.box.whole) << c.what;
    }
    SDL_FreeSurface(s);
  }
}

// The content box: every pixel that is not wholly see-through, however faint, and
// nothing for a picture that shows nothing.
TEST(SpriteCache, FindsThePicturesContentBox) {
  struct Case {
    const char* what;
    int w, h;
    std::function<Uint32(int, int)> pixel;
    SpriteCache::TexelBox box;
  };
  const Case cases[] = {
      {"a bubble inside a wide see-through margin", 100, 80,
       [](int x, int y) { return x >= 20 && x < 70 && y >= 10 && y < 45 ? 0xff336699u : 0x00ffffffu; },
       {20, 10, 70, 45, false}},
      {"a faint shadow counts; colour under zero alpha does not", 50, 50,
       [](int x, int y) { return x == 3 && y == 40 ? 0x01000000u : 0x00ffffffu; }, {3, 40, 4, 41, false}},
      {"two specks far apart span the box between them", 60, 60,
       [](int x, int y) { return (x == 5 && y == 50) || (x == 40 && y == 2) ? 0x80000000u : 0u; },
       {5, 2, 41, 51, false}},
      {"content to every edge", 30, 20, [](int x, int y) { return x == 0 || y == 0 || x == 29 || y == 19 ? 0xffu << 24 : 0u; },
       {0, 0, 30, 20, true}},
      {"nothing shows", 40, 40, [](int, int) { return 0x00ffffffu; }, {0, 0, 0, 0, false}},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = c.pixel(x, y);
    SpriteCache::TexelBox solid, box{1, 1, 1, 1, true};
    SpriteCache::LargestSolidRect(s, solid, &box);
    EXPECT_EQ(box.x0, c.box.x0) << c.what;
    EXPECT_EQ(box.y0, c.box.y0) << c.what;
    EXPECT_EQ(box.x1, c.box.x1) << c.what;
    EXPECT_EQ(box.y1, c.box.y1) << c.what;
    EXPECT_EQ(box.whole, c.box.whole) << c.what;
    SDL_FreeSurface(s);
  }
}

// What one frame draws from: each raster once however often it is drawn, the frames
// apart, pictures made ahead not counted, and the per-scene figure started afresh by
// MarkFrames while the highest stays.
TEST(CacheBounds, CountWhatOneFrameDrawsFrom) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  ASSERT_NE(r, nullptr);
  {
    const size_t one = 64 * 64 * 4;
    SpriteCache pictures(r);
    pictures.BeginFrame();
    pictures.Get("bubble.svg", 64, 64);
    pictures.Get("bubble.svg", 64, 64);
    pictures.Get("star.svg", 64, 64);
    EXPECT_EQ(pictures.stats().frameBytes, 2 * one);
    EXPECT_GT(pictures.stats().frameContentBytes, 0u);
    EXPECT_LE(pictures.stats().frameContentBytes, pictures.stats().frameBytes);
    EXPECT_LE(pictures.stats().contentBytes, pictures.stats().bytes);
    pictures.BeginFrame();
    pictures.Prewarm("block.svg", 64, 64);
    pictures.MarkFrames();
    pictures.Get("star.svg", 64, 64);
    EXPECT_EQ(pictures.stats().frameBytes, 2 * one);  // the highest stays
    EXPECT_EQ(pictures.stats().markFrameBytes, one);  // made ahead, not drawn

    TextCache texts(r);
    int w = 0, h = 0;
    texts.BeginFrame();
    texts.SetPrewarming(true);
    ASSERT_NE(texts.Get("made ahead", 40, 0, 1, &w, &h), nullptr);
    texts.SetPrewarming(false);
    EXPECT_EQ(texts.stats().frameBytes, 0u);
    ASSERT_NE(texts.Get("hello", 40, 0, 1, &w, &h), nullptr);
    texts.Get("hello", 40, 0, 1, &w, &h);
    const size_t hello = static_cast<size_t>(w) * h * 4;
    EXPECT_EQ(texts.stats().frameBytes, hello);
    EXPECT_GT(texts.stats().frameContentBytes, 0u);
    EXPECT_LT(texts.stats().frameContentBytes, hello);  // a line's box holds room above and below
    texts.BeginFrame();
    texts.MarkFrames();
    EXPECT_EQ(texts.stats().markFrameBytes, 0u);
    EXPECT_EQ(texts.stats().frameBytes, hello);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}

TEST(SpriteCache, EvictsLeastRecentlyDrawnPastTheBudget) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  ASSERT_NE(r, nullptr);
  {
    const size_t one = 64 * 64 * 4;
    SpriteCache cache(r, one * 3);
    cache.Get("bubble.svg", 64, 64);
    cache.Get("star.svg", 64, 64);
    cache.Get("block.svg", 64, 32);  // half the bytes
    cache.Get("bubble.svg", 64, 64);  // bubble is now the most recent
    cache.Get("bubble.svg", 56, 56);
    EXPECT_LE(cache.stats().bytes, cache.budget());
    EXPECT_GE(cache.stats().evictions, 1);
    long before = cache.stats().rasterisations;
    cache.Get("bubble.svg", 64, 64);  // survived
    EXPECT_EQ(cache.stats().rasterisations, before);
    cache.Get("star.svg", 64, 64);  // the oldest: gone, rasterised again
    EXPECT_EQ(cache.stats().rasterisations, before + 1);
    EXPECT_LE(cache.stats().bytes, cache.budget());

    // Shrinking the budget evicts at once.
    cache.SetBudget(one);
    EXPECT_LE(cache.stats().bytes, one);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}

int CountLines(const std::string& text) {
  int n = 0;
  for (const LogLine& l : Log::Captured())
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

bool IsCheckerColour(Uint32 argb) {
  return argb == 0xffff00ffu || argb == 0xffffffffu;
}

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

class BadSvg : public ::testing::TestWithParam<const char*> {};

TEST_P(BadSvg, LogsOnceAndDrawsTheChecker) {
  const std::string path = GetParam();
  ASSERT_TRUE(Renderer::InitOffscreen(1920, 1080));
  MakeSpriteObject("Bad", path, {200, 200})->color = Color(0, 0, 1, 0.5f);  // tint must not hide it
  for (int i = 0; i < 3; ++i) Renderer::DrawFrame();
  EXPECT_EQ(CountLines("cannot load sprite '" + path + "'"), 1);
  SDL_Surface* s = Renderer::sdlBackend()->surface();
  int checker = 0;
  for (int y = 460; y < 620; y += 10)
    for (int x = 880; x < 1040; x += 10) checker += IsCheckerColour(PixelAt(s, x, y));
  EXPECT_EQ(checker, 16 * 16);
  EXPECT_EQ(Renderer::sdlBackend()->sprites().stats().failures, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSvg, ::testing::Values("no-such-file.svg", "broken.svg"));

// The caches a software window uses, filled well past their bound with pictures and texts
// that keep their pixels: the bound holds after every insert, the peak says so, and a kept
// picture costs one copy (its pixels are the texture's own) and still reads back right.
TEST(CacheBounds, SoftwareCachesStayWithinTheirBound) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  ASSERT_NE(r, nullptr);
  {
    const size_t one = 128 * 128 * 4;
    SpriteCache pictures(r, one * 3);
    pictures.SetKeepPixels(true);
    for (int i = 0; i < 40; ++i) {
      // Nine sizes of two pictures, in turn: far more than the bound holds.
      const float side = static_cast<float>(64 + 8 * (i % 9));
      SDL_Texture* t = pictures.Get(i % 2 ? "bubble.svg" : "star.svg", side, side);
      ASSERT_NE(t, nullptr);
      ASSERT_LE(pictures.stats().bytes, pictures.budget()) << "after picture " << i;
      SDL_Surface* px = pictures.PixelsOf(t);
      ASSERT_NE(px, nullptr);
      // The kept pixels are the texture's own: one copy, and what is blended is what is drawn.
      void* texels = nullptr;
      int pitch = 0;
      ASSERT_EQ(SDL_LockTexture(t, nullptr, &texels, &pitch), 0);
      SDL_UnlockTexture(t);
      EXPECT_EQ(texels, px->pixels) << "picture " << i;
    }
    EXPECT_GE(pictures.stats().evictions, 20);
    EXPECT_LE(pictures.stats().peakBytes, pictures.budget());
    EXPECT_GT(pictures.stats().peakBytes, one);

    TextCache texts(r, 64 * 1024);
    texts.SetKeepPixels(true);
    int w = 0, h = 0;
    for (int i = 0; i < 60; ++i) {
      ASSERT_NE(texts.Get("count " + std::to_string(i * 37), 40, 0, 1, &w, &h), nullptr);
      ASSERT_LE(texts.stats().bytes, texts.budget()) << "after text " << i;
    }
    EXPECT_GE(texts.stats().evictions, 1);
    EXPECT_LE(texts.stats().peakBytes, texts.budget());
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}

// Texts kept trimmed to their content draw the very pixels the whole rasters draw: on a
// patterned backdrop, plain, tinted and faded, wrapped and aligned every way, under a
// clip, and running off the frame's edge; and they hold less.
TEST(CacheBounds, TrimmedTextsDrawTheSamePixels) {
  auto trimmed = SdlRenderBackend::CreateOffscreen(480, 270);
  auto whole = SdlRenderBackend::CreateOffscreen(480, 270);
  ASSERT_TRUE(trimmed && whole);
  whole->texts().SetTrimMargins(false);
  struct Case {
    const char* text;
    float px;
    RectF box;
    HAlign h;
    VAlign v;
    bool wrap;
    Color color;
    bool clipped;
  };
  const Case cases[] = {
      {"Hello", 48, {10, 10, 200, 80}, HAlign::Center, VAlign::Middle, false, Color::white(), false},
      {"a ji,_ tail", 40, {30, 100, 300, 60}, HAlign::Left, VAlign::Top, false, Color(1, 0.4f, 0.2f, 0.6f), false},
      {"two lines\nof text, wrapped and long", 30, {200, 20, 180, 200}, HAlign::Right, VAlign::Bottom, true,
       Color(0.2f, 0.8f, 1, 1), false},
      {"cut by the clip", 44, {40, 150, 400, 90}, HAlign::Center, VAlign::Middle, false, Color::white(), true},
      {"off the edge", 60, {380, 220, 300, 90}, HAlign::Left, VAlign::Bottom, false, Color(1, 1, 0, 0.9f), false},
      {"   ", 40, {0, 0, 100, 50}, HAlign::Center, VAlign::Middle, false, Color::white(), false},
  };
  for (SdlRenderBackend* b : {trimmed.get(), whole.get()}) {
    b->BeginFrame(Color(0.3f, 0.1f, 0.5f, 1));
    for (int i = 0; i < 12; ++i)
      b->FillRect({static_cast<float>(i * 40), 0, 20, 270}, Color(0.9f, 0.9f, 0.2f, 0.5f), DrawMeta{});
    for (const Case& c : cases) {
      ClipRect clip{50, 160, 200, 40};
      b->SetClip(c.clipped ? &clip : nullptr);
      TextDraw d;
      d.text = c.text;
      d.fontPx = c.px;
      d.box = c.box;
      d.h = c.h;
      d.v = c.v;
      d.wrap = c.wrap;
      d.color = c.color;
      b->DrawText(d, DrawMeta{});
    }
    b->SetClip(nullptr);
    b->EndFrame();
  }
  SDL_Surface* a = trimmed->surface();
  SDL_Surface* w = whole->surface();
  int differ = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) differ += PixelAt(a, x, y) != PixelAt(w, x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_LT(trimmed->texts().stats().bytes, whole->texts().stats().bytes);
}

// A window's bounds follow its size; small windows keep a floor.
TEST(CacheBounds, AWindowsBoundFollowsItsSize) {
  struct {
    int w, h;
    size_t pictures, texts;
  } cases[] = {
      {1920, 1080, 5u * 1920 * 1080 * 4, 1920u * 1080},
      {3840, 2160, 5u * 3840 * 2160 * 4, 3840u * 2160},
      {640, 360, SdlRenderBackend::kPictureBudgetFloor, SdlRenderBackend::kTextBudgetFloor},
      {0, 0, SdlRenderBackend::kPictureBudgetFloor, SdlRenderBackend::kTextBudgetFloor},
  };
  for (auto c : cases) {
    EXPECT_EQ(SdlRenderBackend::PictureBudget(c.w, c.h), c.pictures) << c.w << "x" << c.h;
    EXPECT_EQ(SdlRenderBackend::TextBudget(c.w, c.h), c.texts) << c.w << "x" << c.h;
  }
  // Made ahead, a scene leaves half a frame of the bound free, or a quarter of a small one.
  EXPECT_EQ(SdlRenderBackend::MakeAheadBytes(5u * 1920 * 1080 * 4, 1920, 1080), 4.5 * 1920 * 1080 * 4);
  EXPECT_EQ(SdlRenderBackend::MakeAheadBytes(size_t(16) << 20, 3840, 2160), size_t(12) << 20);
}

}  // namespace
}  // namespace engine
