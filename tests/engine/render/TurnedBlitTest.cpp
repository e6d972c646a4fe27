// What is drawn straight into the frame four or eight pixels at a time must land on the
// very bytes of the one-pixel loops: turned pictures (turned any way, scaled, mirrored,
// tinted, from a part of the picture, under clips, half off the frame, over clear, opaque
// and see-through texels), pictures blended texel for pixel, translucent fills.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderBackend.h"

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeSurface(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); }

Uint32& At(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

// Clear texels (with colour left in them) down the left, a block of one opaque colour and
// one of one see-through colour, then texels of every alpha, some wholly clear or opaque.
Surface MixedPicture() {
  Surface p = MakeSurface(37, 23);
  uint32_t seed = 12345;
  for (int y = 0; y < p->h; ++y)
    for (int x = 0; x < p->w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      Uint32 t = seed >> 8 | (seed & 0xff000000u);
      if (x < 6) t &= 0x00ffffffu;
      else if (x < 16) t = y < 12 ? 0xff3366ccu : 0x80a0f040u;
      else if ((x + y) % 7 == 0) t &= 0x00ffffffu;
      else if ((x + y) % 5 == 0) t |= 0xff000000u;
      At(p.get(), x, y) = t;
    }
  return p;
}

Surface SolidPicture(int w, int h, Uint32 texel) {
  Surface p = MakeSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) At(p.get(), x, y) = texel;
  return p;
}

// A frame of every colour and alpha to blend over.
void PaintBackground(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      At(s, x, y) = (static_cast<Uint32>(255 - y * 3) << 24) | (static_cast<Uint32>(x * 5 & 255) << 16) |
                    (static_cast<Uint32>(y * 7 & 255) << 8) | static_cast<Uint32>((x * y) & 255);
}

int DifferentPixels(SDL_Surface* a, SDL_Surface* b, const SDL_Rect& area) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) n += At(a, x, y) != At(b, x, y);
  return n;
}

TEST(TurnedBlit, RoundedDivisionHoldsForEverySum) {
  for (uint32_t v = 0; v < (1u << 24); ++v)
    if (SdlRenderBackend::Div255Round256(v) != (v / 255 + 0x80) >> 8) FAIL() << v;
}

TEST(TurnedBlit, SeveralAtATimeMatchOnePixelLoop) {
  constexpr int kW = 96, kH = 72;
  const SDL_Rect whole{0, 0, kW, kH};
  const Surface mixed = MixedPicture(), opaque = SolidPicture(20, 20, 0xff40c0e0u),
                tiny = SolidPicture(3, 2, 0xc0ff8020u);
  At(tiny.get(), 1, 1) = 0x00000000u;
  At(tiny.get(), 2, 0) = 0xff102030u;
  struct Case {
    const char* what;
    SDL_Surface* pic;
    RectF dest;
    float angle;
    bool flipX = false, flipY = false;
    Color tint = Color::white();
    SDL_Rect src{0, 0, 0, 0};  // empty: all of it
    SDL_Rect clip{0, 0, kW, kH};
  };
  const Color fade(1, 1, 1, 0.45f), colour(0.8f, 0.3f, 0.6f, 1), both(0.2f, 0.9f, 1, 0.35f);
  const Case cases[] = {
      {"unturned, own size", mixed.get(), {10, 8, 37, 23}, 0},
      {"unturned, off whole pixels", mixed.get(), {10.4f, 8.7f, 37, 23}, 0},
      {"a hair turned", mixed.get(), {12, 9, 37, 23}, 0.01f},
      {"a quarter turn", mixed.get(), {20, 10, 37, 23}, 90},
      {"half a turn", mixed.get(), {20, 10, 37, 23}, 180},
      {"turned, grown", mixed.get(), {15.3f, 12.1f, 61.7f, 40.2f}, 33.3f},
      {"turned, shrunk", mixed.get(), {30, 20, 17.5f, 9.3f}, -71},
      {"grown one way, shrunk the other", mixed.get(), {8, 20, 80, 11}, 4},
      {"mirrored across", mixed.get(), {14, 10, 45, 30}, 21, true},
      {"mirrored down", mixed.get(), {14, 10, 45, 30}, 200, false, true},
      {"mirrored both, unturned", mixed.get(), {14, 10, 45, 30}, 0, true, true},
      {"faded", mixed.get(), {14, 10, 45, 30}, 12, false, false, fade},
      {"coloured", mixed.get(), {14, 10, 45, 30}, 300, false, false, colour},
      {"coloured and faded", mixed.get(), {14, 10, 45, 30}, 47, true, false, both},
      {"a part of it", mixed.get(), {20, 15, 40, 33}, 15, false, false, Color::white(), {5, 3, 19, 14}},
      {"a part, mirrored and tinted", mixed.get(), {20, 15, 27, 41}, 95, false, true, both, {14, 6, 23, 17}},
      {"under a clip from mid-row", mixed.get(), {10, 5, 70, 50}, 27, false, false, Color::white(), {}, {13, 9, 41, 37}},
      {"a clip one column wide", mixed.get(), {10, 5, 70, 50}, 27, false, false, fade, {}, {30, 0, 1, 72}},
      {"half off the left and top", mixed.get(), {-25, -14, 60, 40}, 17},
      {"half off the right and bottom", mixed.get(), {60, 45, 60, 40}, 250, false, false, colour},
      {"one opaque colour", opaque.get(), {30, 20, 33, 33}, 0},
      {"one opaque colour, turned", opaque.get(), {30, 20, 33, 33}, 45},
      {"one opaque colour, tinted", opaque.get(), {30, 20, 33, 33}, 45, false, false, both},
      {"a tiny picture grown", tiny.get(), {5, 5, 83, 61}, 9},
      {"a tiny picture, clear tint", tiny.get(), {5, 5, 83, 61}, 9, false, false, Color(1, 1, 1, 0)},
      {"a tiny picture shrunk to a dot", tiny.get(), {40, 30, 1.5f, 1.2f}, 60},
  };
  const Surface fast = MakeSurface(kW, kH), slow = MakeSurface(kW, kH), under = MakeSurface(kW, kH),
                full = MakeSurface(kW, kH);
  ASSERT_TRUE(mixed && opaque && tiny && fast && slow && under && full);
  PaintBackground(under.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteDraw d;
    d.dest = c.dest;
    d.center = {c.dest.w / 2, c.dest.h / 2};
    d.angle = c.angle;
    d.flipX = c.flipX;
    d.flipY = c.flipY;
    d.color = c.tint;
    const SDL_Rect* src = c.src.w > 0 ? &c.src : nullptr;
    PaintBackground(slow.get());
    SdlRenderBackend::TurnedPictureSurface(slow.get(), c.clip, c.pic, src, d, 1);
    for (int lanes : {4, 8}) {  // eight only where the processor has them
      for (SDL_Surface* s : {fast.get(), full.get()}) PaintBackground(s);
      SdlRenderBackend::TurnedPictureSurface(fast.get(), c.clip, c.pic, src, d, lanes);
      EXPECT_EQ(DifferentPixels(fast.get(), slow.get(), whole), 0) << lanes << " at a time";
    }
    // Something landed (a clear tint leaves the frame as it was), and only inside the clip.
    const int drawn = DifferentPixels(fast.get(), under.get(), whole);
    if (c.tint.a > 0) EXPECT_GT(drawn, 0);
    else EXPECT_EQ(drawn, 0);
    EXPECT_EQ(DifferentPixels(fast.get(), under.get(), c.clip), drawn);
    // A region redrawn under a clip gets the pixels of a whole redraw.
    SdlRenderBackend::TurnedPictureSurface(full.get(), whole, c.pic, src, d);
    EXPECT_EQ(DifferentPixels(fast.get(), full.get(), c.clip), 0);
  }
}

// A picture blended texel for pixel lands on the same bytes four or eight at a time as
// one at a time: clear, opaque and see-through runs, tinted or not, rows of any width.
TEST(PictureBlend, SeveralAtATimeMatchOnePixelLoop) {
  const Surface pic = MixedPicture(), fast = MakeSurface(64, 40), slow = MakeSurface(64, 40);
  ASSERT_TRUE(pic && fast && slow);
  const Color tints[] = {Color::white(), Color(1, 1, 1, 0.45f), Color(0.8f, 0.3f, 0.6f, 1), Color(0.2f, 0.9f, 1, 0.35f)};
  const SDL_Rect areas[] = {{3, 2, 37, 23}, {20, 11, 9, 5}, {50, 30, 3, 4}, {0, 0, 31, 12}};
  for (const Color& tint : tints)
    for (const SDL_Rect& area : areas) {
      PaintBackground(slow.get());
      SdlRenderBackend::BlendPictureSurface(slow.get(), area, pic.get(), 37 - area.w, 23 - area.h, tint, 1);
      for (int lanes : {4, 8}) {
        PaintBackground(fast.get());
        SdlRenderBackend::BlendPictureSurface(fast.get(), area, pic.get(), 37 - area.w, 23 - area.h, tint, lanes);
        EXPECT_EQ(DifferentPixels(fast.get(), slow.get(), {0, 0, 64, 40}), 0)
            << lanes << " at a time, " << area.w << " wide, tint alpha " << tint.a;
      }
    }
}

// A translucent fill the same, rows of any width, down to almost clear and almost opaque.
TEST(TranslucentFill, SeveralAtATimeMatchOnePixelLoop) {
  const Surface fast = MakeSurface(64, 40), slow = MakeSurface(64, 40);
  ASSERT_TRUE(fast && slow);
  const Color fills[] = {Color::Hex(0x1b2440, 0.45f), Color(1, 1, 1, 0.2f), Color(0.9f, 0.1f, 0.3f, 0.97f),
                         Color(0, 0, 0, 0.01f)};
  const RectF at[] = {{-5, -5, 80, 60}, {3.7f, 2.2f, 20.6f, 30.9f}, {40, 10, 7.4f, 3}, {61, 30, 9, 9}};
  for (const Color& c : fills)
    for (const RectF& r : at) {
      PaintBackground(slow.get());
      SdlRenderBackend::BlendFillSurface(slow.get(), {0, 0, 64, 40}, r, c, 1);
      for (int lanes : {4, 8}) {
        PaintBackground(fast.get());
        SdlRenderBackend::BlendFillSurface(fast.get(), {0, 0, 64, 40}, r, c, lanes);
        EXPECT_EQ(DifferentPixels(fast.get(), slow.get(), {0, 0, 64, 40}), 0)
            << lanes << " at a time, " << r.w << " wide, alpha " << c.a;
      }
    }
}

}  // namespace
}  // namespace engine
