// The mini-games' scenes played on their real builders: the hub, the machine lobby with
// its shop, the balloon loading scene, the bunny shop and its ticket house.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics3D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/minigames/AnimationManager.h"
#include "game/minigames/BunnyShopScene.h"
#include "game/minigames/ClawMachineHandler.h"
#include "game/minigames/ClawMachineSelection.h"
#include "game/minigames/LoadingManager.h"
#include "game/minigames/MachineShop.h"
#include "game/progress/Progress.h"
#include "game/minigames/MiniGamesHub.h"
#include "game/minigames/PopUpManager.h"
#include "game/scenes/SceneTable.h"
#include "game/progress/Keys.h"

using namespace engine;

namespace {

std::string Scene() { return SceneManager::GetActiveScene()->name(); }
// The true argument makes the search reach hidden objects too, so finding something proves only
// that it exists; Active and Press check activeInHierarchy for that reason.
GameObject* Get(const std::string& path) { return GameObject::Find(path, true); }
bool Active(const std::string& path) {
  GameObject* g = Get(path);
  return g && g->activeInHierarchy();
}
// A press as a finger gives it: only a live, interactable button answers.
bool Press(const std::string& path) {
  // A missing object fails the test, while a button that is there but dead just returns false, so
  // a test can assert that a tap goes unanswered. The failure does not stop the run: with no
  // object b stays null and the next check returns before g is touched.
  GameObject* g = Get(path);
  if (!g) ADD_FAILURE() << "no " << path;
  auto* b = g ? g->GetComponent<Button>() : nullptr;
  if (!b || !b->enabled() || !b->IsInteractable() || !g->activeInHierarchy()) return false;
  b->onClick.Invoke();
  return true;
}
// Looks for the text anywhere inside a captured line, so old lines match as well; a test that
// repeats a round has to clear the log in between.
bool Logged(const std::string& text) {
  for (const auto& l : Log::Captured())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

class MiniGamesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGameScenes(); }
  // Loads at once and runs a single frame, so entrances and delays are still ahead; each test
  // advances the time it needs before it presses.
  void Open(const std::string& scene) {
    SceneManager::LoadSceneNow(scene);
    Engine::RunFrames(1);
  }
  // Lets an asynchronous load finish.
  void Settle(double seconds = 1.5) { Engine::Advance(seconds); }
};

// ---- the balloon loading scene ----

TEST_F(MiniGamesTest, DestinationsFollowTheTableWithLockedMachinesAndUnknownNumbersAtTheSelection) {
  struct Case {
    int number;
    bool toyBought;
    const char* scene;
  };
  // Numbers 1 and 2 both lead to Machine2, but only with the toy machine bought. Number 5 needs no
  // purchase, and the numbers outside the table, from below zero to INT_MAX, end at the selection.
  const Case cases[] = {{1, true, "Machine2"},
                        {2, true, "Machine2"},
                        {2, false, "ClawMachineSelection"},
                        {1, false, "ClawMachineSelection"},
                        {3, false, "ClawMachineSelection"},
                        {5, false, "Machine5"},
                        {6, false, "ShopScene"},
                        {7, false, "LoadingScene"},
                        {8, false, "ClawMachineSelection"},
                        {9, false, "ClawMachineSelection"},  // once a stand-in nobody opened
                        {0, false, "ClawMachineSelection"},
                        {10, false, "ClawMachineSelection"},
                        {-4, false, "ClawMachineSelection"},
                        {INT_MAX, false, "ClawMachineSelection"}};
  for (const Case& c : cases) {
    Keys::ToyMachine.Set(c.toyBought ? 1 : 0);
    EXPECT_EQ(LoadingManager::Destination(c.number), c.scene) << c.number << (c.toyBought ? " bought" : "");
  }
  // Every destination is a scene the game builds.
  RegisterGameScenes();
  // The range runs past both ends of the table on purpose. The last case left ToyMachine at 0, so
  // 1 and 2 are checked here as locked machines.
  for (int n = -1; n <= 12; ++n)
    EXPECT_TRUE(SceneManager::IsRegistered(LoadingManager::Destination(n))) << n << ": " << LoadingManager::Destination(n);
  // Junk in a machine key is no purchase.
  Keys::GiftMachine.Set(7);
  EXPECT_EQ(LoadingManager::Destination(3), "ClawMachineSelection");
  // The same number 3 changes its answer with the key alone: 7 still reads as locked, 1 as bought.
  Keys::GiftMachine.Set(1);
  EXPECT_EQ(LoadingManager::Destination(3), "Machine3");
}

TEST_F(MiniGamesTest, FourPopsOpenTheDestinationAndABalloonPopsOnce) {
  // The number is static and outlives a scene change: the screen before leaves it there and the
  // loading scene turns it into a destination, so it is set before Open.
  LoadingManager::_SceneNumber = 5;
  Open("LoadingScene");
  auto* lm = Get("LoadingManager")->GetComponent<LoadingManager>();
  const float barStart = Get("FillBar")->transform()->position().x;
  // Three pops of balloon 1 have to count as one; if each counted, a single further balloon would
  // reach the four that start the load.
  for (int i = 0; i < 3; ++i) lm->OnClickBunnyBaloon(1);  // the same balloon again and again
  Engine::Advance(2.5);
  EXPECT_EQ(lm->_CountBalon, 1);
  EXPECT_EQ(Get("BunnyBaloon1/BalloonHolder/Balloon")->GetComponent<BoxCollider>(), nullptr);
  EXPECT_NE(Get("BunnyBaloon1")->GetComponent<Rigidbody>(), nullptr) << "the bunny drops";
  EXPECT_GT(Get("FillBar")->transform()->position().x, barStart + 1.0f) << "the bar follows the pops";
  EXPECT_FALSE(Active("Hand"));
  lm->OnClickBunnyBaloon(2);
  lm->OnClickBunnyBaloon(3);
  Engine::Advance(0.3);
  // Three different balloons are popped by now and the same wait of 0.3 seconds shows no load, so
  // it is the fourth that starts it.
  EXPECT_EQ(lm->loading(), "");
  lm->OnClickBunnyBaloon(4);
  lm->OnClickBunnyBaloon(5);  // a fifth pop loads nothing new
  Engine::Advance(0.3);
  EXPECT_EQ(lm->loading(), "Machine5");
  Settle();
  EXPECT_EQ(Scene(), "Machine5");
}

TEST_F(MiniGamesTest, TheLoadingSceneComesBackOnceThenEndsAtTheSelection) {
  // Set once, outside the loop, so the second round runs on what the first left behind. Setting it
  // again each round could hide that the return to LoadingScene is used up after one go.
  LoadingManager::_SceneNumber = 7;
  for (int round = 0; round < 2; ++round) {
    Open("LoadingScene");
    auto* lm = Get("LoadingManager")->GetComponent<LoadingManager>();
    for (int i = 1; i <= 4; ++i) lm->OnClickBunnyBaloon(i);
    Engine::Advance(0.3);
    EXPECT_EQ(lm->loading(), round == 0 ? "LoadingScene" : "ClawMachineSelection");
  }
}

// ---- the machine shop ----

struct UnlockCase {
  // One attempt to buy: the machine's number, the coins held before, whether the purchase goes
  // through, and the coins left. A refused purchase must leave the coins as they were.
  int machine;
  int coins;
  bool unlocks;
  int coinsAfter;
};

class MachineShopTest : public MiniGamesTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(MachineShopTest, UnlockAtThePriceNotOneShort) {
  const UnlockCase c = GetParam();
  Keys::Coins.Set(c.coins);
  Open("ClawMachineSelection");
  Engine::Advance(1.6);  // the row has slid in, the buttons are live
  auto* shop = MachineShop::Instance.get();
  ASSERT_NE(shop, nullptr);
  const std::string btn = "MachineBtn" + std::to_string(c.machine);
  ASSERT_TRUE(Press(btn));
  Engine::Advance(1.1);
  ASSERT_TRUE(Active("AskPopUp")) << "a locked machine asks first";
  EXPECT_EQ(Scene(), "ClawMachineSelection");
  // Machine 5 needs no purchase, so its button is dead here only because the question holds the
  // lobby; the same button shows below that declining releases it.
  EXPECT_FALSE(Press("MachineBtn5")) << "the lobby waits while the question is open";
  Press("btnYes");
  Engine::Advance(1.0);
  // Maps the machine's number to the key that records its purchase; anything but 2 and 3 falls to
  // the candy key, so a case for another machine would need its own branch.
  const Keys::IntKey key = c.machine == 2 ? Keys::ToyMachine : c.machine == 3 ? Keys::GiftMachine : Keys::CandyMachine;
  EXPECT_EQ(key.Get(), c.unlocks ? 1 : 0);
  EXPECT_EQ(Keys::Coins.Get(), c.coinsAfter);
  EXPECT_EQ(Active("AskPopUp"), !c.unlocks) << "too few coins leave the question open";
  if (c.unlocks) {
    EXPECT_FALSE(Active(btn + "/Lock"));
    EXPECT_EQ(Get("CoinCounter/Text")->GetComponent<Text>()->text, std::to_string(c.coinsAfter));
    // The second press of the same button takes the other path: no question, the number stored for
    // the loading scene, and the scene changed.
    ASSERT_TRUE(Press(btn)) << "the bought machine is live";
    EXPECT_EQ(LoadingManager::_SceneNumber, c.machine);
    Settle();
    EXPECT_EQ(Scene(), "LoadingScene");
  } else {
    Press("btnNo");
    Engine::Advance(1.0);
    EXPECT_FALSE(Active("AskPopUp"));
    EXPECT_TRUE(Press("MachineBtn5")) << "declining gives the buttons back";
  }
}

// Each machine is tried with exactly its price and with one coin less: 20 coins for machine 2
// leave 0, 19 stay 19. A negative purse buys nothing, and INT_MAX must lose just 20 without
// overflowing.
INSTANTIATE_TEST_SUITE_P(Prices, MachineShopTest,
                         ::testing::Values(UnlockCase{2, 20, true, 0}, UnlockCase{2, 19, false, 19},
                                           UnlockCase{3, 35, true, 0}, UnlockCase{3, 34, false, 34},
                                           UnlockCase{4, 50, true, 0}, UnlockCase{4, 49, false, 49},
                                           UnlockCase{4, -100, false, -100}, UnlockCase{2, INT_MAX, true, INT_MAX - 20}));

// A machine bought or coins won while the shop is open show at once.
TEST_F(MiniGamesTest, TheShopFollowsTheProgressModel) {
  Keys::Coins.Set(40);
  Open("ClawMachineSelection");
  Engine::Advance(1.6);
  ASSERT_TRUE(Active("MachineBtn3/Lock"));
  // Bought straight through the progress model, with no shop button involved, so the lock and the
  // counter can change only if the open shop follows the model: 40 - 35 = 5, then 5 + 10 = 15.
  ASSERT_TRUE(progress::BuyMachine(progress::Machine::Gift, 35));
  EXPECT_FALSE(Active("MachineBtn3/Lock"));
  EXPECT_EQ(Get("CoinCounter/Text")->GetComponent<Text>()->text, "5");
  progress::EarnClawCoins(10);
  EXPECT_EQ(Get("CoinCounter/Text")->GetComponent<Text>()->text, "15");
  ASSERT_TRUE(Press("MachineBtn3")) << "the bought machine is live";
  EXPECT_EQ(LoadingManager::_SceneNumber, 3);
}

TEST_F(MiniGamesTest, AShopLockTakenTwiceComesBackWhole) {
  Open("ClawMachineSelection");
  Engine::Advance(1.6);
  auto* shop = MachineShop::Instance.get();
  // The second call finds the buttons already dead. If it took that for their normal state, giving
  // them back would leave them dead for good.
  shop->DisableBtnForShop();
  shop->DisableBtnForShop();
  EXPECT_FALSE(Press("MachineBtn5"));
  shop->EnableBtnForShop();
  shop->EnableBtnForShop();
  EXPECT_TRUE(Press("MachineBtn5"));
}

TEST_F(MiniGamesTest, ALockedMachineOpensByNoOtherRoute) {
  Open("ClawMachineSelection");
  Engine::Advance(1.6);
  auto* shop = MachineShop::Instance.get();
  shop->_SceneIndex = 3;
  shop->LoadScene();  // the shop's direct way in
  // The 1 is a marker: neither route tried here uses it, so finding it unchanged at the end shows
  // that neither 3 nor 4 was stored as a destination.
  LoadingManager::_SceneNumber = 1;
  Get("Main Camera")->GetComponent<ClawMachineSelection>()->OnClickMachine(4);
  Settle();
  EXPECT_EQ(Scene(), "ClawMachineSelection");
  EXPECT_EQ(LoadingManager::_SceneNumber, 1) << "a locked machine is no destination";
  EXPECT_TRUE(Active("AskPopUp"));
  EXPECT_TRUE(Logged("MachineShop: no open machine 3"));
}

TEST_F(MiniGamesTest, TheShopOnlyStoresIndexOneAndFive) {
  Open("ClawMachineSelection");
  Engine::Advance(1.6);
  auto* shop = MachineShop::Instance.get();
  for (int i : {1, 5}) {
    // For 1 and 5 the shop records the index but asks nothing and loads nothing; the wait after
    // the loop gives a wrongly started load time to show itself.
    shop->OnClickMachine(i);
    EXPECT_EQ(shop->_SceneIndex, i);
  }
  Settle();
  EXPECT_EQ(Scene(), "ClawMachineSelection");
  EXPECT_FALSE(Active("AskPopUp"));
}

TEST_F(MiniGamesTest, TheShopPopUpListsTheMachinesAndBuysThroughTheSameQuestion) {
  // With the gift machine owned and 40 coins the list shows both kinds of tag at once, "Unlocked"
  // on 3 and the price on 2. Buying 2 for 20 then leaves 20.
  Keys::Coins.Set(40);
  Keys::GiftMachine.Set(1);
  Open("ClawMachineSelection");
  Engine::Advance(1.6);
  ASSERT_TRUE(Press("btnShop"));
  Engine::Advance(1.1);
  EXPECT_EQ(Get("Tag3/Text")->GetComponent<Text>()->text, "Unlocked");
  EXPECT_EQ(Get("Tag2/Text")->GetComponent<Text>()->text, "20");
  ASSERT_TRUE(Press("ShopMachine2"));
  Engine::Advance(1.1);
  // Two popups are stacked here. The close button must be dead while the question is on top and
  // live again once it is answered, as the later press checks.
  EXPECT_FALSE(Press("btnCloseShop")) << "the shop waits under the question";
  Press("btnYes");
  Engine::Advance(1.0);
  EXPECT_EQ(Keys::ToyMachine.Get(), 1);
  EXPECT_EQ(Keys::Coins.Get(), 20);
  EXPECT_EQ(Get("Tag2/Text")->GetComponent<Text>()->text, "Unlocked");
  ASSERT_TRUE(Press("btnCloseShop"));
  Engine::Advance(0.5);
  EXPECT_FALSE(Active("MachineShopPopUp"));
}

// ---- the hub and the way there ----

TEST_F(MiniGamesTest, TheHubsDoorsLeadOnAndTheFirstTapWins) {
  struct Case {
    const char* door;
    const char* scene;
  };
  for (const Case c : {Case{"ClawDoor", "ClawMachineSelection"}, Case{"BunnyShopDoor", "BunnyShop"},
                       Case{"btnHome", "MainScene"}}) {
    Open("Mini_Games");
    ASSERT_TRUE(Press(c.door));
    // Tapped in the same frame as the door, before the load can finish. Its result is ignored,
    // since only the scene reached matters: a second tap that counted would send every round to
    // MainScene.
    Press("btnHome");
    Settle();
    EXPECT_EQ(Scene(), c.scene) << c.door;
  }
}

// ---- the bunny shop and its ticket house ----

TEST_F(MiniGamesTest, ACandyShowsBigAndATapPutsItBack) {
  Open("BunnyShop");
  auto* shop = Get("Main Camera")->GetComponent<BunnyShopScene>();
  Engine::Advance(3.2);
  ASSERT_TRUE(Press("Candy1"));
  Engine::Advance(1.1);
  EXPECT_TRUE(Active("BlackScreen"));
  // The buttons count from 1 and the sprite array from 0, so Candy1 shows entry 0.
  EXPECT_EQ(Get("CottonCandyImg/Candy")->GetComponent<Image>()->sprite, shop->_CottonSprt[0]);
  ASSERT_TRUE(Press("BlackScreen"));
  // A second tap while the candy is on its way back; whether or not it is answered, the screen
  // must still end up closed.
  Press("BlackScreen");
  Engine::Advance(2.1);
  EXPECT_FALSE(Active("BlackScreen"));
  EXPECT_FALSE(shop->candyShown());
}

TEST_F(MiniGamesTest, TheTicketButtonWakesWhenTheMascotArrivesAndIgnoresASecondTap) {
  Open("BunnyShop");
  EXPECT_FALSE(Press("TicketBtn")) << "dark until the mascot is there";
  Engine::Advance(4.0);
  EXPECT_TRUE(Logged("Call btn"));
  ASSERT_TRUE(Press("TicketBtn"));
  Engine::Advance(0.1);
  Press("TicketBtn");  // still lit for a moment
  int tickets = 0;
  for (int f = 0; f < 150; ++f) {
    Engine::RunFrames(1);
    // Keeps the highest count seen, because the tickets end up on the bunnies and a single look at
    // the end could miss them. A second tap that counted would push the peak above 3.
    tickets = std::max(tickets, Get("BunnyTicket")->childCount() - 1);  // minus the template
  }
  EXPECT_EQ(tickets, 3);
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(Active("BunnyHolder_" + std::to_string(k) + "/Bunny/Body/Ticket")) << k;
}

TEST_F(MiniGamesTest, TheTicketHouseSkipsMissingHints) {
  // A scene with nothing but the component, so none of the objects it would point at exist; both
  // calls must get through and still reach the log line.
  SceneManager::Register("Bare", 99, [](engine::Scene&) { GameObject::Create("T")->AddComponent<AnimationManager>(); });
  Open("Bare");
  auto* am = Get("T")->GetComponent<AnimationManager>();
  am->ReachOnTickHouse();
  am->OnClickTickHouse();
  Engine::Advance(3);
  EXPECT_TRUE(Logged("Call btn"));
}

TEST_F(MiniGamesTest, PlayGoesThroughTheBalloonsToTheSelection) {
  Open("BunnyShop");
  ASSERT_TRUE(Press("PlayBtn"));
  Settle();
  EXPECT_EQ(Scene(), "LoadingScene");
  // Number 8 is one that Destination sends to ClawMachineSelection, so four pops from here lead to
  // the lobby.
  EXPECT_EQ(LoadingManager::_SceneNumber, 8);
}

}  // namespace

namespace {

// Two more drops cost 40 claw coins and need more than 40: a tick the coins do not reach
// buys nothing and answers with the coin button's shake and the error sound.
TEST_F(MiniGamesTest, TooFewCoinsForMoreDropsShakeTheCoinButton) {
  RegisterGameScenes();
  // The edge lies between 40 and 41: 40 coins equal the price and still buy nothing, while 41 buy
  // two drops and leave 1.
  struct Case {
    int coins;
    bool buys;
  } cases[] = {{0, false}, {40, false}, {41, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Marks the claw's first visit as done, so its tutorial stays out of the way of the popup.
    Keys::StartToturial.Set(1);
    Open("Machine2");
    auto* pm = PopUpManager::Instance.get();
    auto* claw = ClawMachineHandler::Instance.get();
    ASSERT_TRUE(pm && claw);
    Keys::Coins.Set(c.coins);
    pm->OpenClawMoveShop_PopUp();
    Engine::Advance(1.2);
    const int drops = claw->_ClawMoveCount;
    // Without this the round with 41 coins would find the "too few coins" lines of the two rounds
    // before it and fail.
    Log::Clear();
    pm->GetClawMoveWith40Coin();
    float shake = 0;
    for (int f = 0; f < 20; ++f) {
      Engine::RunFrames(1);
      // The shake swings the scale around 1, so one sample could catch it at rest; the largest
      // distance from 1 over 20 frames is kept instead.
      shake = std::max(shake, std::abs(Get("BuyWithCoins")->transform()->localScale().x - 1.0f));
    }
    EXPECT_EQ(Keys::Coins.Get(), c.buys ? 1 : c.coins);
    EXPECT_EQ(claw->_ClawMoveCount, drops + (c.buys ? 2 : 0));
    EXPECT_EQ(Logged("too few coins"), !c.buys);
    if (!c.buys) EXPECT_GT(shake, 0.03f) << "the coin button shakes";
  }
}

}  // namespace
