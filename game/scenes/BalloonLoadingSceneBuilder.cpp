// The balloon game on the way into a claw scene ("LoadingScene"): five bunnies float on
// balloons in the sky; each tap pops a balloon (a burst of confetti) and its bunny drops
// and bounces on the grass; the carrot on the bar walks one step per pop, and the fourth
// pop opens the destination. Bunches of balloons drift up behind them.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "engine/ui/ToolkitButton.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/LoadingManager.h"
#include "game/minigames/MiniKit.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/BackKeyButton.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/MusicPieces.h"

using namespace engine;
using namespace scenekit;
using namespace minikit;

namespace {

// The balloon's sway under the wind, on the bunny's first child.
std::shared_ptr<AnimatorController> SwayController() {
  static const std::shared_ptr<AnimatorController> c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "BalloonSway";
    auto sway = std::make_shared<AnimationClip>("Sway", 2.4f, true);
    sway->Curve("", AnimProperty::LocalRotationZ, {{0, -6}, {1.2f, 6}, {2.4f, -6}});
    ctl->AddState("Sway", sway);
    return ctl;
  }();
  return c;
}

struct BunnySpot {
  Vec3 at;
  const char* bunny;
  const char* balloon;
};
constexpr std::array<BunnySpot, 5> kBunnies = {{{{-6.2f, -1.3f, 0}, "bunny_pink", "balloon_red"},
                                                {{-3.0f, -0.5f, 0}, "bunny_blue", "balloon_yellow"},
                                                {{0.2f, -1.6f, 0}, "bunny_yellow", "balloon_purple"},
                                                {{3.3f, -0.6f, 0}, "bunny_green", "balloon_pink"},
                                                {{6.3f, -1.2f, 0}, "bunny_purple", "balloon_blue"}}};

GameObject* BunnyBalloon(int index, const BunnySpot& s, Ref<LoadingManager> lm) {
  GameObject* b = SpriteObject("BunnyBaloon" + std::to_string(index), ArtPath(s.bunny), {200, 267}, s.at, "Vehicle", 2);
  GameObject* holder = GameObject::Create("BalloonHolder", b);
  holder->transform()->SetLocalPosition({0, 0.9f, 0});
  auto* anim = holder->AddComponent<Animator>();
  anim->runtimeAnimatorController = SwayController();
  GameObject* balloon = SpriteObject("Balloon", ArtPath(s.balloon), {200, 380}, {0, 1.6f, 0}, "Vehicle", 1, holder);
  auto* box = balloon->AddComponent<BoxCollider>();
  box->center = {0, 0.8f, 0};
  box->size = {1.9f, 2.2f, 1};
  auto* tap = balloon->AddComponent<ToolkitButton>();
  tap->OnDown.AddListener([lm, index] {
    if (lm) lm->OnClickBunnyBaloon(index);
  });
  GameObject* pop = GameObject::Create("Pop", balloon);
  pop->transform()->SetLocalPosition({0, 0.8f, 0});
  auto* ps = pop->AddComponent<ParticleSystem>();
  ParticlePresets::Confetti(*ps);
  ps->main.playOnAwake = false;
  ps->sortingLayerName = "Effects";
  // Floating: a gentle bob of the whole bunny, paused when its balloon pops.
  iTween::MoveTo(b, iTween::Hash("y", s.at.y + 0.35f, "time", 1.4f + 0.2f * index, "looptype", "pingPong",
                                 "easetype", "easeInOutSine"));
  return b;
}

}  // namespace

void BuildBalloonLoadingScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  MainCamera(5.4f, Color::Hex(0x9fd8f0));
  SpriteObject("Background", ArtPath("balloon_bg"), {1920, 1080}, {0, 0, 0}, "Background", 0);

  // The mini-games share one piece: it plays on from scene to scene.
  MusicPieces::AddSceneMusic("BalloonMusic", MusicPieces::kClaw, SoundManager::musicOn == 1);

  GameObject* managerObj = GameObject::Create("LoadingManager");
  auto* lm = managerObj->AddComponent<LoadingManager>();
  Ref<LoadingManager> lmRef = lm;

  // Bunches of balloons drifting up behind the bunnies.
  GameObject* sky = GameObject::Create("Balloons");
  GameObject* bunch = GameObject::Create("BaloonBunch", sky, false);
  const char* colours[] = {"balloon_green", "balloon_pink", "balloon_yellow"};
  for (int i = 0; i < 3; ++i)
    SpriteObject(std::string("Part") + char('A' + i), ArtPath(colours[i]), {110, 209}, {(i - 1) * 0.55f, i == 1 ? 0.3f : 0, 0},
                 "Background", 2, bunch);
  lm->_BaloonPrefeb = bunch;
  for (int i = 0; i < 10; ++i) {
    GameObject* spot = GameObject::Create("SpawnPos" + std::to_string(i), sky);
    spot->transform()->SetPosition({-8.6f + i * 1.9f, -7.0f - (i % 3) * 0.8f, 0});
    lm->_SapwnPosition.push_back(spot);
  }
  lm->_HowManySpawnBaloon = 5;

  for (int i = 0; i < static_cast<int>(kBunnies.size()); ++i) lm->_Bunnies.push_back(BunnyBalloon(i + 1, kBunnies[i], lmRef));

  // The grass the bunnies land on.
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -4.55f, 0});
  ground->AddComponent<BoxCollider>()->size = {22, 1, 1};

  // The bar: the carrot walks to the star, one step per balloon.
  SpriteObject("Track", ArtPath("track"), {900, 110}, {0, 4.45f, 0}, "Tools", 0);
  GameObject* start = GameObject::Create("BarStart");
  start->transform()->SetPosition({-3.9f, 4.5f, 0});
  GameObject* end = GameObject::Create("BarEnd");
  end->transform()->SetPosition({3.9f, 4.5f, 0});
  SpriteObject("Goal", ArtPath("goal"), {140, 140}, {4.45f, 4.5f, 0}, "Tools", 2);
  GameObject* carrot = SpriteObject("FillBar", ArtPath("carrot"), {130, 130}, {-3.9f, 4.5f, 0}, "Tools", 3);
  lm->_FillBar = carrot;
  lm->_StartEndPos = {start, end};

  // The helping hand on the first balloon until something is popped.
  GameObject* hand = SpriteObject("Hand", "ui/hand.svg", {200, 200}, {-5.5f, 0.5f, 0}, "UI", 5);
  DOMove(hand->transform(), {-5.75f, 0.9f, 0}, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  GameObject* canvas = ScreenCanvas("Canvas");
  BackKeyButton::Mark(
      BigButton("btnHome", canvas, {-830, 430}, {160, 160}, "wash/ui_tool_home.svg", [] { GoTo("Mini_Games"); }));
  BlockAllLayer(canvas, false);
}
