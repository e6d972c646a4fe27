// The fast ways of drawing a software frame (redrawing only what changed, pictures
// rasterised at their stretched shape) must show a child the same picture as drawing
// every call in full: real scenes at their busiest, drawn both ways frame after frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/BusyMoments.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"

namespace {
using namespace engine;

struct Difference {
  double meanAbs = 0;    // per channel, 0..255
  double farShare = 0;   // share of pixels with a channel off by more than kFar
  int maxAbs = 0;
};
constexpr int kFar = 32;

// Pixel by pixel; with a radius, a pixel of the first picture that has a close colour
// within that many pixels in the second counts as the same (an outline one or two pixels
// away is the same picture to anyone looking).
Difference Compare(SDL_Surface* a, SDL_Surface* b, int radius) {
  Difference d;
  if (!a || !b || a->w != b->w || a->h != b->h) {
    d.meanAbs = d.farShare = 1e9;
    return d;
  }
  auto px = [](SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  };
  auto off = [](Uint32 p, Uint32 q) {
    int worst = 0;
    for (int sh = 0; sh < 24; sh += 8)  // colour channels; the frame is opaque
      worst = std::max(worst, std::abs(static_cast<int>((p >> sh) & 255) - static_cast<int>((q >> sh) & 255)));
    return worst;
  };
  long long sum = 0, far = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const Uint32 p = px(a, x, y);
      int worst = off(p, px(b, x, y));
      for (int sh = 0; sh < 24; sh += 8)
        sum += std::abs(static_cast<int>((p >> sh) & 255) - static_cast<int>((px(b, x, y) >> sh) & 255));
      d.maxAbs = std::max(d.maxAbs, worst);
      for (int dy = -radius; dy <= radius && worst > kFar; ++dy)
        for (int dx = -radius; dx <= radius && worst > kFar; ++dx) {
          int xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < a->w && yy < a->h) worst = std::min(worst, off(p, px(b, xx, yy)));
        }
      if (worst > kFar) ++far;
    }
  const double n = static_cast<double>(a->w) * a->h;
  d.meanAbs = sum / (3 * n);
  d.farShare = far / n;
  return d;
}

struct Way {
  bool redrawChanged, stretchRasters;
};

std::unique_ptr<SdlRenderBackend> Backend(Way w) {
  auto b = SdlRenderBackend::CreateOffscreen(960, 540);
  if (b) {
    b->SetLayerCache(w.redrawChanged);
    b->sprites().SetStretchRasters(w.stretchRasters);
  }
  return b;
}

// Plays the moment on and draws every frame both ways; checks a few of them.
void ExpectSamePictures(const std::string& name, Way fast, Way plain, int radius, double maxMean,
                        double maxFarShare) {
  const app::BusyMoment* m = nullptr;
  for (const auto& c : app::BusyMoments())
    if (c.name == name) m = &c;
  ASSERT_NE(m, nullptr) << name;
  std::string err;
  ASSERT_TRUE(app::OpenBusyMoment(*m, err)) << err;
  auto a = Backend(fast), b = Backend(plain);
  ASSERT_TRUE(a && b);
  for (int f = 0; f < 40; ++f) {
    if (m->eachFrame) m->eachFrame(f);
    Engine::Tick(1.0 / 60);
    Renderer::DrawFrameInto(*a);
    Renderer::DrawFrameInto(*b);
    if (f == 0 || f == 1 || f == 7 || f == 39) {
      Difference d = Compare(a->surface(), b->surface(), radius);
      if (std::getenv("BW_PICTURES_DIR")) {
        std::string base = std::string(std::getenv("BW_PICTURES_DIR")) + "/" + name + "_" + std::to_string(f);
        a->SavePNG(base + "_fast.png");
        b->SavePNG(base + "_plain.png");
        SDL_Surface* diff = SDL_DuplicateSurface(a->surface());
        for (int y = 0; y < diff->h; ++y)
          for (int x = 0; x < diff->w; ++x) {
            auto* pd = reinterpret_cast<Uint32*>(static_cast<Uint8*>(diff->pixels) + y * diff->pitch) + x;
            auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->surface()->pixels) + y * b->surface()->pitch) + x;
            Uint32 o = 0xff000000u;
            for (int sh = 0; sh < 24; sh += 8) o |= static_cast<Uint32>(std::min(255, 4 * std::abs(static_cast<int>((*pd >> sh) & 255) - static_cast<int>((*pb >> sh) & 255)))) << sh;
            *pd = o;
          }
        IMG_SavePNG(diff, (base + "_diff.png").c_str());
        SDL_FreeSurface(diff);
      }
      EXPECT_LE(d.meanAbs, maxMean) << name << " frame " << f;
      EXPECT_LE(d.farShare, maxFarShare) << name << " frame " << f << " (largest difference " << d.maxAbs << ")";
    }
  }
  // The carousel moves most of the screen while dragged and is drawn whole.
  if (fast.redrawChanged && name != "select_carousel_drag") {
    EXPECT_GT(a->layerStats().partial + a->layerStats().still, 0) << name << " was never redrawn in part";
  }
  a.reset();
  b.reset();
  ProgramEnd();
}

class FramePictures : public ::testing::TestWithParam<const char*> {};

// Redrawing only the changed regions against drawing everything: the same picture, but
// for filtering at the edges of a region where a stretched picture is cut.
TEST_P(FramePictures, RedrawingChangesOnlyMatchesAWholeFrame) {
  ExpectSamePictures(GetParam(), {true, true}, {false, true}, 1, 0.05, 0.0005);
}

// Pictures rasterised at their stretched shape against the raster stretched on the draw:
// outlines may sit a pixel or two away or be a pixel thinner, nothing else changes.
TEST_P(FramePictures, StretchedRastersMatchStretchedDraws) {
  ExpectSamePictures(GetParam(), {false, true}, {false, false}, 3, 8, 0.015);
}

INSTANTIATE_TEST_SUITE_P(BusyMoments, FramePictures,
                         ::testing::Values("wash_hose_foam", "home", "home_sky", "select_carousel_drag", "garage_panels",
                                           "balloon_game", "machine_lobby", "bunny_shop", "rest_time"));
// Not the claw cabinet: its target board's dashed ring (stroke-dasharray) comes out of the
// SVG rasteriser with stray bars that differ from one rasterisation to the next, so two
// backends never hold the same picture of it.

}  // namespace
