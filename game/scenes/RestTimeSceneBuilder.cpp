// "Time for a rest" ("RestTime"): a night sky with a smiling moon, twinkling stars, the
// mascot asleep in a nightcap on a cloud with little sleep bubbles rising, and a lullaby.
// The one button is the grown-ups' one (the same heart as the home's parents' corner),
// behind the grown-ups' check.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/effects/DecorBuilders.h"
#include "game/minigames/MiniKit.h"
#include "game/kit/MascotBuilder.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/home/HomePopUps.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MusicPieces.h"
#include "game/home/RestTime.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr const char* kRest = "ui/rest/";

GameObject* Pic(const char* name, GameObject* parent, Vec2 pos, Vec2 size, const char* art) {
  GameObject* g = UiObject(name, parent, pos, size);
  UiImage(g, std::string(kRest) + art);
  return g;
}

// A sleep bubble that rises from the mascot, sways, grows and fades, over and over.
void SleepBubble(GameObject* parent, int i) {
  GameObject* z = UiObject("Zzz" + std::to_string(i), parent, {120.0f + i * 20.0f, 120}, {110, 110});
  Image* img = UiImage(z, std::string(kRest) + "zzz.svg", Color(1, 1, 1, 0));
  const float delay = i * 1.4f;
  const float life = 4.2f;
  z->transform()->SetLocalScale({0.5f, 0.5f, 1});
  DOLocalMove(z->transform(), {260.0f + i * 60.0f, 420, 0}, life).SetEase(Ease::OutSine).SetDelay(delay).SetLoops(-1,
                                                                                                                LoopType::Restart);
  DOScale(z->transform(), 1.2f, life).SetDelay(delay).SetLoops(-1, LoopType::Restart);
  // In, then out, each round.
  DOFade(img, 1.0f, life * 0.3f).SetDelay(delay).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace

void BuildRestTimeScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  GameObject* cam = MainCamera(5.4f, Color::Hex(0x1b1f55));
  auto* rest = cam->AddComponent<RestTime>();  // the back key lands on the camera

  GameObject* lullaby = GameObject::Create("RestMusic");
  auto* tune = lullaby->AddComponent<AudioSource>();
  tune->clip = SynthLibrary::Get("lullaby");
  tune->loop = true;
  tune->music = true;
  tune->volume = RestTime::kLullabyVolume;
  tune->crossFade = MusicPieces::kCrossFade;  // the scene before's music gives way gently
  tune->playOnAwake = SoundManager::musicOn == 1;
  // The game's own music rests too.
  if (SoundManager* sm = SoundManager::Instance(); sm && sm->gameplayMusic && sm->gameplayMusic->isPlaying())
    sm->FadeOut(sm->gameplayMusic, 0.02f);

  GameObject* canvas = ScreenCanvas("Canvas");
  auto* menus = canvas->AddComponent<MenuManager>();
  Pic("Night", canvas, {0, 0}, {1920, 1080}, "night_bg.svg");
  decor::TwinkleStars(canvas, {{-760, 380}, {-520, 260}, {-260, 420}, {60, 330}, {300, 440}, {-880, 120}, {820, 420},
                               {640, 120}, {-80, 180}, {900, 240}},
                      64);
  GameObject* moon = Pic("Moon", canvas, {560, 250}, {380, 380}, "moon.svg");
  DORotate(moon->transform(), {0, 0, 6}, 3.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  // The mascot asleep on its cloud, rocking gently.
  GameObject* bed = UiObject("Bed", canvas, {-120, -250}, {900, 360});
  DOLocalMoveY(bed->transform(), -230, 2.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Pic("Cloud", bed, {0, -40}, {900, 360}, "cloud_bed.svg");
  GameObject* holder = UiObject("Mascot", bed, {0, 110}, {420, 460});
  holder->transform()->SetLocalScale({0.8f, 0.8f, 1});
  GameObject* doded = BuildDodedCharacter(holder);
  mascot::ShowPose(doded, mascot::kSleepy);
  GameObject* cap = Pic("Nightcap", holder, {-85, 175}, {280, 205}, "nightcap.svg");
  cap->transform()->SetLocalEulerAngles({0, 0, 22});
  rest->mascot = doded;
  rest->lullaby = tune;
  for (int i = 0; i < 3; ++i) SleepBubble(bed, i);

  // The grown-ups' way on, top left where the home's corner button sits.
  Ref<RestTime> r = rest;
  GameObject* grown = minikit::BigButton("GrownUpsButton", canvas, {-800, 400}, {170, 170}, "ui/ads/corner_heart.svg",
                                         [r] {
                                           if (r) r->AskGrownUp();
                                         });
  DOScale(grown->transform(), 1.06f, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  GameObject* popups = UiObject("PopUps", canvas, {0, 0}, {1920, 1080});
  BuildParentalGatePopUp(popups);
  (void)menus;
  BlockAllLayer(canvas, false);
}
