// Redrawing only what changed between frames must give the very picture a full redraw
// gives: things that move, turn, fade, appear and vanish, under clips, over text, and
// stretched draws (particles) that a region's edge would cut.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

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
