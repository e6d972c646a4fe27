/*
 * Assembles a whole claw machine scene in code: cabinet and physics walls, hinged claw, sounds,
 * control strip, target board, coin drop and popups. BuildClawMachineScene runs the steps in a
 * fixed order, since later ones need pieces made earlier, and hands the finished objects to the
 * managers through their fields. Small helpers make one sprite, wall, chip or popup each. Buttons
 * that need a manager look up its Instance when tapped and do nothing if it is null.
 */
#include "game/minigames/ClawCabinetBuilder.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ToolkitButton.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/CheckMouse.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/ClawMachineHandler.h"
#include "game/minigames/ClawTemplates.h"
#include "game/minigames/ClawTrigger.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/HiddenUnderPopups.h"
#include "game/minigames/GamePlayManager.h"
#include "game/minigames/GameStartCash.h"
#include "game/minigames/MachineLightEffect.h"
#include "game/minigames/PopUpManager.h"
#include "game/minigames/ShelfBuilder.h"
#include "game/minigames/ShelveManager.h"
#include "game/kit/SceneKit.h"
#include "game/shell/BackKeyButton.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/MusicPieces.h"

using namespace engine;
using namespace clawkit;

namespace {

// Sizes are in reference pixels but positions are in world units from the parent, 100 pixels to
// the unit. The "claw/" folder is added here, so callers leave it out, while WorldButton is given
// the full path.
GameObject* Pic(const std::string& name, GameObject* parent, const std::string& file, Vec2 px, Vec3 pos,
                const std::string& layer, int order, bool active = true, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* g = GameObject::Create(name, parent, active);
  g->transform()->SetLocalPosition(pos);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite("claw/" + file, px, pivot);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return g;
}

// An unseen box in world coordinates, with `at` as its centre: the cabinet floor at y -1.6 with
// height 0.3 has its top at -1.45. As a trigger it reports contact without stopping anything.
BoxCollider2D* Wall(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition({at.x, at.y, 0});
  auto* b = g->AddComponent<BoxCollider2D>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

// Carries the moving parts from BuildClaw to the scene builder, which passes all four to the claw
// handler. The pointers own nothing.
struct Claw {
  GameObject* carriage;
  GameObject* left;
  GameObject* right;
  GameObject* head;
};

// The carriage on its rail, the claw head and its two hinged arms with the grab sensor
// between them: carriage / ClawBody / ArmPivot / {LeftArm, RightArm, ClawTrigger}.
Claw BuildClaw() {
  Claw c{};
  c.carriage = GameObject::Create("ClawArm");
  // Over the toys' side of the cabinet, right of the chute wall at x 0.3, and just under the rail
  // at y 4.6.
  c.carriage->transform()->SetPosition({2.3f, 4.05f, 0});
  auto* sr = c.carriage->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite("claw/carriage.svg", {140, 90});
  sr->sortingLayerName = "Vehicle";
  sr->sortingOrder = 40;
  c.head = Pic("ClawBody", c.carriage, "claw_head.svg", {110, 80}, {0, -0.42f, 0}, "Vehicle", 41);
  c.head->AddComponent<CircleCollider2D>()->radius = 0.3f;
  Pic("Cable", c.carriage, "cable.svg", {24, 300}, {0, 1.6f, 0}, "Vehicle", 39);
  GameObject* pivot = GameObject::Create("ArmPivot", c.head);
  pivot->transform()->SetLocalPosition({0, -0.3f, 0});
  // The sprite pivot {0.5, 1} is the arm's top middle, so turning the arm swings its lower end
  // while the hinge stays put.
  c.left = Pic("LeftArm", pivot, "arm_left.svg", {50, 120}, {-0.2f, 0, 0}, "Vehicle", 42, true, {0.5f, 1.0f});
  c.right = Pic("RightArm", pivot, "arm_right.svg", {50, 120}, {0.2f, 0, 0}, "Vehicle", 42, true, {0.5f, 1.0f});
  // A hooked outline in units from the hinge, its tip bending inward to x 0.23. The right arm uses
  // the same points with x negated, so change both together.
  c.left->AddComponent<PolygonCollider2D>()->SetPath(
      {{-0.07f, 0}, {0.09f, 0}, {0.05f, -0.84f}, {0.23f, -1.08f}, {0.15f, -1.16f}, {-0.11f, -0.86f}});
  c.right->AddComponent<PolygonCollider2D>()->SetPath(
      {{0.07f, 0}, {-0.09f, 0}, {-0.05f, -0.84f}, {-0.23f, -1.08f}, {-0.15f, -1.16f}, {0.11f, -0.86f}});
  // A positive angle carries an arm's lower end to the right. The left arm at 4 and the right at
  // -4 thus both lean inward, each tip by about 0.08 units.
  c.left->transform()->SetLocalEulerAngles({0, 0, 4});
  c.right->transform()->SetLocalEulerAngles({0, 0, -4});
  GameObject* sensor = GameObject::Create("ClawTrigger", pivot);
  sensor->tag = "ClawTrigger";
  // One unit below the hinge, between the tips: at the start its centre is at y 4.05 - 0.42 - 0.3
  // - 1.0 = 2.33. The arms reach into this box (the left tip is near x -0.2 + 0.23 = 0.03), which
  // is why their colliders are excluded below.
  sensor->transform()->SetLocalPosition({0, -1.0f, 0});
  auto* box = sensor->AddComponent<BoxCollider2D>();
  box->size = {0.36f, 0.36f};
  box->isTrigger = true;
  box->SetEnabled(false);  // disarmed until a drop starts
  sensor->AddComponent<ClawTrigger>();
  // The sensor feels the toys, never the claw it hangs on.
  for (GameObject* part : {c.left, c.right, c.head})
    for (Collider2D* col : part->GetComponents<Collider2D>()) Physics2D::IgnoreCollision(box, col);
  return c;
}

// The machine number picks the cabinet and glass pictures and nothing else here. Walls, chute and
// bulbs stand in the same places for each machine, so new art has to fit them.
void BuildCabinet(int machine) {
  scenekit::SpriteObject("Background", "claw/bg.svg", {1920, 1080}, {0, 0, 0}, "Background", 0);
  // The layers make a sandwich: cabinet on "Background", rail and claw on "Vehicle", glass on
  // "Tools" in front of them.
  Pic("Cabinet", nullptr, "cabinet_" + std::to_string(machine) + ".svg", {790, 930}, {2.0f, 1.0f, 0}, "Background", 2);
  Pic("Glass", nullptr, "glass_" + std::to_string(machine) + ".svg", {680, 730}, {2.0f, 1.2f, 0}, "Tools", 5);
  Pic("Rail", nullptr, "rail.svg", {700, 60}, {2.0f, 4.6f, 0}, "Vehicle", 38);
  // Floor, walls, the chute's wall and floor.
  Wall("CabinetFloor", {2.95f, -1.6f}, {5.2f, 0.3f});
  Wall("CabinetWallRight", {5.55f, 1.5f}, {0.2f, 7});
  Wall("CabinetWallLeft", {-1.55f, 1.5f}, {0.2f, 7});
  // Parts the chute from the toys. Between the left wall's inner face at x -1.45 and this wall's
  // at 0.2 lies a gap 1.65 units wide, and the wall's top at y 0.6 is what a toy must be carried
  // over. The cabinet floor begins at x 0.35, so a toy let go over the gap falls on to the chute
  // floor.
  Wall("ChuteWall", {0.3f, -0.5f}, {0.2f, 2.2f});
  Wall("ChuteFloor", {-0.62f, -2.3f}, {1.9f, 0.2f});
  Wall("StopClawInDropingArean", {-0.62f, -0.2f}, {1.5f, 0.3f}, true);
  Wall("GlassTrigger", {2.0f, 5.0f}, {6.8f, 0.2f}, true)->gameObject()->tag = "Trigger";
  // Lies just above the chute floor: centre -1.85 and height 0.6 span y -2.15 to -1.55, and the
  // floor's top is at -2.2. Being a trigger, it does not hold a toy up.
  GameObject* bin = GameObject::Create("ToyDestroyCollider");
  bin->tag = "ToyDestroyCollider";
  bin->transform()->SetPosition({-0.62f, -1.85f, 0});
  auto* b3 = bin->AddComponent<BoxCollider>();
  b3->size = {1.5f, 0.6f, 1};
  b3->isTrigger = true;
  // Bulbs along the marquee.
  GameObject* lights = GameObject::Create("MachineLights");
  auto* fx = lights->AddComponent<MachineLightEffect>();
  fx->_Light = MakeSprite("claw/bulb_on.svg", {50, 50});
  fx->_DimLight = MakeSprite("claw/bulb_off.svg", {50, 50});
  // Nine bulbs 0.75 apart, from x -1.0 to -1.0 + 8 * 0.75 = 5.0, so the row is centred on the
  // cabinet's x of 2.0. They are handed to the effect from left to right.
  for (int i = 0; i < 9; ++i) {
    GameObject* bulb = Pic("Bulb" + std::to_string(i + 1), lights, "bulb_on.svg", {50, 50},
                           {-1.0f + i * 0.75f, 5.18f, 0}, "Vehicle", 45);
    fx->_LightObj.push_back(bulb->GetComponent<SpriteRenderer>());
  }
  // Built inactive at the chute, and moved from Burst's "Effects" layer to "UI" so that it sorts
  // among the top bar and popups.
  scenekit::Burst("PrizeBurst", {-0.62f, -1.6f, 0}, ParticlePresets::Confetti, false)->sortingLayerName = "UI";
}

void Sounds() {
  GameObject* s = GameObject::Create("Sounds");
  SoundObject("ClawOpenAndPic", s, "claw_motor", 0.5f, true);
  SoundObject("RotateArm", s, "claw_arm", 0.6f);
  SoundObject("PicItem", s, "pop", 0.6f);
  // The same clip as ClawOpenAndPic, told apart by a pitch of 0.8, which plays it lower, and a
  // slightly softer volume.
  SoundObject("ClawMachineLeftRight", s, "claw_motor", 0.45f, true)->pitch = 0.8f;
  SoundObject("JumpBunny2", s, "toy_boing", 0.7f);
  SoundObject("TargetSound", s, "chime", 0.5f);
  SoundObject("PopupHide", s, "pop_hide", 0.6f);
  SoundObject("DropBunnySnd", s, "toy_boing", 0.35f);
  SoundObject("CoinDrop_Snd", s, "coin_slot", 0.7f);
  SoundObject("DropCoinComplete", s, "fanfare", 0.6f);
  SoundObject("RewardSnd", s, "voice_yay", 0.7f);
  SoundObject("PrizeSnd", s, "prize", 0.7f);
  SoundObject("ShuffleSnd", s, "whoosh", 0.6f);
  // The mini-games share one piece: it plays on from scene to scene.
  MusicPieces::AddSceneMusic("ClawMusic", MusicPieces::kClaw, SoundManager::musicOn == 1);
}

// The chip starts hidden, so it has to be activated before its count is seen. The label comes back
// through `text`, because the return value is the chip itself.
GameObject* Chip(const std::string& name, const std::string& icon, Vec3 at, TextMesh*& text) {
  GameObject* chip = Pic(name, nullptr, "chip.svg", {260, 110}, at, "UI", kHudOrder, false);
  Pic("Icon", chip, icon, {90, 90}, {-0.72f, 0, 0}, "UI", kHudOrder + 1);
  text = Label("Count", chip, "0", 64, {0.35f, 0.02f, 0}, "UI", kHudOrder + 1);
  return chip;
}

// A popup root (hidden, flat) with its veil and panel.
GameObject* Popup(const std::string& name, GameObject* parent, Vec2 panelPx) {
  // Inactive and at a hundredth of its size, ready to be grown. Children are placed in full-size
  // units: one at x 4.5 stands 0.045 from the centre now and 4.5 at scale 1.
  GameObject* p = GameObject::Create(name, parent, false);
  p->transform()->SetLocalScale({0.01f, 0.01f, 1});
  Veil(p, kVeilOrder);
  Pic("Panel", p, "popup_panel.svg", panelPx, {0, 0, 0}, "UI", kPopupOrder);
  return p;
}

}  // namespace

void BuildClawMachineScene(Scene& scene, int machine) {
  // Checked before anything is created, so a wrong number leaves no half-built scene behind.
  if (machine < clawtemplates::kFirstMachine || machine > clawtemplates::kLastMachine) {
    Log::Error("Claw machine " + std::to_string(machine) + " does not exist; back to the machine selection");
    SceneManager::LoadScene("ClawMachineSelection");
    return;
  }
  (void)scene;
  scenekit::DefineSortingLayers();
  SoundManager::CreateInScene();
  EscapeButtonManager::CreateInScene();
  // Has to come before the coin drop below, which loads clawtemplates::kStartCoin through
  // Resources.
  clawtemplates::Register();
  scenekit::MainCamera(5.4f, Color::Hex(0xffe3f1));
  BuildCabinet(machine);
  Sounds();
  Claw claw = BuildClaw();

  // Managers first, so every Start finds them; the claw's Start loads the toys before
  // the board's Start spawns them (it comes earlier in the scene).
  GameObject* managers = GameObject::Create("ClawMachine");
  auto* handler = managers->AddComponent<ClawMachineHandler>();
  handler->_ClawArm = claw.carriage;
  handler->_ClawItem = {claw.head, claw.left, claw.right};
  GameObject* board = GameObject::Create("GamePlayManager");
  auto* gm = board->AddComponent<GamePlayManager>();
  gm->_Machine = {managers};
  GameObject* popups = GameObject::Create("PopUps");
  auto* pm = popups->AddComponent<PopUpManager>();

  // Coins, shelf and the top bar.
  CoinBarParts coins = BuildCoinBar({-4.6f, 4.6f, 0});
  ShelfParts shelf = BuildShelf({machine}, {-8.4f, -3.95f, 0});
  GameObject* back = WorldButton("buket-back", nullptr, "claw/btn_back.svg", {160, 160}, {-8.9f, 4.55f, 0}, "UI",
                                 kHudOrder, [] { SceneManager::LoadSceneAsync("ClawMachineSelection"); });
  GameObject* home = WorldButton("HomeBTn", nullptr, "claw/btn_home.svg", {160, 160}, {-7.2f, 4.55f, 0}, "UI",
                                 kHudOrder, [] { SceneManager::LoadSceneAsync("MainScene"); });
  (void)home;  // home and back answer together: the first visit holds both until the toys are in
  // The back key goes back with the arrow, in the coin drop and at the claw alike.
  BackKeyButton::Mark(back);
  GameObject* tut = Pic("Toturial", nullptr, "tut_hand.svg", {200, 200}, {-7.3f, -2.7f, 0}, "UI", kHudOrder + 5);
  // Bobs between y -2.7 and -2.4, 0.6 seconds each way, without end. The target is absolute, so
  // moving the hand means changing both numbers.
  DOLocalMoveY(tut->transform(), -2.4f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);

  // The control strip: shuffle, pad, drop, counters.
  GameObject* shuffleBtn = WorldButton("ShuffleBtn", nullptr, "claw/shuffle_ready.svg", {200, 200}, {-2.6f, -3.95f, 0},
                                       "UI", kHudOrder, [] {
                                         // Looked up at each tap, so the button holds no pointer
                                         // that could go stale.
                                         if (auto* c = ClawMachineHandler::Instance.get()) c->ShuffleGift();
                                       });
  GameObject* pad = Pic("ControllBunny", nullptr, "pad.svg", {380, 190}, {1.0f, -3.95f, 0}, "UI", kHudOrder);
  // 380 x 190 pixels are 3.8 x 1.9 units, so the whole picture takes the finger; resize both
  // together.
  pad->AddComponent<BoxCollider2D>()->size = {3.8f, 1.9f};
  pad->AddComponent<CheckMouse>();
  // The two zones split the pad in half: centres 0.05 and 1.95 with width 1.9 cover x -0.9 to 1.0
  // and 1.0 to 2.9, which together is the pad's full width. "handle2" is the left one. The handle
  // starts on the border at x 1.0, and as triggers the zones let it pass.
  Wall("handle2", {0.05f, -3.95f}, {1.9f, 1.9f}, true);
  Wall("handle1", {1.95f, -3.95f}, {1.9f, 1.9f}, true);
  GameObject* handle = GameObject::Create("Handle");
  handle->transform()->SetPosition({1.0f, -4.2f, 0});
  handle->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  // The pivot is close to the picture's foot, so turning the stick leans it from its base.
  Pic("Stick", handle, "stick.svg", {80, 150}, {0, 0, 0}, "UI", kHudOrder + 2, true, {0.5f, 0.05f});
  GameObject* drop = WorldButton("MoveDownBtn", nullptr, "claw/drop_button.svg", {220, 220}, {4.4f, -3.9f, 0}, "UI",
                                 kHudOrder, [] {
                                   if (auto* c = ClawMachineHandler::Instance.get()) c->OnClickPicToy();
                                 });
  TextMesh* movesText = nullptr;
  TextMesh* shuffleText = nullptr;
  // Chip fills the text pointer through its last argument, so both calls must come before the
  // handler is given the texts.
  Chip("ClawMovesChip", "icon_claw.svg", {7.1f, -3.9f, 0}, movesText);
  Chip("ShuffleChip", "icon_shuffle.svg", {-4.9f, -3.9f, 0}, shuffleText);
  handler->_Handle = handle;
  handler->_MoveDownBtn = drop;
  handler->_ClawMoveText = movesText;
  handler->_ShuffleMoveText = shuffleText;

  // The target board.
  GameObject* tb = Pic("TargetBoard", nullptr, "board.svg", {420, 420}, {2.0f, 1.0f, 0}, "Tools", 20, false);
  // The children grow with the board: the 220 pixel target picture shows at 286.
  tb->transform()->SetLocalScale({1.3f, 1.3f, 1});
  GameObject* items = GameObject::Create("Items", tb);
  GameObject* target = Pic("TargetPic", items, "toys/g2_1.svg", {220, 220}, {0, 0, 0}, "Tools", 21);
  Pic("StarLeft", items, "board_star.svg", {100, 100}, {-1.45f, 1.45f, 0}, "Tools", 21);
  Pic("StarRight", items, "board_star.svg", {100, 100}, {1.45f, 1.45f, 0}, "Tools", 21);
  gm->_TargetBoard = tb;
  gm->_TagetBoardObj = {target};
  gm->_ShuffleBtn = shuffleBtn;
  // Index 0 is the busy picture and index 1 the ready one, which the button also starts with.
  gm->_ShuffleBtnSprt = {MakeSprite("claw/shuffle_busy.svg", {200, 200}), MakeSprite("claw/shuffle_ready.svg", {200, 200})};
  GameObject* toys = GameObject::Create("Toys");
  gm->_SpawnObj_Pos = toys;
  // Two rows of five make ten spawn points, lower row first. They all lie between the chute wall
  // at x 0.3 and the right wall's inner face at 5.45, over the cabinet floor and not over the
  // chute.
  for (float y : {1.0f, 2.2f})
    for (float x : {0.95f, 2.0f, 3.05f, 4.1f, 5.0f}) gm->_GiftSpawnPos.push_back({x, y, 0});

  // The coin drop.
  GameObject* start = GameObject::Create("GameStartPopUp");
  Veil(start, kVeilOrder);
  Pic("CoinMachine", start, "coin_machine.svg", {380, 560}, {-4.6f, -0.3f, 0}, "UI", kPopupOrder);
  Pic("StartCoinMachine", start, "slot_glow.svg", {200, 260}, {-4.4f, -0.33f, 0}, "UI", kPopupOrder + 1);
  GameObject* downHand = Pic("Down_Hand", start, "hand.svg", {200, 200}, {-3.6f, 1.3f, 0}, "UI", kPopupOrder + 2);
  DOLocalMoveY(downHand->transform(), 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  GameObject* slot = GameObject::Create("CoinTrigger", start);
  // Centred on the slot glow. The box is 1.2 x 1.8 units inside a 2.0 x 2.6 picture, so touching
  // the rim of the glow is not yet enough.
  slot->transform()->SetLocalPosition({-4.4f, -0.33f, 0});
  auto* slotBox = slot->AddComponent<BoxCollider>();
  slotBox->size = {1.2f, 1.8f, 1};
  slotBox->isTrigger = true;
  GameObject* cashObj = GameObject::Create("GameStartCash", start);
  auto* cash = cashObj->AddComponent<GameStartCash>();
  cash->_CoinPrefeb = Resources::Load(clawtemplates::kStartCoin);
  // The same point BuildCoinBar was given above; move both together.
  cash->_CoinBar = {-4.6f, 4.6f, 0};
  // Ten places, upper row first. The machine's right edge is at -4.6 + 1.9 = -2.7, so even the
  // first column at -1.0 stands clear of it.
  for (float y : {1.9f, -1.3f})
    for (float x : {-1.0f, 1.3f, 3.6f, 5.9f, 8.1f}) cash->_GeneratePos.push_back({x, y, 0});
  gm->_GameStartPopUp = start;
  // The coin drop covers the top bar: back there goes back as the arrow would.
  BackKeyButton::Mark(start, [] { SceneManager::LoadSceneAsync("ClawMachineSelection"); });

  // Popups.
  GameObject* moves = Popup("ClawMovePopUp", popups, {1000, 720});
  Pic("Picture", moves, "popup_moves.svg", {300, 260}, {0, 1.6f, 0}, "UI", kPopupTopOrder);
  WorldButton("BuyWithCoins", moves, "claw/btn_coin40.svg", {340, 170}, {-2.0f, -1.2f, 0}, "UI", kPopupTopOrder,
              [] { if (auto* p = PopUpManager::Instance.get()) p->GetClawMoveWith40Coin(); });
  // The videos pay the claw's own rewards (extra drops, extra shuffles), to the button that asked.
  auto videoBtn = std::make_shared<Ref<GameObject>>();
  // The callback has to name its own button, which does not exist until WorldButton returns. The
  // lambda therefore shares an empty Ref that is filled straight afterwards, before a tap can
  // come.
  GameObject* video = WorldButton("WatchVideo", moves, "claw/btn_video.svg", {340, 170}, {2.0f, -1.2f, 0}, "UI",
                                  kPopupTopOrder, [videoBtn] {
                                    RewardVideoAdCaller_Ume::Ask(videoBtn->get(), RewardVideoAdCaller_Ume::kOwnReward, [] {
                                      // The reward has a callback of its own and finds the handler
                                      // when it runs, not when the button was tapped.
                                      if (auto* c = ClawMachineHandler::Instance.get()) c->AddClawMoveToGame();
                                    });
                                  });
  *videoBtn = video;
  // Asked once while building; the answer is not renewed here if a video becomes available later.
  video->SetActive(WatchRewardedVideoAd_Ume::VideoAvailable());
  // Marking the close button lets the back key do what a tap on it does.
  BackKeyButton::Mark(WorldButton("CloseMoves", moves, "claw/close.svg", {150, 150}, {4.5f, 3.1f, 0}, "UI", kPopupTopOrder,
              [] { if (auto* p = PopUpManager::Instance.get()) p->ClosePopUp(); }));
  GameObject* shuf = Popup("ShufflePopUp", popups, {1000, 720});
  Pic("Picture", shuf, "shuffle_ready.svg", {260, 260}, {0, 1.5f, 0}, "UI", kPopupTopOrder);
  auto video2Btn = std::make_shared<Ref<GameObject>>();
  // The same late-filled Ref as for the moves video, but with a holder of its own, or the request
  // would name the wrong button.
  GameObject* video2 = WorldButton("WatchVideoShuffle", shuf, "claw/btn_video.svg", {340, 170}, {0, -1.2f, 0}, "UI",
                                   kPopupTopOrder, [video2Btn] {
                                     RewardVideoAdCaller_Ume::Ask(video2Btn->get(), RewardVideoAdCaller_Ume::kOwnReward, [] {
                                       if (auto* c = ClawMachineHandler::Instance.get()) c->AddShuffleMoveToGame();
                                     });
                                   });
  *video2Btn = video2;
  video2->SetActive(WatchRewardedVideoAd_Ume::VideoAvailable());
  BackKeyButton::Mark(WorldButton("CloseShuffle", shuf, "claw/close.svg", {150, 150}, {4.5f, 3.1f, 0}, "UI", kPopupTopOrder,
              [] { if (auto* p = PopUpManager::Instance.get()) p->ClosePopUp(); }));
  GameObject* reward = GameObject::Create("RewardedPopup", popups, false);
  reward->transform()->SetLocalScale({0.01f, 0.01f, 1});
  Veil(reward, kVeilOrder);
  // The veil hangs on the root and everything else under Cheer, so the panel and its pictures can
  // be moved or scaled without the veil.
  GameObject* cheer = GameObject::Create("Cheer", reward);
  Pic("Panel", cheer, "popup_panel.svg", {1000, 720}, {0, 0, 0}, "UI", kPopupOrder);
  Pic("Trophy", cheer, "trophy.svg", {320, 320}, {0, 0.8f, 0}, "UI", kPopupOrder + 1);
  Pic("Star1", cheer, "board_star.svg", {130, 130}, {-2.6f, 1.6f, 0}, "UI", kPopupOrder + 1);
  Pic("Star2", cheer, "board_star.svg", {130, 130}, {2.6f, 1.6f, 0}, "UI", kPopupOrder + 1);
  Pic("TapHint", cheer, "hand.svg", {180, 180}, {0, -2.0f, 0}, "UI", kPopupOrder + 1);
  // Has no veil, and its orders begin five above kPopupOrder, so it can lie over the reward popup,
  // whose pieces stop at kPopupOrder + 1.
  GameObject* counter = GameObject::Create("RewardedCounter_Popup", popups, false);
  counter->transform()->SetLocalScale({0.01f, 0.01f, 1});
  Pic("Panel", counter, "popup_panel.svg", {900, 640}, {0, 0, 0}, "UI", kPopupOrder + 5);
  Pic("Coin", counter, "coin_big.svg", {240, 240}, {-1.5f, 0.7f, 0}, "UI", kPopupOrder + 6);
  TextMesh* earn = Label("EarnCoinText", counter, "0", 140, {1.2f, 0.7f, 0}, "UI", kPopupOrder + 6);
  GameObject* next = WorldButton("NextBtn", counter, "claw/btn_next.svg", {300, 170}, {0, -1.7f, 0}, "UI",
                                 kPopupOrder + 7, [] { if (auto* h = CoinHandler::Instance.get()) h->OnClickNextBtn(); });
  next->transform()->SetLocalScale({0.01f, 0.01f, 1});
  next->SetActive(false);  // grows in when the counting ends
  BackKeyButton::Mark(next);
  GameObject* rainParent = GameObject::Create("RewardCoins");
  // The shelf's hand waits behind every popup: each of them points the way itself.
  auto* tutHides = tut->AddComponent<HiddenUnderPopups>();
  // The five popups must exist by now, which is why the hand gets this component so long after it
  // was made.
  for (GameObject* p : {start, moves, shuf, reward, counter}) tutHides->popups.push_back(p);
  pm->_RewardedPopup = reward;
  pm->_RewardedCounter_Popup = counter;
  pm->_ClawMovePopUp = moves;
  pm->_ShufflePopUp = shuf;
  // The coin handler came with the coin bar, before these popups were built, so its fields can be
  // filled only here.
  coins.handler->_LevelCompleteParent = rainParent;
  coins.handler->_levelEarnPopUp = counter;
  coins.handler->_EarnCoinText = earn;
  coins.handler->_NextBtn = next;
  // Seven places 2.3 units apart, those left of zero at y -0.4 and the rest at 0.6, so x 0.4 is
  // the first of the higher ones. The next loop adds three at y -3.0, ten in all.
  for (float x : {-6.5f, -4.2f, -1.9f, 0.4f, 2.7f, 5.0f, 7.3f}) coins.handler->_LevelCompleteCoinPos.push_back({x, x < 0 ? -0.4f : 0.6f, 0});
  for (float x : {-5.3f, -0.8f, 3.8f}) coins.handler->_LevelCompleteCoinPos.push_back({x, -3.0f, 0});

  // Both managers get the same six buttons, so a new control on the strip or top bar belongs in
  // this list to be covered by either.
  const std::vector<Ref<GameObject>> hud = {back, home, shelf.button, drop, shuffleBtn, pad};
  pm->_DisableBtn = hud;
  shelf.manager->_DisableBtn = hud;
}
