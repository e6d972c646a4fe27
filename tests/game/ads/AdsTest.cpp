// The ad layer: the probe's verdicts, one payment per request to the button that asked,
// the reward table through the game's own cards, family mode, and the report file.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/PlatformFakes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsCaller_Ume.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AssignAdIds_Ume.h"
#include "game/ads/CheckInternetConnectivity_Ume.h"
#include "game/ads/HouseAdProvider.h"
#include "game/ads/IAdNetwork.h"
#include "game/ads/RewardSink.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/ads/WatchRewardedVideoAd_Ume.h"
#include "game/garage/Cars_controler_scritp.h"
#include "support/SalonFixture.h"
#include "game/progress/Keys.h"
#include "support/TempPaths.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Registers a scene whose builder adds nothing, loads it at once and runs one frame, so a test
// starts without a garage or buttons from an earlier scene.
void EmptyScene() {
  SceneManager::Register("AdsTest", -1, [](Scene&) {});
  SceneManager::LoadSceneNow("AdsTest");
  Engine::RunFrames(1);
}

// A network whose videos the test ends by hand, as often and in whatever order it likes.
struct HandNetwork : InstantAdNetwork {
  // Both lists grow together, so index i in each belongs to the i-th video asked for, counted from
  // 0.
  std::vector<std::function<void()>> earned;
  std::vector<std::function<void(bool)>> closed;
  // Only stores the callbacks and calls neither, so the request stays open until the test ends it.
  void ShowRewarded(std::function<void()> e, std::function<void(bool)> c) override {
    ++videos;
    earned.push_back(std::move(e));
    closed.push_back(std::move(c));
  }
  // Plays a video watched to its end: the reward first, then the close with true. The callbacks
  // stay stored, so the same index can be reported again, and at() throws if no such video was
  // asked for.
  void Earn(size_t i) {
    earned.at(i)();
    closed.at(i)(true);
  }
};

// A ping that finishes only when the test says so.
struct HeldPing : IPingProbe {
  // Points at the network's flag and does not own it, so the network must outlive the ping.
  bool* done;
  explicit HeldPing(bool* d) : done(d) {}
  bool Poll() override { return *done; }
  // 10 ms is well under the limit of 120, so a finished ping counts as connected; -1 stands for no
  // answer yet.
  double Milliseconds() const override { return *done ? 10.0 : -1.0; }
};
struct HeldNetwork : FakeNetwork {
  // Shared by the pings of this network: setting it finishes the ones under way and makes later
  // ones finish at their first poll.
  bool done = false;
  int started = 0;
  // The time limit passed in is ignored, so giving up is left entirely to the probe.
  std::unique_ptr<IPingProbe> StartPing(int) override {
    ++started;
    return std::make_unique<HeldPing>(&done);
  }
};

// ---------------------------------------------------------------- the probe

TEST(Probe, AnswerAt119AndAt120Milliseconds) {
  EmptyScene();
  auto& net = Platform::Use<FakeNetwork>();
  auto* probe = AssignAdIds_Ume::Instance()->gameObject()->GetComponent<CheckInternetConnectivity_Ume>();
  struct Case {
    double ms;
    bool ok;
  };
  // The limit itself fails: 119.9 passes and 120 does not. The -1 of a ping without an answer must
  // fail as well, although it is below the limit.
  for (Case c : {Case{20, true}, Case{119, true}, Case{119.9, true}, Case{120, false}, Case{400, false}, Case{-1, false}}) {
    net.pingMs = c.ms;
    int answers = 0;
    // Starts as the opposite of the expected verdict, so a callback that never ran cannot pass by
    // luck.
    bool ok = !c.ok;
    probe->CheckInternetConnection([&](bool o, double) {
      ++answers;
      ok = o;
    });
    // No frame runs in between, so with a ping that is already finished the answer must come
    // within the call itself.
    EXPECT_EQ(answers, 1) << c.ms;
    EXPECT_EQ(ok, c.ok) << c.ms;
    EXPECT_FALSE(probe->busy);
  }
}

TEST(Probe, ASecondRequestSharesTheAnswerAndAPausedGameStillGetsIt) {
  EmptyScene();
  auto& net = Platform::Use<HeldNetwork>();
  auto* probe = AssignAdIds_Ume::Instance()->gameObject()->GetComponent<CheckInternetConnectivity_Ume>();
  probe->timeOut = 0.5f;
  Time::timeScale = 0;  // the game is paused
  std::vector<bool> answers;
  probe->CheckInternetConnection([&](bool ok, double) { answers.push_back(ok); });
  probe->CheckInternetConnection([&](bool ok, double) { answers.push_back(ok); });
  // The second call joined the ping under way instead of starting its own.
  EXPECT_EQ(net.started, 1);
  EXPECT_TRUE(answers.empty());
  // 0.6 seconds is just past the 0.5 second limit. Game time stands still, so only a limit kept on
  // real time can run out here.
  Engine::Advance(0.6);
  EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "timed out on real time, both callers heard";
  net.done = true;
  // After a timeout the probe must be free again; this request finds its ping finished and is
  // answered before the call returns.
  probe->CheckInternetConnection([&](bool ok, double) { answers.push_back(ok); });
  EXPECT_EQ(answers.back(), true);
  // The time scale is global and would freeze the tests that follow.
  Time::timeScale = 1;
}

TEST(Probe, TcpConnectToALocalListenerAndToNothing) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one, and getsockname below reads back
  // which.
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // Nobody calls accept: the system completes the connection for a listening socket by itself,
  // which is all the ping needs.
  ASSERT_EQ(listen(s, 4), 0);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);

  // Polls every 5 ms, at most 100 times, so it waits about half a second. A ping without an answer
  // then reports a negative time.
  auto finish = [](TcpNetwork& n) {
    auto p = n.StartPing(500);
    for (int i = 0; i < 100 && !p->Poll(); ++i) usleep(5000);
    return p->Milliseconds();
  };
  TcpNetwork listening("127.0.0.1", port);
  const double ms = finish(listening);
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 120);
  // With the listener closed, the same port now refuses connections.
  close(s);
  TcpNetwork closed("127.0.0.1", port);
  EXPECT_LT(finish(closed), 0) << "nobody listens any more";
  for (const char* bad : {"", "no-such-host.invalid", "999.1.1.1"}) {
    TcpNetwork n(bad, 7);
    EXPECT_LT(finish(n), 0) << bad;
    // The negative time of a failure is less than 120, so the verdict must rule it out separately.
    EXPECT_FALSE(CheckInternetConnectivity_Ume::Connected(finish(n)));
  }
}

// ---------------------------------------------------------------- paying

class Paying : public ::testing::Test {
 protected:
  // The network is set once the scene is up, and the fixture keeps a share in it so that tests can
  // reach the stored callbacks.
  void SetUp() override {
    EmptyScene();
    net = std::make_shared<HandNetwork>();
    AdNetworks::SetAll(net);
  }
  // Each reward adds one to the caller's counter, which is held by pointer and must live as long
  // as the button can still be paid.
  RewardVideoAdCaller_Ume* Button(const char* name, int* paid) {
    GameObject* g = GameObject::Create(name);
    auto* c = g->AddComponent<RewardVideoAdCaller_Ume>();
    c->OnWatchVideoSuccess.push_back([paid] { ++*paid; });
    return c;
  }
  std::shared_ptr<HandNetwork> net;
};

TEST_F(Paying, OncePerRequestAndToTheButtonThatAsked) {
  int a = 0, b = 0;
  RewardVideoAdCaller_Ume* first = Button("First", &a);
  RewardVideoAdCaller_Ume* second = Button("Second", &b);
  first->CallRewardedVideo();
  first->CallRewardedVideo();  // a second press while the video is on asks nothing
  second->CallRewardedVideo();
  ASSERT_EQ(net->videos, 2);
  // Video 0 belongs to the first button and video 1 to the second. The repeated reward and the
  // contradicting close that follow must change nothing.
  net->Earn(0);
  net->Earn(0);  // reported twice
  net->closed[0](false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "the later button does not take the earlier one's reward";
  net->Earn(1);
  EXPECT_EQ(b, 1);
}

TEST_F(Paying, ClosedEarlyPaysNothingAndADestroyedButtonGetsNothing) {
  int a = 0, failed = 0;
  RewardVideoAdCaller_Ume* button = Button("Early", &a);
  button->OnWatchVideoFailed.push_back([&] { ++failed; });
  button->CallRewardedVideo();
  // Closing without a reward settles the request as failed, so the reward reported next finds it
  // already settled.
  net->closed[0](false);
  net->earned[0]();  // too late
  EXPECT_EQ(a, 0);
  EXPECT_EQ(failed, 1);

  int gone = 0;
  RewardVideoAdCaller_Ume* doomed = Button("Doomed", &gone);
  doomed->CallRewardedVideo();
  Destroy(doomed->gameObject());
  // One frame lets the destruction take effect before the network reports back.
  Engine::RunFrames(1);
  // Index 1, as this was the second video of the test. Its callbacks outlive the button and must
  // not pay through it.
  net->Earn(1);
  EXPECT_EQ(gone, 0);
}

TEST(RewardTable, LogsAndToastsOfEveryRowAndNothingOutsideIt) {
  EmptyScene();
  auto& toast = Platform::Use<RecordingToast>();
  struct Row {
    int n;
    const char* log;
    const char* toast;
  };
  // A null log marks a number outside the table; rows 6 and 7 are in the table but show no toast.
  for (Row r : {Row{0, "Case 0", "Best Offer Reward"}, Row{1, "Case 1", "No Thanks Reward"}, Row{2, nullptr, nullptr},
                Row{3, "Case 3", "100 Coins"}, Row{4, "Case 4", "gift Reward"}, Row{5, "Case 5", "Car Reward"},
                Row{6, "Case 6", nullptr}, Row{7, "Case 7", nullptr}, Row{8, nullptr, nullptr}, Row{-1, nullptr, nullptr}}) {
    // Log and toasts are emptied for each row, so a line left by the row before cannot satisfy or
    // spoil the checks.
    Log::Clear();
    toast.shown.clear();
    RewardVideoAdCaller_Ume::PayReward(r.n, nullptr);  // no garage here: nothing to pay into, nothing breaks
    if (r.log) EXPECT_TRUE(Log::Contains(r.log)) << r.n;
    else EXPECT_FALSE(Log::Contains("Case ")) << r.n;
    if (r.toast) {
      ASSERT_EQ(toast.shown.size(), 1u) << r.n;
      EXPECT_EQ(toast.shown[0].text, r.toast);
    } else {
      EXPECT_TRUE(toast.shown.empty()) << r.n;
    }
  }
}

// Each paid row reaches whoever took it, after its log line and toast, with the button that
// asked; a later taker replaces an earlier one, and rows outside the table reach nobody.
TEST(RewardTable, EachPaidRowGoesToItsTakerWithTheButtonThatAsked) {
  EmptyScene();
  GameObject* button = GameObject::Create("TakerVideo");
  struct Paid {
    int n;
    GameObject* asker;
    bool loggedFirst;
  };
  std::vector<Paid> paid;
  // Takers are set even for numbers outside the table, so that a stray payment for -1, 2 or 8
  // would show up in the list.
  for (int n = -1; n <= 8; ++n)
    rewardsink::Take(n, [n, &paid](GameObject* asker) {
      // The log is searched while the reward is being delivered, which proves that the line was
      // written before the taker ran.
      paid.push_back({n, asker, Log::Contains("Case " + std::to_string(n))});
    });
  int replaced = 0;
  // Takes row 6 away from the recorder above. That leaves six of the seven paid rows in the list,
  // with 6 missing from the expected numbers.
  rewardsink::Take(6, [&replaced](GameObject*) { ++replaced; });
  for (int n = -1; n <= 8; ++n) {
    Log::Clear();
    RewardVideoAdCaller_Ume::PayReward(n, button);
  }
  ASSERT_EQ(paid.size(), 6u);
  const int expected[] = {0, 1, 3, 4, 5, 7};
  for (size_t i = 0; i < paid.size(); ++i) {
    EXPECT_EQ(paid[i].n, expected[i]);
    EXPECT_EQ(paid[i].asker, button);
    EXPECT_TRUE(paid[i].loggedFirst) << paid[i].n;
  }
  EXPECT_EQ(replaced, 1);

  // An empty taker clears the row, and Deliver reports with false that nobody was there.
  rewardsink::Take(6, nullptr);
  EXPECT_FALSE(rewardsink::Deliver(6, button)) << "given back, nobody takes it";
}

// The garage through the game's own five-second card: watched, it pays; closed, it does not.
class HouseVideo : public testsupport::SalonTest {
 protected:
  // Sets the clock, the stored garage and the number of first frames before Load, so the scene
  // comes up with them in place.
  void Open() {
    WallClock::SetFixed(1'798'106'400);
    // The clock starts from the fixed time and moves with game time, so Advance moves both
    // together.
    WallClock::FollowGameTime(true);
    testsupport::StoreGarage(50);
    firstFrames = 2;
    Load();
    c->Select_car(4);  // too dear: the video offer
  }
};

TEST_F(HouseVideo, ClosedEarlyPaysNothingWatchedPaysTheVehicle) {
  Open();
  c->WatchVideo(5);
  ASSERT_NE(HouseAdCard::Current(), nullptr);
  // Stops partway through the card's five seconds, so the close below comes too early to earn
  // anything.
  Engine::Advance(2);
  HouseAdCard::Current()->Close();
  Engine::RunFrames(2);
  EXPECT_EQ(HouseAdCard::Current(), nullptr);
  EXPECT_EQ(Keys::isPerchesed.Get(), 0) << "closed after 2 of 5 seconds";
  EXPECT_FALSE(Log::Contains("Case 5"));

  // The vehicle is chosen again before the second try, which this time runs to the end.
  c->Select_car(4);
  c->WatchVideo(5);
  ASSERT_NE(HouseAdCard::Current(), nullptr);
  // A little past the full length, so rounding in the frame steps cannot leave the video just
  // short of its end.
  Engine::Advance(HouseAdCard::kVideoSeconds + 0.2);
  EXPECT_TRUE(Log::Contains("Case 5"));
  EXPECT_EQ(Keys::car_no.Get(), 4);
  EXPECT_EQ(Keys::isPerchesed.Get(), 1);
  // The video paid for the vehicle, so the 50 coins must still be there.
  EXPECT_EQ(Keys::TotalEarnCoins.Get(), 50);
}

// ---------------------------------------------------------------- interstitials

TEST(Interstitial, FamilyModeShowsNothingButReportsTheRequest) {
  const fs::path dir = testsupport::OwnTempPath("bw_ads_family");
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Opened before any trigger fires, so the first line of the file is the first request.
  ASSERT_TRUE(AdsAnalytics::OpenInDataDir(dir.string()));
  EmptyScene();
  auto net = std::make_shared<InstantAdNetwork>();
  AdNetworks::SetAll(net);
  // Created inactive so that its type can be set first; switching it on is what makes the request.
  GameObject* trigger = GameObject::Create("SelectionAd", nullptr, false);
  trigger->AddComponent<AdsCaller_Ume>()->AdsType = Adspref::Selection;
  GameObject* splash = GameObject::Create("SplashAd", nullptr, false);
  auto* s = splash->AddComponent<AdsCaller_Ume>();
  s->isSplash = true;

  // Switched off again so that it can be switched on, and ask, a second time further down.
  trigger->SetActive(true);
  trigger->SetActive(false);
  splash->SetActive(true);
  EXPECT_EQ(AdsCaller_Ume::requested, 1) << "the splash trigger asks nothing";
  EXPECT_EQ(net->interstitials, 0);

  AdsSettings::SetFamilyMode(false);
  // 30 ms is under the probe's limit, so the waterfall is not stopped for want of a connection.
  Platform::Use<FakeNetwork>().pingMs = 30;
  trigger->SetActive(true);
  trigger->SetActive(false);
  EXPECT_EQ(net->interstitials, 1) << "with family mode off the waterfall shows one";
  // The report is closed before the file is read back, so that what was written is in it.
  AdsAnalytics::Close();

  std::ifstream in(dir / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[0].find("\"event\":\"interstitial\",\"placement\":\"Selection\",\"step\":\"request\""), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("not shown (family mode)"), std::string::npos) << lines[1];
  bool shown = false;
  for (const auto& l : lines) {
    // rfind from position 0 matches only at the start, so each line must begin with its time.
    EXPECT_EQ(l.rfind("{\"time\":\"", 0), 0u) << l;
    shown = shown || l.find("(primary) shown") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}

// ---------------------------------------------------------------- the report file

TEST(Analytics, RotatesAtItsCapAndKeepsOneOldFile) {
  const fs::path dir = fs::path(::testing::TempDir()) / "bw_ads_rotate";
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_TRUE(AdsAnalytics::OpenInDataDir(dir.string(), 1000));
  // Going by the format checked in the next test, a line takes at least 65 bytes even without its
  // time. Sixty of them pass 3900 bytes, several times the cap of 1000, so the file must rotate
  // more than once.
  for (int i = 0; i < 60; ++i) AdsAnalytics::Report("rewarded", "null", "step " + std::to_string(i));
  AdsAnalytics::Close();
  ASSERT_TRUE(fs::exists(dir / "analytics.old.jsonl"));
  EXPECT_LE(fs::file_size(dir / "analytics.jsonl"), 1000u);
  EXPECT_LE(fs::file_size(dir / "analytics.old.jsonl"), 1000u);
  std::ifstream in(dir / "analytics.jsonl");
  std::string last, l;
  while (std::getline(in, l)) last = l;
  // Rotation may drop old lines, but the newest must end up in the current file.
  EXPECT_NE(last.find("step 59"), std::string::npos);
  EXPECT_EQ(fs::directory_iterator(dir) == fs::directory_iterator(), false);
  // Exactly two entries: repeated rotation replaces the old file instead of adding more.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST(Analytics, EscapesTextAndAFolderItCannotWriteLeavesTheGamePlaying) {
  // The line break becomes an escape, so a report stays on one line whatever its text holds.
  EXPECT_EQ(AdsAnalytics::Line("t", "a\"b", "c\\d", "e\nf"),
            "{\"time\":\"t\",\"event\":\"a\\\"b\",\"placement\":\"c\\\\d\",\"step\":\"e\\u000af\"}");
  // No folder can be created under /proc, so opening fails for any user, root included.
  EXPECT_FALSE(AdsAnalytics::OpenInDataDir("/proc/no/such/folder"));
  AdsAnalytics::Report("interstitial", "Menu", "request");  // goes nowhere, harmlessly
  EXPECT_EQ(AdsAnalytics::written(), 0);
  // A settings file that makes no sense keeps the defaults.
  AdsSettings::Remote r = AdsSettings::Parse("showAds=maybe\nprobePort=99999\nprobeTimeout=-3\n\x01\x02\nprobeAddress=10.0.0.1");
  // Each setting is judged by itself: port 99999 is above 65535 and the timeout is negative, so
  // both are refused, yet the address after the unreadable line is still taken.
  EXPECT_FALSE(r.showAds);
  EXPECT_EQ(r.probePort, 7);
  EXPECT_FLOAT_EQ(r.probeTimeout, 2.0f);
  EXPECT_EQ(r.probeAddress, "10.0.0.1");
  // A folder that does not exist must leave the loopback address in place as the one to probe.
  AdsSettings::LoadRemote("/proc/no/such/folder");
  EXPECT_EQ(AdsSettings::remote().probeAddress, "127.0.0.1");
}

}  // namespace
