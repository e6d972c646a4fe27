// What may reach outside the machine: with family mode on nothing does, whatever the
// settings file names; with it off the probe says once where it connects. Family mode
// is the switch that guards a child, so a stored value that cannot be read leaves it on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdsCaller_Ume.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/CheckInternetConnectivity_Ume.h"
#include "game/ads/RewardVideoAdCaller_Ume.h"
#include "game/scenes/SceneTable.h"
#include "support/PlayerDay.h"
#include "support/TempPaths.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Counts every question put to the network service, and answers without any traffic.
struct CountingNetwork : INetwork {
  int asked = 0;
  bool IsReachable() override {
    ++asked;
    return true;
  }
  double Ping(int) override {
    ++asked;
    return 20;
  }
  std::unique_ptr<IPingProbe> StartPing(int timeoutMs) override {
    ++asked;
    return INetwork::StartPing(timeoutMs);
  }
};

constexpr const char* kOutside = "203.0.113.9";  // an address outside this machine

fs::path SettingsDir(const char* name) {
  const fs::path dir = testsupport::OwnTempPath(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "ad_settings.txt") << "showAds=true\nprobeAddress=" << kOutside << "\nprobePort=443\n";
  return dir;
}

// Reads the settings file as the program does and checks it named the outside address;
// then puts a counting service in the real one's place, so a fault cannot send anything.
CountingNetwork& LoadSettingsAndCount(const fs::path& dir) {
  AdsSettings::LoadRemote(dir.string());
  EXPECT_EQ(AdsSettings::remote().probeAddress, kOutside);
  auto* tcp = dynamic_cast<TcpNetwork*>(&Platform::network());
  EXPECT_TRUE(tcp && tcp->host() == kOutside) << "the probe would connect there";
  return Platform::Use<CountingNetwork>();
}

TEST(OutsideReach, FamilyModeAsksTheNetworkNothingWhateverTheSettingsFileNames) {
  Log::SetEcho(false);
  CountingNetwork& net = LoadSettingsAndCount(SettingsDir("bw_reach_family"));
  ASSERT_TRUE(AdsSettings::FamilyMode()) << "on by default";
  testsupport::StartPlayerDay();
  // Every scene a while, and in each an interstitial and a rewarded video asked for.
  for (const GameSceneInfo& s : GameSceneTable()) {
    SCOPED_TRACE(s.name);
    SceneManager::LoadSceneNow(s.name);
    Engine::Advance(2);
    GameObject* trigger = GameObject::Create("ReachAd", nullptr, false);
    trigger->AddComponent<AdsCaller_Ume>()->AdsType = Adspref::Selection;
    trigger->SetActive(true);
    RewardVideoAdCaller_Ume::Ask(GameObject::Create("ReachVideo"), 1);
    Engine::Advance(7);
    EXPECT_EQ(net.asked, 0);
  }
}

TEST(OutsideReach, WithFamilyModeOffTheProbeLogsItsAddressOnce) {
  CountingNetwork& net = LoadSettingsAndCount(SettingsDir("bw_reach_off"));
  AdsSettings::SetFamilyMode(false);
  SceneManager::Register("ReachTest", -1, [](Scene&) {});
  SceneManager::LoadSceneNow("ReachTest");
  auto* probe = GameObject::Create("Probe")->AddComponent<CheckInternetConnectivity_Ume>();
  Engine::RunFrames(1);
  int answers = 0;
  for (int i = 0; i < 3; ++i) probe->CheckInternetConnection([&answers](bool, double) { ++answers; });
  Engine::Advance(1);
  EXPECT_EQ(answers, 3);
  EXPECT_GT(net.asked, 0);
  EXPECT_EQ(Log::Count(std::string("Ads: the connectivity probe connects to ") + kOutside + " port 443"), 1);
}

// Family mode as stored: only a readable 0 switches it off.
TEST(StoredGuards, FamilyModeStaysOnUnlessAReadableZeroSwitchesItOff) {
  struct Case {
    const char* name;
    const char* kind;
    const char* value;
    bool on;
  } cases[] = {
      {"nothing", "0", "NULL", true},       {"a word", "0", "'off'", true},  {"a blob", "0", "X'00'", true},
      {"empty text", "0", "''", true},      {"unknown kind", "7", "0", true}, {"too big", "0", "99999999999", true},
      {"minus one", "0", "-1", true},       {"two", "0", "2", true},          {"zero", "0", "0", false},
      {"zero as text", "2", "'0'", false},  {"one", "0", "1", true},
  };
  const fs::path dir = testsupport::OwnTempPath("bw_guard_family");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::ResetForProgramStart();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.sqlite").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "PRAGMA user_version = 1; INSERT INTO prefs VALUES('familyMode', " +
        std::string(c.kind) + ", " + c.value + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(AdsSettings::FamilyMode(), c.on);
  }
  PlayerPrefs::ResetForProgramStart();
}

}  // namespace
