// The bunny shop ("BunnyShop"): a candy stall whose cotton candies slide in, three
// bunnies that come to it one after another, a candy shown big when tapped, the bigger
// shop panel, the ticket house the mascot walks to, play and home.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/AnimationManager.h"
#include "game/minigames/BunnyIdentity.h"
#include "game/minigames/BunnyShopScene.h"
#include "game/minigames/MainAnimationHandler.h"
#include "game/minigames/MiniKit.h"
#include "game/kit/MascotBuilder.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/MusicPieces.h"

using namespace engine;
using namespace scenekit;
using namespace minikit;

namespace {

constexpr int kCandies = 6;

// A waiting bunny: bobs while it waits, hops and holds up its ticket once it has one.
std::shared_ptr<AnimatorController> TicketBunnyController() {
  // Built on the first call and shared by the three bunnies, so a change to it reaches each of
  // them.
  static const std::shared_ptr<AnimatorController> c = [] {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "TicketBunny";
    ctl->AddBool("TakeTicket");
    auto idle = std::make_shared<AnimationClip>("Idle", 1.4f, true);
    // Paths start at the object with the Animator, so "Body" and "Body/Ticket" must match the
    // names given in TicketBunny(). First and last keys are equal, which lets the loop repeat
    // without a jump.
    idle->Curve("Body", AnimProperty::LocalPositionY, {{0, 0}, {0.7f, 10}, {1.4f, 0}});
    // Both clips set the ticket's Active, 0 here and 1 in the hop, so going back to Idle hides it
    // again.
    idle->Curve("Body/Ticket", AnimProperty::Active, {{0, 0}});
    auto hop = std::make_shared<AnimationClip>("Ticket", 0.6f, true);
    hop->Curve("Body", AnimProperty::LocalPositionY, {{0, 0}, {0.3f, 70}, {0.6f, 0}});
    hop->Curve("Body", AnimProperty::LocalRotationZ, {{0, -5}, {0.3f, 5}, {0.6f, -5}});
    hop->Curve("Body/Ticket", AnimProperty::Active, {{0, 1}});
    ctl->AddState("Idle", idle);
    ctl->AddState("Ticket", hop);
    // A bool, not a one-time signal: the bunny goes on hopping while TakeTicket is true and
    // returns to Idle when it is false.
    ctl->AddTransition("Idle", "Ticket").If("TakeTicket");
    ctl->AddTransition("Ticket", "Idle").IfNot("TakeTicket");
    return ctl;
  }();
  return c;
}

// Three levels keep the movements apart: the holder carries the index and the place at the stall,
// the bunny inside it the Animator, and the clips move only the body. The bob and the hop are thus
// offsets from wherever the holder stands.
GameObject* TicketBunny(int k, GameObject* parent, Vec2 pos, const char* art) {
  GameObject* holder = UiObject("BunnyHolder_" + std::to_string(k), parent, pos, {240, 320}, false);
  holder->AddComponent<BunnyIdentity>()->Index = k;
  GameObject* bunny = UiObject("Bunny", holder, {0, 0}, {240, 320});
  bunny->AddComponent<Animator>()->runtimeAnimatorController = TicketBunnyController();
  GameObject* body = Pic("Body", bunny, {0, 0}, {240, 320}, art);
  Pic("Ticket", body, {60, -20}, {130, 78}, "ticket", false);
  return holder;
}

}  // namespace

void BuildBunnyShopScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  GameObject* cam = MainCamera(5.4f, Color::Hex(0x9fd8f0));
  auto* shop = cam->AddComponent<BunnyShopScene>();  // the back key lands on the camera
  // The callbacks below capture such references instead of raw pointers and test them before use,
  // so a late tap or tween does nothing once its target is gone.
  Ref<BunnyShopScene> s = shop;
  SpriteObject("Background", ArtPath("candy_bg"), {1920, 1080}, {0, 0, 0}, "Background", 0);

  // The mini-games share one piece: it plays on from scene to scene.
  MusicPieces::AddSceneMusic("ShopMusic", MusicPieces::kClaw, SoundManager::musicOn == 1);

  GameObject* ticketsObj = GameObject::Create("TicketHouseManager");
  auto* tickets = ticketsObj->AddComponent<AnimationManager>();
  Ref<AnimationManager> t = tickets;

  GameObject* canvas = HudCanvas("Canvas", 0);

  // The ticket house on the left, with its shine, its button and its hint.
  GameObject* house = UiObject("TicketHouse", canvas, {-640, 20}, {460, 520});
  GameObject* shine = Pic("TickethouseShine", house, {0, 60}, {620, 620}, "shine");
  // Only the image is switched off. The turning starts right away and runs without end, one turn
  // in 9 seconds, so the shine is already moving when its image is switched on.
  shine->GetComponent<Image>()->SetEnabled(false);
  DOLocalRotate(shine->transform(), {0, 0, 360}, 9).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Pic("House", house, {0, 0}, {460, 520}, "ticket_house");
  GameObject* ticketPos = UiObject("BunnyTicketPos", house, {0, 10}, {10, 10});
  GameObject* ticketBtn = BigButton("TicketBtn", house, {0, -60}, {180, 180}, "btn_ticket", [t] {
    if (t) t->OnClickTickHouse();
  });
  // Starts switched off, as does the hint's image below; the mascot's walk ends by calling
  // ReachOnTickHouse() on the ticket manager.
  ticketBtn->GetComponent<Button>()->SetEnabled(false);
  GameObject* hint = Pic("TicketHouseIndicatore1", house, {0, 110}, {120, 140}, "arrow_down");
  hint->GetComponent<Image>()->SetEnabled(false);
  DOLocalMoveY(hint->transform(), 140, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  (void)ticketPos;

  // The stall: three bunnies behind the counter, the candy list in front.
  GameObject* stallArea = UiObject("StallArea", canvas, {260, -130}, {1300, 800});
  std::array<GameObject*, 3> bunnies{};
  const char* arts[] = {"bunny_pink", "bunny_blue", "bunny_yellow"};
  for (int k = 1; k <= 3; ++k) {
    // k counts from 1 for names and BunnyIdentity, while the arrays count from 0. The offsets come
    // out as -340, 0 and 340, so the second bunny stands in the middle.
    bunnies[k - 1] = TicketBunny(k, stallArea, {(k - 2) * 340.f, 175}, arts[k - 1]);
    shop->_bunny[k - 1] = bunnies[k - 1];
  }
  // Added after the bunnies so that the counter is drawn over them.
  Pic("Stall", stallArea, {0, -120}, {1150, 495}, "stall");
  GameObject* scroll = UiObject("CandyScroll", stallArea, {0, -150}, {1040, 220});
  scroll->AddComponent<Image>()->color = Color(1, 1, 1, 0);
  auto* sr = scroll->AddComponent<ScrollRect>();
  sr->vertical = false;
  // Scrolling begins switched off, while the list still waits outside its viewport.
  sr->SetEnabled(false);
  GameObject* viewport = UiObject("Viewport", scroll, {0, 0}, {1040, 220});
  // Six candies make the list 6 * 170 + 40 = 1060 wide. Centred at 1400, its left edge is at 870,
  // past the viewport's edge at 520, so it starts out of view on the right.
  GameObject* content = UiObject("Content", viewport, {1400, 0}, {kCandies * 170.f + 40, 220});
  sr->content = content;
  for (int i = 1; i <= kCandies; ++i) {
    // The centres run from -425 for candy 1 to 425 for candy 6, 170 apart. The arrow made below
    // stands at -425 too, over the first candy.
    BigButton("Candy" + std::to_string(i), content, {(i - 3.5f) * 170.f, 0}, {145, 207}, "cotton_" + std::to_string(i),
              [s, i] {
                if (s) s->OnClickCandy(i);
              });
    // Pushed in button order, so candy i has its big sprite at index i - 1.
    shop->_CottonSprt.push_back(MakeSprite(ArtPath("cotton_" + std::to_string(i)), {280, 400}));
  }
  shop->_Content = content;
  // Both fields get the same object, so what is done through one shows in the other.
  shop->_Scrollbar = scroll;
  shop->_StopScrolling = scroll;
  GameObject* candyHint = Pic("BunnyIndicatore", stallArea, {-425, 20}, {100, 114}, "arrow_down");
  DOLocalMoveY(candyHint->transform(), 45, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  // Tickets fly from the house's window to the bunnies.
  GameObject* ticketLayer = UiObject("BunnyTicket", canvas, {0, 0}, {1920, 1080});
  Pic("BunnyTicketPrefeb", ticketLayer, {0, 0}, {150, 90}, "ticket", false);
  tickets->SetEnabled(true);

  // The mascot naps by the door, wakes, and walks to the ticket house.
  GameObject* walker = UiObject("Walker", canvas, {-930, -330}, {420, 460});
  walker->transform()->SetLocalScale({0.55f, 0.55f, 1});
  GameObject* doded = BuildDodedCharacter(walker);
  mascot::ShowPose(doded, mascot::kSleepy);
  auto* looks = walker->AddComponent<MainAnimationHandler>();
  Ref<MainAnimationHandler> lk = looks;
  Ref<GameObject> w = walker;
  // The target is where the walker already stands, so this tween is just a 1.2 second wait for the
  // nap. Its end changes the pose and starts the 2.4 second walk, and the end of the walk reports
  // to the ticket house.
  DOLocalMoveX(walker->transform(), -930, 1.2f).OnComplete([lk, w, t] {
    // The walk needs the walker's transform, so the chain ends here if the walker is gone; a
    // missing looks handler only skips the change of pose.
    if (!w) return;
    if (lk) lk->Enable_Normal_Doded();
    DOLocalMoveX(w->transform(), -380, 2.4f).SetEase(Ease::InOutSine).OnComplete([t] {
      if (t) t->ReachOnTickHouse();
    });
  });

  // Buttons: home, the bigger shop, play.
  BigButton("btnHome", canvas, {-830, 430}, {170, 170}, "wash/ui_tool_home.svg", [s] {
    if (s) s->btnBackClick();
  });
  BigButton("btnBigShop", canvas, {620, 430}, {170, 170}, "btn_bigshop", [s] {
    // A second tap while the panel is still opening is ignored, so two runs of the coroutine do
    // not move the same shelf.
    if (s && !s->IsRunning("OpenBigShop")) s->StartCoroutine("OpenBigShop");
  });
  GameObject* playHolder = UiObject("PlayHolder", canvas, {800, -380}, {230, 230});
  GameObject* play = BigButton("PlayBtn", playHolder, {0, 0}, {230, 230}, "ui/home/btn_play.svg", [s] {
    if (s) s->OnClickPlayBtn();
  });
  // The pulse scales the holder, not the button, which leaves the button's own scale free.
  DOScale(playHolder->transform(), 1.08f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  shop->_PlayBtn = play->GetComponent<Button>();

  // The bigger shop: a panel whose shelf of treats slides in.
  GameObject* big = UiObject("BigShop", canvas, {0, 0}, {1920, 1080}, false);
  Shade(big);
  Pic("Panel", big, {0, 0}, {1400, 820}, "panel");
  GameObject* bview = UiObject("BView", big, {0, 0}, {1200, 600});
  // 1200 wide and centred at 1400, the shelf begins at 800, beyond the panel's edge at 700, until
  // it is slid in.
  GameObject* bcontent = UiObject("BScrollContent", bview, {1400, 0}, {1200, 600});
  const char* treats[] = {"bunny_green", "cotton_2", "bunny_orange", "cotton_4", "bunny_purple", "cotton_5"};
  for (int i = 0; i < 6; ++i) {
    // Three columns at -380, 0 and 380, in two rows: i = 4 gives 4 % 3 - 1 = 0 and the lower row,
    // so (0, -150).
    const Vec2 at{(i % 3 - 1) * 380.f, i < 3 ? 150.f : -150.f};
    GameObject* item = BigButton(std::string("Treat") + char('1' + i), bcontent, at, {180, 240}, treats[i], [] {
      minikit::PlayClip("chime", 0.45f);
    });
    // Each treat takes a little longer than the one before, from 0.9 to 1.4 seconds, so they drift
    // out of step.
    DOLocalRotate(item->transform(), {0, 0, 4}, 0.9f + 0.1f * i).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  BigButton("btnCloseBigShop", big, {650, 360}, {150, 150}, "ui/select/close.svg", [s] {
    if (s) s->CloseBigShop();
  });
  shop->_BigShop = big;
  shop->_BScrollContent = bcontent;

  // The big candy view over a dark veil; a tap anywhere puts it back.
  GameObject* black = UiObject("BlackScreen", canvas, {0, 0}, {1920, 1080}, false);
  black->AddComponent<Image>()->color = Color(0.1f, 0.06f, 0.16f, 0.7f);
  OnClick(black, [s] {
    if (s) s->CandyClick();
  });
  shop->_BlackScreen = black;
  GameObject* view = UiObject("CottonCandyImg", black, {0, 0}, {10, 10});
  // Width and height start at zero, so the view must be scaled up before the candy in it can be
  // seen.
  view->transform()->SetLocalScale({0, 0, 1});
  auto* viewImg = view->AddComponent<Image>();
  // The view's own image stays see-through, since the picture is on the child "Candy". With
  // raycastTarget off it takes no taps itself and leaves them to the veil.
  viewImg->color = Color(1, 1, 1, 0);
  viewImg->raycastTarget = false;
  GameObject* candy = UiObject("Candy", view, {0, 0}, {448, 640});
  UiImage(candy, ArtPath("cotton_1"));
  GameObject* sparkle = UiObject("Sparkle", view, {0, 0}, {10, 10});
  auto* ps = sparkle->AddComponent<ParticleSystem>();
  ParticlePresets::Sparkles(*ps);
  // The sparkles wait to be started and do not burst as soon as the view becomes active.
  ps->main.playOnAwake = false;
  ps->shape.radius = 3;
  ps->sortingLayerName = "UI";
  ps->sortingOrder = 200;
  shop->_CottonCandyImg = viewImg;

  BlockAllLayer(canvas, false);
}
