/*
 * Runs whole frames through the renderer and checks the result in two ways. Most tests start the
 * null renderer and read back the draw calls of the last frame by object name: their order,
 * rectangle, clip, colour and detail. The pixel tests render offscreen at 1920x1080 and count
 * pixels of one colour within chosen areas of the SDL surface. Each test initialises its renderer
 * first, builds canvases, images or sprites, then calls DrawFrame, and changes to the scene show
 * up only in the next DrawFrame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using rendertest::MakeSpriteObject;

GameObject* MakeCanvas(const std::string& name, int order) {
  GameObject* g = GameObject::Create(name);
  g->AddComponent<Canvas>()->sortingOrder = order;
  return g;
}

// The position is the offset of the image's centre from its parent's centre with y pointing up, so
// a negative y lands lower in the frame. With a null parent the object has no canvas above it, and
// its image is not drawn.
Image* MakeImage(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetSizeDelta(size);
  g->transform()->SetAnchoredPosition(pos);
  return g->AddComponent<Image>();
}

using rendertest::Call;
using rendertest::Names;

// Half a pixel of slack on each side allows for rounding in the layout; the label tells which case
// failed.
void ExpectRect(const RectF& r, RectF want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 0.5f) << what;
  EXPECT_NEAR(r.y, want.y, 0.5f) << what;
  EXPECT_NEAR(r.w, want.w, 0.5f) << what;
  EXPECT_NEAR(r.h, want.h, 0.5f) << what;
}

TEST(UiDraw, OverlayCanvasesAfterTheWorldBySortingOrder) {
  SortingLayers::Define("Top", 1000);
  Renderer::InitNull();
  // The canvas with the higher order is created first, so creation order alone could not give the
  // expected sequence.
  GameObject* late = MakeCanvas("CanvasLate", 5);
  MakeImage("LatePanel", late, {0, 0}, {100, 100});
  GameObject* early = MakeCanvas("CanvasEarly", 0);
  Image* panel = MakeImage("Panel", early, {0, -270}, {200, 100});
  MakeImage("Icon", panel->gameObject(), {0, 0}, {50, 50})->sprite = MakeSprite("star.svg", {50, 50});
  MakeImage("Button", early, {300, 0}, {100, 100});
  // A sprite on the highest layer still sits under every overlay canvas.
  MakeSpriteObject("WorldTop", "bubble.svg", {50, 50})->sortingLayerName = "Top";
  // A graphic without a canvas is not drawn.
  MakeImage("Orphan", nullptr, {0, 0}, {50, 50});

  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"WorldTop", "Panel", "Icon", "Button", "LatePanel"}));
  const DrawCall* p = Call("Panel");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, DrawKind::Rect);  // no sprite: a flat panel
  EXPECT_EQ(Call("Icon")->kind, DrawKind::Image);
  // The frame centre is (960, 540). An offset of -270 puts the panel's centre at y = 540 + 270 =
  // 810, and half of 200x100 taken off gives the corner (860, 760).
  ExpectRect(p->dest, {860, 760, 200, 100}, "panel below centre");

  // A canvas group fades everything under it.
  early->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The group's alpha multiplies the graphic's own: 0.8 * 0.5 = 0.4 for the panel, while the
  // untouched button goes from 1 to 0.5.
  panel->color.a = 0.8f;
  Renderer::DrawFrame();
  EXPECT_NEAR(Call("Panel")->color.a, 0.4f, 1e-4f);
  EXPECT_NEAR(Call("Button")->color.a, 0.5f, 1e-4f);
}

TEST(UiDraw, MasksClipTheirChildrenAndNestedMasksIntersect) {
  Renderer::InitNull();
  GameObject* canvas = MakeCanvas("Canvas", 0);
  Image* outer = MakeImage("Outer", canvas, {0, 0}, {400, 200});
  outer->gameObject()->AddComponent<RectMask2D>();
  MakeImage("Big", outer->gameObject(), {0, 0}, {1000, 1000});
  // Centred 150 to the right of Outer, it spans x 910..1310 and y 340..740, so it sticks out of
  // Outer on the right, top and bottom.
  Image* inner = MakeImage("Inner", outer->gameObject(), {150, 0}, {400, 400});
  // With its graphic hidden the mask makes no draw call of its own, yet it must still clip Deep.
  inner->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  MakeImage("Deep", inner->gameObject(), {0, 0}, {50, 50});
  MakeImage("Free", canvas, {0, 0}, {10, 10});

  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Outer", "Big", "Deep", "Free"}));  // Inner hides itself
  EXPECT_EQ(Call("Outer")->clip, (ClipRect{0, 0, 1920, 1080}));  // a mask does not clip itself
  EXPECT_EQ(Call("Big")->clip, (ClipRect{760, 440, 400, 200}));
  // Outer covers x 760..1160 and y 440..640. What it shares with Inner is x 910..1160 and y
  // 440..640, hence 250x200 at (910, 440).
  EXPECT_EQ(Call("Deep")->clip, (ClipRect{910, 440, 250, 200}));
  EXPECT_EQ(Call("Free")->clip, (ClipRect{0, 0, 1920, 1080}));
}

// One fill setting and the rectangle it should leave. The origin is a plain int because its
// meaning depends on the method; a dest of zero width means that no draw call is expected.
struct FillCase {
  const char* what;
  FillMethod method;
  int origin;
  float amount;
  RectF dest;  // panel is 200x100 centred at (960, 810): x 860..1060, y 760..860
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, DrawsOnlyTheFilledPart) {
  const FillCase c = GetParam();
  Renderer::InitNull();
  Image* img = MakeImage("Bar", MakeCanvas("Canvas", 0), {0, -270}, {200, 100});
  img->sprite = MakeSprite("block.svg", {200, 100});
  img->type = ImageType::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillAmount = c.amount;
  Renderer::DrawFrame();
  const DrawCall* d = Call("Bar");
  // An empty fill must drop the draw call altogether, not issue one with an empty rectangle.
  if (c.dest.w == 0) {
    EXPECT_EQ(d, nullptr) << c.what;
    return;
  }
  ASSERT_NE(d, nullptr) << c.what;
  ExpectRect(d->dest, c.dest, c.what);
}

// The fill cuts the destination from the side opposite its origin. A right quarter is 200 * 0.25 =
// 50 wide and starts at 1060 - 50 = 1010; a bottom half is 50 high and starts at 860 - 50 = 810.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(FillCase{"left quarter", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {860, 760, 50, 100}},
                      FillCase{"right quarter", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {1010, 760, 50, 100}},
                      FillCase{"bottom half", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {860, 810, 200, 50}},
                      FillCase{"top half", FillMethod::Vertical, FillOrigin::Top, 0.5f, {860, 760, 200, 50}},
                      // From the bottom, clockwise: the left half.
                      FillCase{"radial half", FillMethod::Radial360, FillOrigin::Bottom360, 0.5f, {860, 760, 100, 100}},
                      FillCase{"full", FillMethod::Radial360, FillOrigin::Top360, 1.0f, {860, 760, 200, 100}},
                      FillCase{"empty", FillMethod::Horizontal, FillOrigin::Left, 0.0f, {0, 0, 0, 0}}));

TEST(UiDraw, ParticlesSortWithTheWorldAsOneBatch) {
  Renderer::InitNull();
  MakeSpriteObject("Behind", "bubble.svg", {50, 50})->sortingOrder = -1;
  GameObject* g = GameObject::Create("Bubbles");
  auto* ps = g->AddComponent<ParticleSystem>();
  // No speed, no play on awake and no emission: the particles come from Emit alone, so the batch
  // size is known exactly.
  ps->main.startSpeed = 0;
  ps->main.playOnAwake = false;
  ps->emission.enabled = false;
  ps->Emit(20);
  MakeSpriteObject("Front", "bubble.svg", {50, 50})->sortingOrder = 1;
  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Behind", "Bubbles", "Front"}));
  EXPECT_EQ(Call("Bubbles")->detail, "20");
  // An emptied system must leave no draw call behind, rather than a batch of zero.
  ps->Clear();
  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Behind", "Front"}));
}

TEST(UiDraw, ToastBannerDrawsLastWhileThereIsALine) {
  Renderer::InitNull();
  MakeImage("Panel", MakeCanvas("Canvas", 100), {0, 0}, {100, 100});
  std::string line = "Saved!";
  // The lambda holds the line by reference and is asked again for later frames, so clearing the
  // string below is enough to take the banner away.
  Renderer::SetOverlaySource([&] { return line; });
  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "Toast"}));
  const DrawCall* t = Call("Toast");
  EXPECT_EQ(t->detail, "Saved!");
  EXPECT_GT(t->dest.y, 540);  // low in the frame
  line.clear();
  Renderer::DrawFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel"}));
}

// ---- pixels ----

Uint32 Px(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }
// Adds up the predicate's results as 0 or 1. The area must lie within the surface, as pixels are
// read straight from its memory.
int Count(SDL_Surface* s, RectF r, bool (*pred)(Uint32)) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < r.y + r.h; ++y)
    for (int x = static_cast<int>(r.x); x < r.x + r.w; ++x) n += pred(Px(s, x, y));
  return n;
}
// Red, green and blue are taken from bits 16, 8 and 0, and alpha is ignored. The loose limits let
// slightly blended pixels count too.
bool IsRed(Uint32 p) { return ((p >> 16) & 255) > 200 && ((p >> 8) & 255) < 60 && (p & 255) < 60; }
bool IsWhite(Uint32 p) { return ((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 200 && (p & 255) > 200; }
// An exact match including full alpha, so only the untinted, unblended placeholder colour counts.
bool IsMagenta(Uint32 p) { return p == 0xffff00ffu; }

TEST(UiPixels, RadialFillPaintsOneHalf) {
  ASSERT_TRUE(Renderer::InitOffscreen(1920, 1080));
  Image* img = MakeImage("Timer", MakeCanvas("Canvas", 0), {0, 0}, {200, 200});
  img->color = Color(1, 0, 0, 1);
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = FillOrigin::Bottom360;
  img->fillAmount = 0.5f;
  Renderer::DrawFrame();
  SDL_Surface* s = Renderer::sdlBackend()->surface();
  // The image spans 860..1060, split at x = 960. Both areas stay 10 pixels clear of the split and
  // the edges, and 90 percent of 14400 pixels, 12960, must be red.
  EXPECT_GT(Count(s, {870, 450, 80, 180}, IsRed), 80 * 180 * 9 / 10);  // left half
  EXPECT_EQ(Count(s, {970, 450, 80, 180}, IsRed), 0);
}

TEST(UiPixels, TextShowsGlyphsInsideItsRect) {
  ASSERT_TRUE(Renderer::InitOffscreen(1920, 1080));
  GameObject* canvas = MakeCanvas("Canvas", 0);
  // A black backing makes sure that any white counted below comes from the glyphs.
  MakeImage("Back", canvas, {0, 0}, {600, 200})->color = Color::black();
  GameObject* g = GameObject::Create("Label", canvas);
  g->transform()->SetSizeDelta({600, 200});
  auto* t = g->AddComponent<Text>();
  t->text = "Bubble";
  t->fontSize = 80;
  t->alignment = TextAnchor::MiddleLeft;
  Renderer::DrawFrame();
  SDL_Surface* s = Renderer::sdlBackend()->surface();
  // Left aligned: ink in the left third of the box, none in the right third.
  EXPECT_GT(Count(s, {660, 440, 200, 200}, IsWhite), 500);
  // The box spans x 660..1260, so this is its last 200 pixels.
  EXPECT_EQ(Count(s, {1060, 440, 200, 200}, IsWhite), 0);
  EXPECT_EQ(Renderer::sdlBackend()->texts().stats().renders, 1);
  // The text has not changed, so the second frame must reuse the rendered picture and leave the
  // count at 1.
  Renderer::DrawFrame();
  EXPECT_EQ(Renderer::sdlBackend()->texts().stats().renders, 1);
}

TEST(UiPixels, AMissingOrUnsetFontLogsAndShowsAPlaceholder) {
  const AppInfo configured = GetAppInfo();
  struct Case {
    const char* font;
    const char* log;
  } cases[] = {{"/no/such/font.ttf", "cannot open font '/no/such/font.ttf'"}, {"", "no font file is configured"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    AppInfo info = configured;
    info.fontFile = c.font;
    SetAppInfo(info);
    Log::Clear();
    ASSERT_TRUE(Renderer::InitOffscreen(1920, 1080));
    GameObject* g = GameObject::Create("Label", MakeCanvas("Canvas", 0));
    g->transform()->SetSizeDelta({400, 100});
    g->AddComponent<Text>()->text = "Hello";
    Renderer::DrawFrame();
    // A second frame checks that the placeholder stays when the text is drawn again.
    Renderer::DrawFrame();
    // The configured font goes back as soon as both frames are drawn, ahead of the expectations.
    SetAppInfo(configured);
    EXPECT_TRUE(Log::Contains(c.log));
    EXPECT_GT(Count(Renderer::sdlBackend()->surface(), {760, 490, 400, 100}, IsMagenta), 1000);
    // The canvas goes first, with one frame to carry out the destruction, and then the renderer,
    // so the next case starts with a fresh one and no old label.
    Destroy(g->parent());
    Engine::RunFrames(1);
    Renderer::Shutdown();
  }
}

}  // namespace
}  // namespace engine
