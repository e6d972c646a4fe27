// Redrawing only what changed between frames must give the very picture a full redraw
// gives: things that move, turn, fade, appear and vanish, under clips, over text, and
// stretched draws (particles) that a region's edge would cut.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using rendertest::MakeSpriteObject;

// The largest difference of a colour channel between the two pictures.
int MaxDifference(SDL_Surface* a, SDL_Surface* b) {
  int worst = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x)
      for (int sh = 0; sh < 24; sh += 8)
        worst = std::max(worst, std::abs(static_cast<int>((pa[x] >> sh) & 255) - static_cast<int>((pb[x] >> sh) & 255)));
  }
  return worst;
}

TEST(ChangedRegions, MatchAFullRedrawFrameAfterFrame) {
  auto fast = SdlRenderBackend::CreateOffscreen(960, 540);
  auto full = SdlRenderBackend::CreateOffscreen(960, 540);
  ASSERT_TRUE(fast && full);
  full->SetLayerCache(false);
  ASSERT_TRUE(fast->layerCache());

  // A still backdrop, and over it things that change.
  MakeSpriteObject("Backdrop", "block.svg", {1900, 1000})->sortingOrder = -1;
  auto* mover = MakeSpriteObject("Mover", "star.svg", {150, 150});
  auto* spinner = MakeSpriteObject("Spinner", "bubble.svg", {200, 200}, nullptr, {4, 2, 0});
  auto* fader = MakeSpriteObject("Fader", "block.svg", {300, 150}, nullptr, {-5, -3, 0});
  auto* blinker = MakeSpriteObject("Blinker", "star.svg", {120, 120}, nullptr, {6, -3, 0});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* window = GameObject::Create("Window", canvas);
  window->transform()->SetSizeDelta({600, 200});
  window->transform()->SetAnchoredPosition({-500, 350});
  window->AddComponent<Image>();
  window->AddComponent<Mask>();
  GameObject* label = GameObject::Create("Label", window);
  label->transform()->SetSizeDelta({900, 120});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 70;
  GameObject* sparks = GameObject::Create("Sparks");
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 0.5f;
  ps->main.startSpeed = 3;
  ps->emission.rateOverTime = 40;

  for (int f = 0; f < 40; ++f) {
    mover->transform()->SetPosition({-6.0f + f * 0.3f, 0.5f * (f % 5), 0});
    spinner->transform()->SetLocalEulerAngles({0, 0, f * 9.0f});
    fader->color.a = (f % 10) / 10.0f;
    blinker->gameObject()->SetActive(f % 3 != 0);
    label->transform()->SetAnchoredPosition({f * 8.0f - 160, 0});
    text->text = "Coins " + std::to_string(100 + (f / 4) * 7);
    Engine::RunFrames(1);
    Renderer::DrawFrameInto(*fast);
    Renderer::DrawFrameInto(*full);
    ASSERT_EQ(MaxDifference(fast->surface(), full->surface()), 0) << "frame " << f;
  }
  // The backdrop never changed: most frames redrew only parts of the picture.
  EXPECT_GT(fast->layerStats().partial, 30);
  EXPECT_LT(fast->layerStats().dirtyPixels, 960L * 540);
}

// A card's opaque face hides what moves under it: those moves redraw nothing, and the
// picture stays a full redraw's as things slide out from under it, as the card itself
// moves, and while something on top of it changes. The edge is tried at every
// pixel of a wide span, so a face taken even a pixel or two too large shows somewhere.
TEST(ChangedRegions, ChangesUnderAnOpaqueCardStayHidden) {
  auto fast = SdlRenderBackend::CreateOffscreen(960, 540);
  auto full = SdlRenderBackend::CreateOffscreen(960, 540);
  ASSERT_TRUE(fast && full);
  full->SetLayerCache(false);
  MakeSpriteObject("Backdrop", "block.svg", {1900, 950})->sortingOrder = -1;  // drawn 1:1
  auto* under = MakeSpriteObject("Under", "star.svg", {240, 240});
  auto* card = MakeSpriteObject("Card", "card.svg", {1200, 600});
  card->sortingOrder = 5;
  auto* over = MakeSpriteObject("Over", "star.svg", {100, 100});
  over->sortingOrder = 6;
  auto frame = [&](const std::string& what) {
    Engine::RunFrames(1);
    Renderer::DrawFrameInto(*fast);
    Renderer::DrawFrameInto(*full);
    return MaxDifference(fast->surface(), full->surface()) == 0 ? "" : what;
  };
  long hiddenRedrawn = 0;
  for (int f = 0; f < 16; ++f) {  // well inside the face
    under->transform()->SetPosition({-2.0f + f * 0.25f, 0, 0});
    ASSERT_EQ(frame("inside " + std::to_string(f)), "");
    if (f > 0) hiddenRedrawn += fast->layerStats().dirtyPixels;
  }
  EXPECT_EQ(hiddenRedrawn, 0);
  // The card steps down an output pixel at a time; at each step the star slides along
  // its top edge, half out from under it, and the star on top moves too.
  for (int k = 0; k < 70; ++k) {
    const float top = 2.8f - k * 0.02f;  // the face starts a tenth in from the card's edge
    card->transform()->SetPosition({0, top - 2.8f, 0});
    ASSERT_EQ(frame("card at step " + std::to_string(k)), "");
    for (int f = 0; f < 4; ++f) {
      under->transform()->SetPosition({-4.0f + k * 0.1f + f * 0.6f, top - 0.25f + 0.1f * (f % 2), 0});
      over->transform()->SetPosition({1.0f + 0.3f * f, top - 1.0f, 0});
      ASSERT_EQ(frame("edge " + std::to_string(k) + "/" + std::to_string(f)), "");
    }
  }
}

TEST(ChangedRegions, AStillFrameRedrawsNothing) {
  auto b = SdlRenderBackend::CreateOffscreen(480, 270);
  ASSERT_TRUE(b);
  MakeSpriteObject("Star", "star.svg", {300, 300});
  for (int f = 0; f < 3; ++f) Renderer::DrawFrameInto(*b);
  EXPECT_EQ(b->layerStats().whole, 1);
  EXPECT_EQ(b->layerStats().still, 2);
}

TEST(ChangedRegions, SoftwareGlDriversAreKnownByName) {
  struct {
    const char* name;
    bool software;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true},
               {"Software Rasterizer", true},               {"Google SwiftShader", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
               {"AMD Radeon RX 580 (radeonsi, polaris10)", false},  {"", false}};
  for (auto c : cases) EXPECT_EQ(SdlRenderBackend::IsSoftwareGl(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A picture whose every pixel differs: clear at the left edge, opaque at the right, partly
// see-through between, with colour that changes along both sides.
void PaintTestPicture(SDL_Surface* pic) {
  for (int y = 0; y < pic->h; ++y)
    for (int x = 0; x < pic->w; ++x) {
      const Uint32 a = x < 5 ? 0 : x > 35 ? 255 : static_cast<Uint32>((x * 37 + y * 11) & 255);
      static_cast<Uint32*>(pic->pixels)[y * pic->pitch / 4 + x] =
          (a << 24) | (static_cast<Uint32>(x * 6) << 16) | (static_cast<Uint32>(255 - y * 8) << 8) |
          static_cast<Uint32>((x * y) & 255);
    }
}

TEST(TranslucentFill, HalvesDivideLikeSdl) {
  for (uint32_t c = 0; c < 256; ++c)
    for (uint32_t k = 0; k < 256; ++k) {
      const uint32_t v = c * k;
      ASSERT_EQ(SdlRenderBackend::Div255Pairs((v << 16) | v), ((v / 255) << 16) | (v / 255)) << c << " " << k;
    }
}

// The translucent fill lands on the same pixels as SDL's own blend.
TEST(TranslucentFill, MatchesSdlsBlend) {
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* ref = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(ref);
  ASSERT_TRUE(ours && ref && sdl);
  const Color fills[] = {Color::Hex(0x1b2440, 0.45f), Color(1, 1, 1, 0.2f), Color(0.9f, 0.1f, 0.3f, 0.97f),
                         Color(0, 0, 0, 0.01f)};
  const RectF at[] = {{-5, -5, 80, 60}, {3.7f, 2.2f, 20.6f, 30.9f}, {40, 10, 0.4f, 0.4f}, {10, 30, 50, 10}};
  const SDL_Rect clip{0, 0, 64, 48};
  for (int i = 0; i < 4; ++i) {
    for (SDL_Surface* s : {ours, ref})  // a gradient under every fill, alpha included
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
          static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
              (static_cast<Uint32>(128 + y * 2) << 24) | (static_cast<Uint32>(x * 4) << 16) |
              (static_cast<Uint32>(y * 5) << 8) | static_cast<Uint32>((x * y) & 255);
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, byte(fills[i].r), byte(fills[i].g), byte(fills[i].b), byte(fills[i].a));
    SDL_FRect f{at[i].x, at[i].y, at[i].w, at[i].h};
    SDL_RenderFillRectF(sdl, &f);
    SDL_RenderFlush(sdl);
    SdlRenderBackend::BlendFillSurface(ours, clip, at[i], fills[i]);
    EXPECT_EQ(MaxDifference(ours, ref), 0) << "fill " << i;
    int alphaOff = 0;
    for (int k = 0; k < 64 * 48; ++k)
      alphaOff = std::max(alphaOff, std::abs(static_cast<int>(static_cast<Uint32*>(ours->pixels)[k] >> 24) -
                                             static_cast<int>(static_cast<Uint32*>(ref->pixels)[k] >> 24)));
    EXPECT_EQ(alphaOff, 0) << "fill " << i;
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(ref);
  SDL_FreeSurface(ours);
}

// A picture blended into the frame lands on the pixels of SDL's own blit, tinted, faded
// and plain, with clear, opaque and see-through texels, from and to odd offsets.
TEST(PictureBlend, MatchesSdlsBlit) {
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 41, 29, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* ref = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(pic && ours && ref);
  PaintTestPicture(pic);
  const Color tints[] = {Color::white(), Color(1, 1, 1, 0.5f), Color(0.8f, 0.3f, 0.6f, 1), Color(0.2f, 0.9f, 1, 0.35f)};
  for (const Color& tint : tints) {
    for (SDL_Surface* s : {ours, ref})  // a gradient under the picture
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
          static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xff000000u | (static_cast<Uint32>(x * 4) << 16) |
                                                                  (static_cast<Uint32>(y * 5) << 8) |
                                                                  static_cast<Uint32>((x + y) * 2);
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(pic, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetSurfaceAlphaMod(pic, byte(tint.a));
    SDL_Rect from{3, 2, 37, 26}, to{21, 17, 0, 0};
    SDL_BlitSurface(pic, &from, ref, &to);
    const SDL_Rect area{21, 17, 37, 26};
    SdlRenderBackend::BlendPictureSurface(ours, area, pic, 3, 2, tint);
    // Untinted, SDL takes a quicker blend that divides by 256 and lands up to two levels
    // darker; tinted, it is the very arithmetic.
    const bool plain = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
    EXPECT_LE(MaxDifference(ours, ref), plain ? 2 : 0) << tint.r << " " << tint.g << " " << tint.b << " " << tint.a;
  }
  SDL_FreeSurface(ref);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(pic);
}

// A picture drawn stretched through the kept surface lands on exactly the pixels of SDL's
// own stretched copy (linear, blended), grown and shrunk, one way or both, from a part of
// the picture, plain, faded and tinted, one scratch surface for all (it grows on the way),
// whatever clip the surface was left with.
TEST(PictureStretch, MatchesSdlsStretchedCopy) {
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 41, 29, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 96, 72, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* ref = SDL_CreateRGBSurfaceWithFormat(0, 96, 72, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = ref ? SDL_CreateSoftwareRenderer(ref) : nullptr;
  ASSERT_TRUE(pic && ours && ref && sdl);
  PaintTestPicture(pic);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, pic);
  ASSERT_NE(tex, nullptr);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  struct Case {
    SDL_Rect from;
    SDL_FRect to;
    Color tint;
  };
  const Case cases[] = {
      {{0, 0, 41, 29}, {3, 4, 41, 52}, Color::white()},               // taller only, as the water sheet grows
      {{0, 0, 41, 29}, {10.7f, 2.9f, 80.6f, 66.2f}, Color::white()},  // both ways, off whole pixels
      {{0, 0, 41, 29}, {20, 30, 23, 17}, Color(1, 1, 1, 0.5f)},       // shrunk and faded
      {{6, 3, 30, 20}, {1, 1, 70, 21}, Color(0.8f, 0.3f, 0.6f, 1)},   // a part of it, tinted
      {{0, 0, 41, 29}, {50, 8, 45, 60}, Color(0.2f, 0.9f, 1, 0.35f)},
  };
  SDL_Surface* scratch = nullptr;
  for (const Case& c : cases) {
    for (SDL_Surface* s : {ours, ref})  // a gradient under the picture
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
          static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
              (static_cast<Uint32>(160 + y) << 24) | (static_cast<Uint32>(x * 2) << 16) |
              (static_cast<Uint32>(y * 3) << 8) | static_cast<Uint32>((x + y) & 255);
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetTextureColorMod(tex, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
    SDL_SetTextureAlphaMod(tex, byte(c.tint.a));
    SDL_RenderCopyF(sdl, tex, &c.from, &c.to);
    SDL_RenderFlush(sdl);
    const SDL_Rect to{static_cast<int>(c.to.x), static_cast<int>(c.to.y), static_cast<int>(c.to.w),
                      static_cast<int>(c.to.h)};
    // The frame's surface may hold a clip the renderer left from an earlier draw: it is
    // kept, and it does not cut the stretched picture.
    const SDL_Rect stale{0, 0, 2, 2};
    SDL_SetClipRect(ours, &stale);
    ASSERT_TRUE(SdlRenderBackend::StretchPictureSurface(ours, to, pic, c.from, c.tint, scratch));
    SDL_Rect after;
    SDL_GetClipRect(ours, &after);
    EXPECT_TRUE(after.x == 0 && after.y == 0 && after.w == 2 && after.h == 2);
    SDL_SetClipRect(ours, nullptr);
    int off = 0;
    for (int k = 0; k < ours->h * ours->pitch / 4; ++k)
      off += static_cast<Uint32*>(ours->pixels)[k] != static_cast<Uint32*>(ref->pixels)[k];
    EXPECT_EQ(off, 0) << "to " << c.to.x << "," << c.to.y << " " << c.to.w << "x" << c.to.h;
  }
  if (scratch) SDL_FreeSurface(scratch);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(ref);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(pic);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A software window draws into a frame of its own and keeps up with a resize.
TEST(SoftwareWindow, FollowsAResize) {
  ASSERT_TRUE(Renderer::InitWindow("resize", 320, 180, false, false));
  SdlRenderBackend* b = Renderer::sdlBackend();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->accelerated());
  ASSERT_NE(b->surface(), nullptr);
  MakeSpriteObject("Star", "star.svg", {300, 300});
  Renderer::DrawFrame();
  Renderer::DrawFrame();
  SDL_SetWindowSize(b->window(), 480, 270);
  SDL_PumpEvents();
  for (int i = 0; i < 3; ++i) Renderer::DrawFrame();
  int w = 0, h = 0;
  b->OutputSize(w, h);
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 270);
  EXPECT_EQ(b->surface()->w, 480);
  // The star is drawn in the middle of the new frame.
  Uint32 mid = static_cast<Uint32*>(b->surface()->pixels)[135 * b->surface()->pitch / 4 + 240];
  EXPECT_NE(mid & 0xffffff, 0x9fd8f0u);  // not the empty background
  Renderer::Shutdown();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Turned and mirrored pictures, sampled straight into the frame, land where the plain
// picture turned or mirrored would, give or take a pixel at an edge, and as sharp: a
// quarter turn counter-clockwise, a half turn, a mirror. (The card's light stripe near
// one corner tells them apart.)
TEST(TurnedPictures, LandWhereThePlainPictureTurnedWould) {
  auto b = SdlRenderBackend::CreateOffscreen(1080, 1080);
  ASSERT_TRUE(b);
  b->SetLayerCache(false);
  // 216 x 144 pixels on whole pixels about the centre, its raster the same size.
  SpriteRenderer* card = MakeSpriteObject("Card", "block.svg", {384, 256});
  auto grab = [&] {
    Engine::RunFrames(1);
    Renderer::DrawFrameInto(*b);
    SDL_Surface* s = b->surface();
    std::vector<Uint32> px(1080 * 1080);
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1080; ++x)
        px[y * 1080 + x] = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    return px;
  };
  const std::vector<Uint32> plain = grab();
  struct Case {
    const char* what;
    float angle;
    bool flip;
    int (*srcX)(int x, int y);
    int (*srcY)(int x, int y);
  };
  const Case cases[] = {
      {"quarter turn", 90, false, [](int, int y) { return 1079 - y; }, [](int x, int) { return x; }},
      {"half turn", 180, false, [](int x, int) { return 1079 - x; }, [](int, int y) { return 1079 - y; }},
      {"mirror", 0, true, [](int x, int) { return 1079 - x; }, [](int, int y) { return y; }},
  };
  for (const Case& c : cases) {
    card->transform()->SetLocalEulerAngles({0, 0, c.angle});
    card->flipX = c.flip;
    const std::vector<Uint32> turned = grab();
    long off = 0, painted = 0;
    const Uint32 sky = plain[540 * 1080 + 20];
    for (int y = 340; y < 740; ++y)  // the square about the centre the card turns in
      for (int x = 340; x < 740; ++x) {
        const int sx = c.srcX(x, y), sy = c.srcY(x, y);
        const Uint32 got = turned[y * 1080 + x];
        if (plain[sy * 1080 + sx] != sky) ++painted;
        // An edge may land a pixel away.
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const Uint32 want = plain[(sy + dy) * 1080 + sx + dx];
            int worst = 0;
            for (int sh = 0; sh < 24; sh += 8)
              worst = std::max(worst, std::abs(static_cast<int>((want >> sh) & 255) - static_cast<int>((got >> sh) & 255)));
            best = std::min(best, worst);
          }
        if (best > 32) ++off;
      }
    EXPECT_GT(painted, 20000) << c.what;
    EXPECT_LT(off, painted / 100) << c.what << ": " << off << " of " << painted << " pixels off";
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A software window is sent only what was redrawn: nothing for a still frame, a part for
// a small change, and the whole frame again once the window was uncovered.
TEST(SoftwareWindow, GetsOnlyWhatWasRedrawn) {
  ASSERT_TRUE(Renderer::InitWindow("present", 320, 180, false, false));
  SdlRenderBackend* b = Renderer::sdlBackend();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->surface(), nullptr);
  SpriteRenderer* star = MakeSpriteObject("Star", "star.svg", {200, 200});
  Renderer::DrawFrame();
  EXPECT_EQ(b->layerStats().presentedPixels, 320 * 180);
  Renderer::DrawFrame();
  EXPECT_EQ(b->layerStats().presentedPixels, 0);
  star->transform()->SetPosition({0.3f, 0, 0});
  Renderer::DrawFrame();
  EXPECT_GT(b->layerStats().presentedPixels, 0);
  EXPECT_LT(b->layerStats().presentedPixels, 320 * 180);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(b->window());
  SDL_PushEvent(&e);
  Renderer::DrawFrame();
  EXPECT_EQ(b->layerStats().presentedPixels, 320 * 180);
  Renderer::DrawFrame();
  EXPECT_EQ(b->layerStats().presentedPixels, 0);
  Renderer::Shutdown();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Whatever SDL does to the window's surface, the window shows the whole picture after the
// next frame of a still scene: resized away and back before a frame (SDL frees the surface
// drawn into and makes a new one of the same size, maybe at the same address), resized,
// full screen on and off, hidden and shown, and a surface remade where the old one was
// (new surfaces come zeroed, with no mark of ours). Each is checked against a whole redraw.
TEST(SoftwareWindow, KeepsItsPictureWhenTheSurfaceIsRemade) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's canvas is resized, hidden and made full screen by the page, not here";
#endif
  ASSERT_TRUE(Renderer::InitWindow("remade", 320, 180, false, false));
  SdlRenderBackend* b = Renderer::sdlBackend();
  ASSERT_NE(b, nullptr);
  MakeSpriteObject("Star", "star.svg", {200, 200});
  Renderer::DrawFrame();
  Renderer::DrawFrame();
  struct Step {
    const char* what;
    void (*act)(SDL_Window*);
  };
  const Step steps[] = {
      {"resized away and back", [](SDL_Window* w) { SDL_SetWindowSize(w, 400, 220); SDL_SetWindowSize(w, 320, 180); }},
      {"resized", [](SDL_Window* w) { SDL_SetWindowSize(w, 480, 270); }},
      {"full screen", [](SDL_Window* w) { SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP); }},
      {"windowed again", [](SDL_Window* w) { SDL_SetWindowFullscreen(w, 0); }},
      {"hidden and shown", [](SDL_Window* w) { SDL_HideWindow(w); SDL_ShowWindow(w); }},
      {"remade at the same address",
       [](SDL_Window* w) {
         SDL_Surface* s = SDL_GetWindowSurface(w);
         s->userdata = nullptr;
         for (int y = 0; y < s->h; ++y) std::memset(static_cast<Uint8*>(s->pixels) + y * s->pitch, 0, s->w * 4);
       }},
  };
  for (const Step& s : steps) {
    s.act(b->window());
    SDL_PumpEvents();
    Renderer::DrawFrame();
    SDL_Surface* shown = SDL_DuplicateSurface(SDL_GetWindowSurface(b->window()));
    ASSERT_NE(shown, nullptr) << s.what;
    b->SetLayerCache(false);
    Renderer::DrawFrame();
    b->SetLayerCache(true);
    SDL_Surface* whole = SDL_GetWindowSurface(b->window());
    ASSERT_EQ(shown->w, whole->w) << s.what;
    EXPECT_EQ(MaxDifference(shown, whole), 0) << s.what;
    // Not an empty frame either: the star is in the middle.
    const Uint32 mid = static_cast<const Uint32*>(shown->pixels)[shown->h / 2 * shown->pitch / 4 + shown->w / 2];
    EXPECT_NE(mid & 0xffffff, 0u) << s.what;
    SDL_FreeSurface(shown);
    Renderer::DrawFrame();  // kept again: the next step starts from a picture kept as in play
    Renderer::DrawFrame();
    ASSERT_EQ(b->layerStats().dirtyRects, 0) << s.what;
  }
  Renderer::Shutdown();
}

}  // namespace
}  // namespace engine
