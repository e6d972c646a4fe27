// The splash: our logo assembles itself on a bubbly sky, then the home scene follows.
// The logo lives on a world-space canvas (1 unit = 100 canvas pixels) so the logo
// animation's world targets land where the art expects them; the camera is zoomed in
// (half-height 3) so the logo fills the screen.
#include "game/scenes/SceneBuilders.h"

#include "engine/ui/Canvas.h"
#include "game/effects/DecorBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/FillUpFast.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SplashAnimation.h"
#include "game/shell/SplashScene.h"

using namespace engine;
using namespace scenekit;

namespace {

const Color kPink = Color::Hex(0xff5fa2);
const Color kBlue = Color::Hex(0x37a6ff);

GameObject* Piece(const char* name, GameObject* parent, Vec2 pos, Vec2 size, const char* art, Color tint = Color::white()) {
  GameObject* g = UiObject(name, parent, pos, size);
  UiImage(g, art, tint);
  return g;
}

// A title word that grows in when the face has landed.
GameObject* Word(const char* name, GameObject* parent, Vec2 pos, const char* text, Color color) {
  GameObject* g = ShadowedWord(name, parent, pos, {520, 150}, text, 110, color);
  g->transform()->SetLocalScale({1, 0, 1});
  return g;
}

}  // namespace

void BuildSplashScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  MainCamera(3.0f, Color::Hex(0xbfe9ff));
  // The view is 6 units high and 10.67 wide at 16:9.
  SpriteObject("Background", "ui/logo_bg.svg", {1100, 620}, {0, 0, 0}, "Background", 0);

  GameObject* logo = GameObject::Create("Logo");
  auto* cv = logo->AddComponent<Canvas>();
  cv->renderMode = RenderMode::WorldSpace;
  cv->sortingOrder = 10;
  logo->transform()->SetSizeDelta({1920, 1080});
  logo->transform()->SetLocalScale({0.01f, 0.01f, 1});

  // Back to front: centre bars, angular lines, arrows, face, name.
  Piece("Pink-Straight-Line", logo, {-300, 35}, {34, 190}, "ui/logo_bar.svg", kPink);
  Piece("Blue-Straight-Line", logo, {300, 35}, {34, 190}, "ui/logo_bar.svg", kBlue);

  for (int i = 0; i < 2; ++i) {
    bool pink = i == 0;
    GameObject* line = Piece(pink ? "Pink-Angular-Line" : "Blue-Angular-Line", logo, {pink ? -155.f : 155.f, 0},
                             {110, 230}, pink ? "ui/logo_angle_left.svg" : "ui/logo_angle_right.svg", pink ? kPink : kBlue);
    auto* img = line->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Vertical;
    img->SetEnabled(false);  // shown when the arrows meet
    line->AddComponent<FillUpFast>()->SetEnabled(false);
  }

  Piece("Pink-Arrow", logo, {-700, 1}, {190, 150}, "ui/logo_arrow_right.svg", kPink);
  Piece("Blue-Arrow", logo, {700, -2}, {190, 150}, "ui/logo_arrow_left.svg", kBlue);

  // The face starts high above the view and drops onto the arrows.
  GameObject* face = UiObject("FacialParent", logo, {0, 520}, {10, 10}, false);
  // The art is 30 px taller than the round face: its foam crown sits on top.
  Piece("Face", face, {0, 150}, {250, 280}, "ui/logo_face.svg");
  Piece("Open-Eye", face, {0, 160}, {120, 50}, "ui/logo_eyes.svg");

  decor::TwinkleStars(logo, {{-260, 235}, {270, 220}, {-470, -70}, {470, -50}, {-430, 250}}, 70);

  GameObject* name = UiObject("NameParent", logo, {0, -205}, {900, 160});
  Word("Kids", name, {-165, 0}, "Bubble", kPink);
  Word("Zirra", name, {215, 0}, "Wash", kBlue);

  GameObject* controller = GameObject::Create("SplashController");
  controller->AddComponent<SplashScene>();
  controller->AddComponent<SplashAnimation>()->FacialParent = face;
}
