// A turned picture blended into a frame-sized surface, one, four and eight pixels at a
// time (one: the loop the others are held to): a hose segment, a tinted foam particle (turned and
// not) and a popup card springing in. Items are the pixels of the draw's bounds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/render/SdlRenderBackend.h"

using namespace engine;

namespace {

SDL_Surface* Picture(int w, int h, bool roundEdge) {
  SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // An opaque inside fading out over its last texels, a little shading across.
      const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      const float r = roundEdge ? std::sqrt(dx * dx + dy * dy) : std::fmax(std::fabs(dx), std::fabs(dy));
      const float a = std::fmin(1.0f, std::fmax(0.0f, (1 - r) * 6));
      const Uint32 al = static_cast<Uint32>(a * 255 + 0.5f);
      static_cast<Uint32*>(p->pixels)[y * p->pitch / 4 + x] =
          (al << 24) | (static_cast<Uint32>(120 + x * 100 / w) << 16) | (static_cast<Uint32>(180 - y * 60 / h) << 8) | 220;
    }
  return p;
}

struct Shape {
  int pw, ph;
  RectF dest;
  float angle;
  Color tint;
  bool round;
};
const Shape kShapes[] = {
    {64, 40, {900, 500, 62, 38}, 37, Color::white(), false},              // a hose segment
    {32, 32, {950, 520, 30, 30}, 0, Color(1, 1, 1, 0.6f), true},          // foam, unturned
    {32, 32, {950, 520, 30, 30}, 71, Color(0.8f, 0.9f, 1, 0.6f), true},  // foam, turned and tinted
    {720, 540, {600, 270, 690, 518}, 3, Color(1, 1, 1, 0.95f), false},    // a popup springing in
};

void BM_TurnedBlit(benchmark::State& state) {
  const Shape& s = kShapes[state.range(0)];
  const int lanes = static_cast<int>(state.range(1));
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* pic = Picture(s.pw, s.ph, s.round);
  SDL_FillRect(frame, nullptr, 0xff336699u);
  SpriteDraw d;
  d.dest = s.dest;
  d.center = {s.dest.w / 2, s.dest.h / 2};
  d.angle = s.angle;
  d.color = s.tint;
  const SDL_Rect clip{0, 0, 1920, 1080};
  const PixelBox box = SpriteBounds(d, 0, {0, 0, 1920, 1080});
  for (auto _ : state) {
    SdlRenderBackend::TurnedPictureSurface(frame, clip, pic, nullptr, d, lanes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(box.x1 - box.x0) * (box.y1 - box.y0));
  SDL_FreeSurface(pic);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_TurnedBlit)->ArgsProduct({{0, 1, 2, 3}, {1, 4, 8}})->ArgNames({"shape", "lanes"});

}  // namespace

BENCHMARK_MAIN();
