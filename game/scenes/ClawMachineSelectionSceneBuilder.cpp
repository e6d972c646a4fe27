// The claw machines' lobby ("ClawMachineSelection"): an arcade room with the four
// machines in a row that slides in (toy, gift and candy machines locked until bought),
// the claw-coin counter, the machine shop, the toy shelf and home. Wires
// ClawMachineSelection (the way in through the balloons) and MachineShop (buying).
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/BackdropWhileOpen.h"
#include "game/minigames/ClawMachineSelection.h"
#include "game/minigames/MachineShop.h"
#include "game/minigames/MiniKit.h"
#include "game/effects/DecorBuilders.h"
#include "game/scenes/SceneBuilders.h"
#include "game/kit/SceneKit.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/MusicPieces.h"

using namespace engine;
using namespace scenekit;
using namespace minikit;

namespace {

// The holders are 400 px wide, so a 470 px step leaves 70 px between neighbours. Centres fall at
// -705, -235, 235 and 705 for machines 2 to 5.
constexpr float kMachineGap = 470;
constexpr float kSlideFrom = 1700;  // the row starts off to the right and slides in

// Returns null both for a null object and for an object without a Button, so callers may pass
// either and get null back.
Button* ButtonOf(GameObject* g) { return g ? g->GetComponent<Button>() : nullptr; }

// A lock over a machine with its coin price below it.
GameObject* LockOver(GameObject* machine, int price) {
  // As a child of the machine and of the same 400x564 size, the lock covers the whole picture and
  // moves with it.
  GameObject* lock = UiObject("Lock", machine, {0, 0}, {400, 564});
  GameObject* pad = Pic("Padlock", lock, {0, 60}, {180, 216}, "lock");
  // Swings between upright and 6 degrees for as long as the tween lives: -1 loops means endless,
  // and Yoyo plays each second pass backwards.
  DOLocalRotate(pad->transform(), {0, 0, 6}, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  GameObject* tag = Pic("PriceTag", lock, {0, -140}, {300, 120}, "price_tag");
  Pic("Coin", tag, {-80, 2}, {90, 90}, "ui/home/coin.svg");
  Caption("Price", tag, {40, 0}, {160, 90}, std::to_string(price), 64);
  return lock;
}

struct AskPopUp {
  GameObject* root = nullptr;
  // The holder of the price caption and the coin, not the caption itself.
  GameObject* coinText = nullptr;
  std::array<GameObject*, 3> pictures{};
};

// Builds the purchase question hidden and at zero scale. Creation order sets the layering: the
// backdrop comes first, so it lies beneath the popup. It is a sibling and not a child, because a
// child would shrink and grow with the popup's scale.
AskPopUp BuildAsk(GameObject* canvas, Ref<MachineShop> shop) {
  AskPopUp a;
  // The backdrop stays the screen's size while the popup springs open over it.
  GameObject* backdrop = UiObject("AskPopUpBackdrop", canvas, {0, 0}, {1920, 1080}, false);
  Shade(backdrop);
  a.root = UiObject("AskPopUp", canvas, {0, 0}, {1920, 1080}, false);
  a.root->AddComponent<BackdropWhileOpen>()->backdrop = backdrop;
  a.root->transform()->SetLocalScale({0, 0, 1});
  Pic("Panel", a.root, {0, 0}, {900, 630}, "panel");
  for (int i = 0; i < 3; ++i) {
    // The three pictures share one spot and all start inactive, so the popup shows no machine
    // until one is switched on. Slot i belongs to machine i + 2: slot 0 is machine 2.
    a.pictures[i] = Pic("Machine" + std::to_string(i + 2), a.root, {-210, 30}, {300, 423},
                        "machine_" + std::to_string(i + 2), false);
    Pic("Padlock", a.pictures[i], {0, 20}, {130, 156}, "lock");
  }
  a.coinText = UiObject("CoinPrice", a.root, {190, 110}, {300, 120});
  // Child 0 is the price the shop writes.
  Caption("Price", a.coinText, {50, 0}, {180, 110}, "0", 84);
  Pic("Coin", a.coinText, {-90, 0}, {120, 120}, "ui/home/coin.svg");
  BigButton("btnYes", a.root, {100, -130}, {200, 200}, "btn_yes", [shop] {
    if (shop) shop->OnClick_UnlockByCoin();
  });
  BigButton("btnNo", a.root, {310, -130}, {200, 200}, "btn_no", [shop] {
    if (shop) shop->CloseAskBtn();
  });
  return a;
}

struct ShopPopUp {
  GameObject* root = nullptr;
  std::array<GameObject*, 3> texts{};
  // The three machine cards in order, then the close button.
  std::vector<Button*> buttons;
};

// Expects the prices in machine order: prices[0] goes with machine 2, prices[2] with machine 4.
// The columns stand at x = -380, 0 and 380, each with its price tag below the card.
ShopPopUp BuildShop(GameObject* canvas, Ref<MachineShop> shop, const std::array<int, 3>& prices) {
  ShopPopUp s;
  s.root = UiObject("MachineShopPopUp", canvas, {0, 0}, {1920, 1080}, false);
  Shade(s.root);
  Pic("Panel", s.root, {0, 0}, {1300, 820}, "panel");
  for (int i = 0; i < 3; ++i) {
    // Captured by value in the click callback, so each card keeps its own number after the loop
    // has moved on.
    const int machine = i + 2;
    GameObject* card = BigButton("ShopMachine" + std::to_string(machine), s.root, {(i - 1) * 380.f, 60}, {280, 395},
                                 "machine_" + std::to_string(machine), [shop, machine] {
                                   if (shop) shop->OnClickMachine(machine);
                                 });
    s.buttons.push_back(ButtonOf(card));
    GameObject* tag = Pic("Tag" + std::to_string(machine), s.root, {(i - 1) * 380.f, -220}, {300, 120}, "price_tag");
    Pic("Coin", tag, {-95, 2}, {80, 80}, "ui/home/coin.svg");
    s.texts[i] = UiObject("Text", tag, {35, 0}, {220, 90});
    UiText(s.texts[i], std::to_string(prices[i]), 52, kInk)->fontStyle = FontStyle::Bold;
  }
  GameObject* close = BigButton("btnCloseShop", s.root, {600, 360}, {150, 150}, "ui/select/close.svg", [shop] {
    if (shop) shop->CloseMachineShop();
  });
  s.buttons.push_back(ButtonOf(close));
  return s;
}

}  // namespace

// Adds the two components first, because the button callbacks need references to them, then builds
// the room and the popups, and last hands the finished objects to the shop. A new object the shop
// must reach has to be created before that final block.
void BuildClawMachineSelectionScene(Scene&) {
  DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  GameObject* cam = MainCamera(5.4f, Color::Hex(0x5b3fa8));
  auto* selection = cam->AddComponent<ClawMachineSelection>();
  SpriteObject("Background", std::string(kArt) + "arcade_bg.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  ParticleSystem* sparkles = Burst("ArcadeSparkles", {0, 1.5f, 0}, ParticlePresets::Sparkles, true);
  sparkles->shape.radius = 8;

  // The mini-games share one piece: it plays on from scene to scene.
  MusicPieces::AddSceneMusic("ArcadeMusic", MusicPieces::kClaw, SoundManager::musicOn == 1);

  GameObject* shopObj = GameObject::Create("MachineShop");
  auto* shop = shopObj->AddComponent<MachineShop>();
  Ref<MachineShop> shopRef = shop;
  Ref<ClawMachineSelection> sel = selection;
  // Read from the shop component itself, so the lock tags and the shop cards show the same
  // amounts. The order is toy, gift, candy, matching machines 2, 3 and 4.
  const std::array<int, 3> prices = {shop->_ToyMachineTotalCoin, shop->_GiftMachineTotalCoin,
                                     shop->_CandyMachineTotalCoin};

  GameObject* canvas = ScreenCanvas("Canvas");
  // The arcade twinkles above the machines.
  decor::TwinkleStars(canvas, {{-700, 330}, {-250, 380}, {260, 360}, {720, 320}}, 56);
  // The row of machines: a scroll view (switched on once the row has slid in).
  GameObject* scroll = UiObject("MachineScroll", canvas, {0, -70}, {1920, 720});
  auto* hit = scroll->AddComponent<Image>();
  hit->color = Color(1, 1, 1, 0);
  auto* sr = scroll->AddComponent<ScrollRect>();
  sr->vertical = false;
  // The slide and a drag would both move the content, so dragging stays off during the slide.
  sr->SetEnabled(false);
  GameObject* viewport = UiObject("Viewport", scroll, {0, 0}, {1920, 720});
  // The width comes to 4 * 470 + 60 = 1940 px, 20 more than the viewport.
  GameObject* content = UiObject("Content", viewport, {kSlideFrom, 0}, {4 * kMachineGap + 60, 720});
  sr->content = content;

  std::array<GameObject*, 4> machines{};
  for (int m = 2; m <= 5; ++m) {
    GameObject* holder = UiObject("MachineHolder" + std::to_string(m), content, {(m - 3.5f) * kMachineGap, 0}, {400, 564});
    // The bob runs on the holder, leaving the button's own position at zero. Each machine takes a
    // little longer than the one before, 1.4, 1.55, 1.7 and 1.85 seconds per pass, so the row
    // drifts out of step.
    DOLocalMoveY(holder->transform(), 14, 1.1f + 0.15f * m).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    machines[m - 2] = BigButton("MachineBtn" + std::to_string(m), holder, {0, 0}, {400, 564},
                                "machine_" + std::to_string(m), [sel, m] {
                                  if (sel) sel->OnClickMachine(m);
                                });
    // Machine 5 gets no lock. The test also keeps the index inside the three prices, since machine
    // 5 would read prices[3].
    if (m <= 4) {
      GameObject* lock = LockOver(machines[m - 2], prices[m - 2]);
      lock->SetSiblingIndex(0);  // the lock picture is the machine's first child
    }
  }

  // Top bar.
  GameObject* home = BigButton("btnHome", canvas, {-830, 430}, {170, 170}, "wash/ui_tool_home.svg", [sel] {
    if (sel) sel->btnBackClick();
  });
  Text* coins = CoinCounter(canvas, {0, 440});
  GameObject* shopBtn = BigButton("btnShop", canvas, {620, 430}, {170, 170}, "btn_shop", [shopRef] {
    if (shopRef) shopRef->OpenMachineShop();
  });
  GameObject* shelfBtn = BigButton("btnShelf", canvas, {830, 430}, {170, 170}, "btn_shelf", [] {
    minikit::GoTo("ShopScene");
  });

  // The popups are created after the room's buttons so that they draw over them, and the question
  // comes after the shop so that it lies on top of both.
  ShopPopUp shopPopUp = BuildShop(canvas, shopRef, prices);
  AskPopUp ask = BuildAsk(canvas, shopRef);
  BlockAllLayer(canvas, false);

  shop->_MachinePopUp = shopPopUp.root;
  shop->_AskPopUp = ask.root;
  for (int i = 0; i < 3; ++i) {
    // The shop receives the machine buttons, not the padlocks; it can reach a lock as child 0 of
    // its machine. Slots 0 to 2 are machines 2 to 4.
    shop->_LockMachine[i] = machines[i];
    shop->_AskPicture[i] = ask.pictures[i];
  }
  shop->_PopUpCoinText = ask.coinText;
  shop->_PopUpToy_BtnText = shopPopUp.texts[0];
  shop->_PopUpGift_BtnText = shopPopUp.texts[1];
  shop->_CandyGift_BtnText = shopPopUp.texts[2];
  // The room's buttons apart from home, which is handed over separately below.
  shop->_CloseBtnForOpenShop = {ButtonOf(shopBtn), ButtonOf(shelfBtn), ButtonOf(machines[0]), ButtonOf(machines[1]),
                                ButtonOf(machines[2]), ButtonOf(machines[3])};
  for (Button* b : shopPopUp.buttons) shop->_CloseBtnForAskPopUp.push_back(b);
  shop->_ScrollContent = content;
  shop->_HomeBtn = home;
  shop->_CoinText = coins;
}
