// The gift boxes and the star panel, played through taps on the real event system.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/IAdNetwork.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/garage/Star_Controller.h"
#include "game/garage/showingBoxCoins.h"
#include "game/progress/Progress.h"
#include "game/scenes/SceneBuilders.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/wash/WashTools.h"

namespace {

using namespace engine;

// A video the test finishes by hand: it keeps what it was asked for.
// It notes the reward number of the button that asked.
struct FakeVideo : InstantAdNetwork {
  // One entry per request, in order. An entry is -1 when no asking object is set or it carries no
  // caller component, so a check against a real reward number fails then.
  std::vector<int> asked;
  std::function<void()> earned;
  std::function<void(bool)> closed;
  // Nothing plays here: both callbacks are stored and the test decides when to run them. The
  // asking object is read now, so it must be set before the network is called. A new request
  // replaces the stored callbacks.
  void ShowRewarded(std::function<void()> onEarned, std::function<void(bool)> onClosed) override {
    GameObject* who = WatchRewardedVideoAd_Ume::callBackObject.get();
    auto* caller = who ? who->GetComponent<RewardVideoAdCaller_Ume>() : nullptr;
    asked.push_back(caller ? caller->RewardInteger : -1);
    earned = std::move(onEarned);
    closed = std::move(onClosed);
  }
  // Reports the reward first and the close second. The callbacks stay stored afterwards, so a
  // second call replays the same report, which the tests use for a reward reported twice.
  void Earn() {
    if (earned) earned();
    if (closed) closed(true);
  }
  // Closes without a reward but keeps the earned callback, so a later Earn() stands for a report
  // that arrives after the video was closed.
  void Skip() {
    if (closed) closed(false);
  }
};

// Loads a fresh preview scene per offer, with the fake video in the ad slots, so tests can drive
// the panels by taps and by advancing time.
class RewardPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slots take shared ownership; the raw pointer is kept just to reach asked, Earn and Skip,
    // and is good for as long as a slot holds the fake.
    auto fake = std::make_shared<FakeVideo>();
    video = fake.get();
    AdNetworks::SetAll(fake);
    SceneManager::Register("RewardTest", -1, [](Scene& s) { BuildRewardPreviewScene(s, ""); });
  }
  void Load() {
    // Clearing first means a later Log::Contains sees lines from this load, not from an earlier
    // round of the same test.
    Log::Clear();
    SceneManager::LoadSceneNow("RewardTest");
    Engine::RunFrames(1);
  }
  // Opens the gift boxes and lets the shuffle finish.
  void OpenGift(bool settle = true) {
    // The load replaces the scene's objects, so the component pointer has to be fetched again
    // after it. With settle false the caller steps through the opening and the shuffle itself.
    Load();
    Obj("GiftBoxes")->SetActive(true);
    gift = Obj("GiftBoxes")->GetComponent<showingBoxCoins>();
    if (settle) Engine::Advance(3.6);
  }
  Star_Controller* OpenStars(int collected) {
    Load();
    // Set before the panel is activated, so the count is in place when the panel opens.
    // ReachableStars is left alone; a test that needs it sets it before calling this.
    GameData::CollectedStars = collected;
    Obj("StarPanel")->SetActive(true);
    Engine::RunFrames(1);
    return Obj("StarPanel")->GetComponent<Star_Controller>();
  }
  // Finds closed objects too, which the helpers need in order to activate a panel that starts or
  // ends inactive.
  static GameObject* Obj(const std::string& path) { return GameObject::Find(path, true); }
  // A missing object reads as inactive, so a false result does not show that the path exists.
  static bool Active(const std::string& path) {
    GameObject* g = Obj(path);
    return g && g->activeInHierarchy();
  }
  static std::string TextOf(const std::string& path) {
    GameObject* g = Obj(path);
    auto* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  static bool Pressable(const std::string& path) {
    GameObject* g = Obj(path);
    auto* b = g ? g->GetComponent<Button>() : nullptr;
    return b && b->IsInteractable();
  }
  static void Tap(const std::string& path) {
    Rect r;
    GameObject* g = Obj(path);
    // A failed assert leaves this helper, not the calling test, which carries on after the failure
    // is recorded.
    ASSERT_TRUE(g && Canvas::ScreenRectOf(g, r)) << path;
    const Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
    Input::FeedPointerDown(p);
    // Press and release go in on separate frames, so the event system sees a down and then an up,
    // as with a finger. The tap lands on whatever is on top at that point, not necessarily on the
    // named object.
    Engine::RunFrames(1);
    Input::FeedPointerUp(p);
    Engine::RunFrames(1);
  }
  static std::string Box(int i) { return "GiftBoxes/Body/box" + std::to_string(i); }
  static int Money() { return Keys::TotalEarnCoins.Get(); }

  FakeVideo* video = nullptr;  // owned by the video slot
  showingBoxCoins* gift = nullptr;
};

// ---- the gift boxes ----

TEST_F(RewardPanels, OpeningShowsTheCoinsThenShufflesBoxOneToAnotherPlace) {
  // Fixed seeds make the random shuffles repeatable, and several of them give different draws a
  // chance to appear.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Random::InitState(seed);
    OpenGift(false);
    auto look = [](int i) { return Obj(Box(i))->GetComponent<Image>()->sprite; };
    EXPECT_EQ(look(1), gift->box1_open_image);
    EXPECT_EQ(showingBoxCoins::ins.get(), gift);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Pressable(Box(i))) << "no pick before the shuffle";
    Engine::Advance(0.6);
    EXPECT_EQ(look(1), gift->closeVBox);
    EXPECT_TRUE(Log::Contains("randNo="));
    Engine::Advance(0.5);
    const auto state = Obj("GiftBoxes")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(state.IsName("boxplay") || state.IsName("boxplay2") || state.IsName("boxplay3"));
    Tap(Box(1));
    EXPECT_EQ(Money(), 0) << "a tap while the boxes move picks nothing";
    // With the 0.6 s and 0.5 s above, this puts the clock at about 3.7 s, after the boxes have
    // come to rest.
    Engine::Advance(2.6);
    std::vector<float> xs;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(Pressable(Box(i)));
      xs.push_back(Obj(Box(i))->transform()->localPosition().x);
    }
    // Box one starts at the left place, x = -450, and has to leave it, or the player could pick
    // the full box without following the shuffle.
    EXPECT_NE(xs[0], -450.0f) << "seed " << seed;
    // Which box ends where depends on the draw, so the places are compared in sorted order.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-450, 0, 450})) << "the boxes end in the three places";
  }
}

TEST_F(RewardPanels, TheFullBoxPaysOnceAndTheVideoDoublesOnce) {
  // A balance that is not zero shows that the gift is added rather than written over: 40 + 100 =
  // 140, and the doubling brings 240.
  Keys::TotalEarnCoins.Set(40);
  OpenGift();
  Tap(Box(1));
  EXPECT_EQ(Money(), 140);
  EXPECT_EQ(GameManager::_TotalEarnCoin, 140);
  EXPECT_EQ(TextOf("GiftBoxes/Body/Money/giftPanle_totalCoinsText"), "140");
  EXPECT_TRUE(Active("GiftBoxes/Finaleparticle"));
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Pressable(Box(i)));
  Tap(Box(1));
  Tap(Box(2));
  EXPECT_EQ(Money(), 140) << "one gift per offer";

  // The two waits bracket the moment the doubling panel opens: still closed after 1.9 s, open
  // after 2.1 s.
  Engine::Advance(1.9);
  EXPECT_FALSE(Active("doubleCoinspanle"));
  Engine::Advance(0.2);
  EXPECT_TRUE(Active("doubleCoinspanle"));
  EXPECT_EQ(TextOf("doubleCoinspanle/CoinsText"), "100");
  EXPECT_FALSE(Active("nothanksForPanle"));
  Engine::Advance(3.1);
  EXPECT_TRUE(Active("nothanksForPanle"));

  Tap("doubleCoinsBtn");
  ASSERT_EQ(video->asked, std::vector<int>{showingBoxCoins::kDoubleReward});
  video->Skip();
  EXPECT_EQ(Money(), 140) << "a video closed early pays nothing";
  // Skip() left the earned callback stored, so this replays the reward of a video already reported
  // as closed.
  video->Earn();
  EXPECT_EQ(Money(), 140) << "nor does a late word from that closed video";
  Tap("doubleCoinsBtn");
  video->Earn();
  EXPECT_EQ(Money(), 240);
  EXPECT_EQ(TextOf("doubleCoinspanle/CoinsText"), "200");
  EXPECT_TRUE(Active("continueBtn"));
  EXPECT_FALSE(Active("doubleCoinsBtn"));
  EXPECT_FALSE(Active("nothanksForPanle"));
  video->Earn();  // the same reward reported twice
  // Called directly because the button is hidden by now; the guard against a second payment has to
  // be in the method, not just in the button.
  gift->doubleCoins();
  EXPECT_EQ(Money(), 240) << "doubled once";

  Tap("continueBtn");
  EXPECT_FALSE(Active("GiftBoxes"));
  EXPECT_EQ(Keys::TimerRun.Get(), 0);
}

TEST_F(RewardPanels, TheEmptyBoxOffersARetryAtOnceAndTheWayOutLater) {
  // Starts at 1 so that the 0 at the end can be told from an unset value. Using the retry must
  // leave it at 1; leaving the offer clears it.
  Keys::TimerRun.Set(1);
  OpenGift();
  // The full box is always the object named box1, wherever the shuffle put it, so boxes 2 and 3
  // are empty by name.
  Tap(Box(2));
  EXPECT_EQ(Money(), 0);
  EXPECT_TRUE(Active("watchVediobtn"));
  EXPECT_FALSE(Active("Nothakhss"));
  // The way out is still hidden at 2.4 s and has appeared at full size by 3.6 s.
  Engine::Advance(2.4);
  EXPECT_FALSE(Active("Nothakhss"));
  Engine::Advance(1.2);
  EXPECT_TRUE(Active("Nothakhss"));
  EXPECT_NEAR(Obj("Nothakhss")->transform()->localScale().x, 1.0f, 1e-3);

  Tap("watchVediobtn");
  ASSERT_EQ(video->asked, std::vector<int>{showingBoxCoins::kRetryReward});
  video->Earn();
  EXPECT_FALSE(Active("watchVediobtn")) << "the retry hides once used";
  EXPECT_FALSE(Active("Nothakhss"));
  EXPECT_EQ(Keys::TimerRun.Get(), 1);
  Engine::Advance(3.6);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Pressable(Box(i))) << "a new round";

  Tap(Box(3));
  EXPECT_FALSE(Active("watchVediobtn")) << "one retry per offer";
  Engine::Advance(2.6);
  EXPECT_TRUE(Active("Nothakhss"));
  Tap("Nothakhss");
  EXPECT_FALSE(Active("GiftBoxes"));
  EXPECT_EQ(Keys::TimerRun.Get(), 0);
}

TEST_F(RewardPanels, TheRetryCanStillWinAndANewOfferStartsFresh) {
  OpenGift();
  Tap(Box(3));
  Tap("watchVediobtn");
  // Earning the retry starts another shuffle, so the wait below is needed before a box can be
  // picked again.
  video->Earn();
  Engine::Advance(3.6);
  Tap(Box(1));
  EXPECT_EQ(Money(), 100);

  // Closed from the top corner, then opened again by the garage: a whole new offer.
  Tap("GiftBoxes/Body/Close");
  EXPECT_FALSE(Active("GiftBoxes"));
  EXPECT_EQ(showingBoxCoins::ins.get(), nullptr);
  Obj("GiftBoxes")->SetActive(true);
  // Reopened without a scene load, so the panel itself must clear the state of the last offer. The
  // second gift then adds to the first: 100 + 100 = 200.
  Engine::Advance(3.6);
  EXPECT_FALSE(Active("doubleCoinspanle"));
  Tap(Box(1));
  EXPECT_EQ(Money(), 200);
}

TEST_F(RewardPanels, CloseWorksInEveryState) {
  // One moment in each state: coins still shown, boxes moving, and boxes ready to pick.
  for (double at : {0.1, 1.5, 3.6}) {
    OpenGift(false);
    Engine::Advance(at);
    Tap("GiftBoxes/Body/Close");
    EXPECT_FALSE(Active("GiftBoxes")) << at;
    // Long enough for the timed steps of the opening and shuffle to have run, had closing not
    // stopped them.
    Engine::Advance(4);
    EXPECT_FALSE(Active("GiftBoxes")) << "nothing scheduled reopens it";
  }
}

TEST_F(RewardPanels, BrokenStoredMoneyMakesNoCoinsFromNothing) {
  struct Case {
    // A function per case, since each one damages the key differently: removed, text, a float,
    // negative, too large. The first four count as 0, so one gift leaves 100. In the last, INT_MAX
    // - 30 + 100 would overflow an int, and the result must stop at the garage's limit.
    std::function<void()> store;
    int after;
  } cases[] = {
      {[] { Keys::TotalEarnCoins.Delete(); }, 100},
      {[] { PlayerPrefs::SetString("TotalEarnCoins", "lots"); }, 100},
      {[] { PlayerPrefs::SetFloat("TotalEarnCoins", 5000.5f); }, 100},
      {[] { Keys::TotalEarnCoins.Set(-500); }, 100},
      // Past the garage's largest balance is damage: the gift box reads it as the garage does.
      {[] { Keys::TotalEarnCoins.Set(INT_MAX - 30); }, progress::kMostGarageCoins},
  };
  for (const Case& c : cases) {
    c.store();
    OpenGift();
    Tap(Box(1));
    EXPECT_EQ(Money(), c.after);
    EXPECT_EQ(GameManager::_TotalEarnCoin, c.after);
  }
}

// ---- the star panel ----

TEST_F(RewardPanels, CollectedStarsShowAsOneToThreeStarsOneByOne) {
  struct Case {
    int collected, stars;
  } cases[] = {{40, 3}, {25, 3}, {24, 2}, {15, 2}, {14, 1}, {0, 1}, {-3, 0}};
  for (const Case& c : cases) {
    OpenStars(c.collected);
    auto shown = [] {
      int n = 0;
      // Active() adds 1 or 0, so the sum is the number of lit stars.
      for (int i = 1; i <= 3; ++i) n += Active("StarPanel/Body/Slot" + std::to_string(i) + "/Star");
      return n;
    };
    EXPECT_EQ(shown(), 0);
    // One star at most is lit by 1.25 s, and the full count by 2.35 s.
    Engine::Advance(1.25);
    EXPECT_EQ(shown(), std::min(c.stars, 1)) << c.collected;
    Engine::Advance(1.1);
    EXPECT_EQ(shown(), c.stars) << c.collected;
    // Skipped for zero stars, where there is no row of stars to wait for before the button.
    if (c.stars > 0) EXPECT_FALSE(Active("StarPanel/Body/next"));
    Engine::Advance(4.5);
    EXPECT_NEAR(Obj("StarPanel/Body/next")->transform()->localScale().x, 1.0f, 1e-3) << c.collected;
    EXPECT_NEAR(Obj("StarPanel/Body/retray")->transform()->localScale().x, 1.0f, 1e-3);
    EXPECT_EQ(TextOf("StarPanel/Body/Collected/CointText"), std::to_string(c.collected));
  }
}

// Every plan's perfect visit lights the third star; one star short of it lights two.
TEST(StarThresholds, APerfectVisitOfEveryPlanShowsThreeStars) {
  for (int v = 0; v < wash::kVehicleCount; ++v) {
    const wash::ToolPlan* plan = wash::PlanFor(v);
    ASSERT_NE(plan, nullptr);
    // The best visit is the top rating times the number of steps in the plan. Four steps at five
    // stars give 20, so 20 must light three stars and 19 two.
    const int best = wash::kMaxStars * static_cast<int>(wash::VisitOrder(*plan, v == wash::kFlier).size());
    EXPECT_EQ(Star_Controller::StarsFor(best, best), 3) << "vehicle " << v << ", best " << best;
    EXPECT_EQ(Star_Controller::StarsFor(best - 1, best), 2) << "vehicle " << v;
  }
}

TEST(StarThresholds, BoundariesScaleToWhatTheVisitCanGive) {
  struct Case {
    // The columns run reachable, collected, stars, while StarsFor takes collected first.
    int reachable, collected, stars;
  } cases[] = {
      // unknown or a long visit: 25 and 15
      {0, 25, 3}, {0, 24, 2}, {0, 15, 2}, {0, 14, 1}, {0, 0, 1}, {0, -1, 0},
      {30, 25, 3}, {30, 24, 2}, {25, 25, 3}, {25, 24, 2}, {25, 15, 2}, {25, 14, 1},
      // four tools: 20 is the best, 15 still reachable
      {20, 20, 3}, {20, 19, 2}, {20, 15, 2}, {20, 14, 1}, {20, 0, 1},
      // three tools (the biplane): 15 is the best, two from 9
      {15, 15, 3}, {15, 14, 2}, {15, 9, 2}, {15, 8, 1},
      // one tool
      {5, 5, 3}, {5, 4, 2}, {5, 3, 2}, {5, 2, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Star_Controller::StarsFor(c.collected, c.reachable), c.stars)
        << c.collected << " of " << c.reachable;
}

TEST_F(RewardPanels, AFourToolVisitAtFiveStarsEachShowsThreeStars) {
  // Without this limit the usual boundary of 25 would apply and 20 stars would light two.
  GameData::ReachableStars = 20;
  OpenStars(20);
  Engine::Advance(3);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Active("StarPanel/Body/Slot" + std::to_string(i) + "/Star")) << i;
}

TEST_F(RewardPanels, TotalShowsTheStarsOnceOnTheFirstVisitElseDoubled) {
  Keys::firstTime.Set(1);
  OpenStars(12);
  EXPECT_EQ(TextOf("StarPanel/Body/Total/Total_Coins"), "12");
  EXPECT_TRUE(Star_Controller::isactive);
  Keys::firstTime.Set(0);
  OpenStars(12);
  EXPECT_EQ(TextOf("StarPanel/Body/Total/Total_Coins"), "24");
}

TEST_F(RewardPanels, DoublingAddsTheDoubledAmountThroughTheBalanceOnce) {
  GameData::Init();
  // 7 + 2 * 10 = 27. The wallet starts at 3, below that, so it rises to 27 as well. The encoded
  // copy is decoded further down to show that the stored forms agree.
  GameData::StoreBalance(7);
  Keys::Coins.Set(3);
  OpenStars(10);
  Tap("StarPanel/Body/doubleCoinBtn");
  ASSERT_EQ(video->asked, std::vector<int>{Star_Controller::kDoubleReward});
  video->Earn();
  EXPECT_EQ(GameData::TotalStars, 27);
  EXPECT_EQ(TextOf("StarPanel/Body/Collected/CointText"), "20");
  EXPECT_EQ(Keys::Coins.Get(), 27);
  EXPECT_EQ(Keys::coins.Get(), 27);
  int stored = -1;
  ASSERT_TRUE(GameData::DecodeStars(Keys::Data1.Get(), &stored));
  EXPECT_EQ(stored, 27);
  EXPECT_FALSE(Active("StarPanel/Body/doubleCoinBtn"));
  video->Earn();
  Obj("StarPanel")->GetComponent<Star_Controller>()->DoubleCoin();
  EXPECT_EQ(GameData::TotalStars, 27) << "doubled once";
}

TEST_F(RewardPanels, DoublingNeverTakesStarsAwayOrOverflows) {
  GameData::Init();
  GameData::StoreBalance(50);
  // Doubling -4 would take 8 stars away, so a negative count must add nothing.
  Star_Controller* sc = OpenStars(-4);
  sc->DoubleCoin();
  EXPECT_EQ(GameData::TotalStars, 50);
  EXPECT_EQ(Keys::Coins.Get(), 50);

  GameData::StoreBalance(INT_MAX - 5);
  // Doubling this count already passes INT_MAX, before the balance is added, so both the doubling
  // and the sum have to stop at the limit.
  sc = OpenStars(INT_MAX / 2 + 10);
  sc->DoubleCoin();
  EXPECT_EQ(GameData::TotalStars, INT_MAX);
  EXPECT_EQ(Keys::Coins.Get(), INT_MAX);
}

// The doubling copies the star balance into the claw wallet, and only ever raises it.
TEST_F(RewardPanels, DoublingNeverLowersTheClawWallet) {
  struct Case {
    int wallet, balance, collected, walletAfter;
  } cases[] = {
      {9182, 3400, 54, 9182},  // a full wallet keeps its coins
      {3, 7, 10, 27},          // a small one rises to the balance
      {27, 7, 10, 27},         // equal: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wallet);
    GameData::Init();
    GameData::StoreBalance(c.balance);
    Keys::Coins.Set(c.wallet);
    OpenStars(c.collected)->DoubleCoin();
    EXPECT_EQ(GameData::TotalStars, c.balance + 2 * c.collected);
    EXPECT_EQ(Keys::Coins.Get(), c.walletAfter);
  }
}

TEST_F(RewardPanels, NextAndRetryHandOverOrClose) {
  Star_Controller* sc = OpenStars(20);
  int nexts = 0;
  sc->onNext = [&nexts] { ++nexts; };
  // The buttons come in after the stars, so a tap straight after opening would find nothing to
  // press.
  Engine::Advance(5);
  Tap("StarPanel/Body/next");
  // With a handler set, next calls it and leaves the panel open, so closing is up to the handler.
  EXPECT_EQ(nexts, 1);
  EXPECT_TRUE(Active("StarPanel"));
  Tap("StarPanel/Body/retray");
  EXPECT_FALSE(Active("StarPanel")) << "unset, retry just closes";
}

// A plain TEST, because the fixture's SetUp would put the fake video into the slots checked here.
TEST(RewardedDefault, TheGamesOwnCardsServeEveryNetworkSlot) {
  EXPECT_EQ(AdNetworks::House().name(), "house");
  EXPECT_EQ(AdNetworks::Primary().name(), "house");
  EXPECT_EQ(AdNetworks::Secondary().name(), "house");
}

}  // namespace
