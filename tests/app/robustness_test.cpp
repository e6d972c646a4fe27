// The real program against what a player's machine may hand it: scripts and command
// lines it must refuse, damaged stores and stored values of the wrong kind, and the ad
// path played by the autoplay with family mode off.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/RunGame.h"
#include "support/StoreRows.h"

namespace fs = std::filesystem;

namespace {

using rungame::RunGame;
using rungame::RunResult;
fs::path TempDir() { return rungame::TempDir("bw-robust-"); }

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

constexpr const char* kOurTable =
    "PRAGMA journal_mode = DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;";

using testsupport::RowIn;

}  // namespace

// A script that cannot run ends the program through its normal end, whichever scene was
// asked for: a message and exit code 2, never a crash on the way out.
TEST(Robustness, ARejectedScriptEndsTheProgramCleanly) {
  const fs::path dir = TempDir();
  std::ofstream(dir / "bogus.txt") << "bogus\n";
  fs::create_directories(dir / "a-folder");
  struct Script {
    fs::path path;
    const char* says;
  } scripts[] = {
      {dir / "bogus.txt", "unknown command 'bogus'"},
      {dir / "nothing-here.txt", "cannot read script"},
      {dir / "a-folder", "is a folder, not a file"},
  };
  for (const char* scene : {"MainScene", "Machine2", "BunnyShop"})
    for (const Script& s : scripts) {
      SCOPED_TRACE(std::string(scene) + " " + s.path.filename().string());
      const RunResult r =
          RunGame("--headless --data-dir " + Quote(dir / "data") + " --scene " + scene + " --script " + Quote(s.path));
      EXPECT_EQ(r.code, 2) << r.output;
      EXPECT_NE(r.output.find(s.says), std::string::npos) << r.output;
      EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
    }
}

// --set refuses what its key's kind cannot hold, before it writes anything.
TEST(Robustness, SetRefusesWhatTheKeyCannotHold) {
  const fs::path dir = TempDir();
  const fs::path data = dir / "data";
  for (const char* set : {"TotalEarnCoins=3000000000", "TotalEarnCoins=lots", "familyMode=yes", "car7=x",
                          "someCounter=99999999999"}) {
    SCOPED_TRACE(set);
    const RunResult r = RunGame("--headless --data-dir " + Quote(data) + " --set car_no=2 --set " + set + " --frames 1");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("holds a whole number from -2147483648 to 2147483647"), std::string::npos) << r.output;
    EXPECT_EQ(RowIn(data / "prefs.sqlite", "car_no"), "") << "nothing of the command line was written";
  }
  // A text key takes digits as text; a key stored as text stays text.
  std::ofstream(dir / "s.txt") << "expect pref StartTime 123\n";
  const RunResult r = RunGame("--headless --data-dir " + Quote(data) + " --set StartTime=123 --set name=7 --script " +
                              Quote(dir / "s.txt"));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(RowIn(data / "prefs.sqlite", "StartTime"), "2|'123'");
  EXPECT_EQ(RowIn(data / "prefs.sqlite", "name"), "0|7");
}

// Damaged store files and stored values the game cannot read: the old bytes are kept (the
// file aside whole, a value aside in the store) and the game opens its salon and plays on.
TEST(Robustness, DamagedStoresAndHostileValuesAreKeptAndTheGamePlaysOn) {
  const fs::path dir = TempDir();
  std::ofstream(dir / "play.txt") << "wait 1\nexpect scene Gameplay\n";
  using Make = std::function<void(const fs::path&)>;
  auto rows = [](std::string values) -> Make {
    return [values](const fs::path& f) { Sql(f, std::string(kOurTable) + "INSERT INTO prefs VALUES " + values); };
  };
  struct Case {
    const char* name;
    Make make;
    const char* key;  // a value case: the row that moves aside; else the whole file does
  } cases[] = {
      {"garbage", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, 'Z'); }, nullptr},
      {"another program's database", [](const fs::path& f) { Sql(f, "CREATE TABLE scores(name, points)"); }, nullptr},
      {"a newer format",
       [](const fs::path& f) { Sql(f, std::string(kOurTable) + "PRAGMA user_version = 9;"); }, nullptr},
      {"someone's trigger",
       [](const fs::path& f) {
         Sql(f, std::string(kOurTable) + "CREATE TRIGGER t BEFORE INSERT ON prefs BEGIN SELECT 1; END;");
       },
       nullptr},
      {"truncated",
       [](const fs::path& f) {
         Sql(f, std::string(kOurTable) +
                    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 300) "
                    "INSERT INTO prefs SELECT 'k' || x, 2, printf('%.100c', 'x') FROM c;");
         fs::resize_file(f, 8192);
       },
       nullptr},
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, nullptr},
      {"family mode holding nothing", rows("('familyMode', 0, NULL)"), "familyMode"},
      {"family mode holding a word", rows("('familyMode', 0, 'off')"), "familyMode"},
      {"family mode holding a blob", rows("('familyMode', 0, X'00')"), "familyMode"},
      {"family mode holding an empty text", rows("('familyMode', 0, '')"), "familyMode"},
      {"garage coins of an unknown kind", rows("('TotalEarnCoins', 7, 1250)"), "TotalEarnCoins"},
      {"garage coins too big", rows("('TotalEarnCoins', 0, 3000000000)"), "TotalEarnCoins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path file = data / "prefs.sqlite";
    c.make(file);
    if (HasFatalFailure()) return;
    const std::string before = c.key ? RowIn(file, c.key) : (fs::is_directory(file) ? "" : ReadBytes(file));
    const RunResult r =
        RunGame("--headless --data-dir " + Quote(data) + " --set car_no=1 --scene Gameplay --script " +
                Quote(dir / "play.txt"));
    EXPECT_EQ(r.code, 0) << r.output;
    if (c.key) {
      EXPECT_EQ(RowIn(file, std::string(c.key) + ".damaged-1"), before);
    } else if (fs::is_directory(file.string() + ".damaged-1")) {
      EXPECT_TRUE(fs::exists(file.string() + ".damaged-1/inside"));
    } else {
      EXPECT_TRUE(ReadBytes(file.string() + ".damaged-1") == before) << "the file aside differs";
    }
    EXPECT_EQ(RowIn(file, "car_no"), "0|1") << "the game saves again";
  }

  // Garage coins written as text are the coins the garage shows.
  const fs::path data = dir / "data-text";
  fs::create_directories(data);
  Sql(data / "prefs.sqlite", std::string(kOurTable) + "INSERT INTO prefs VALUES ('TotalEarnCoins', 2, '1250')");
  std::ofstream(dir / "coins.txt") << "wait 1\nexpect pref TotalEarnCoins 1250\n";
  const RunResult r = RunGame("--headless --data-dir " + Quote(data) + " --set car_no=1 --scene Gameplay --script " +
                              Quote(dir / "coins.txt"));
  EXPECT_EQ(r.code, 0) << r.output;
}

// With family mode off the autoplay meets the house's cards and closes them as a child
// would, and every visit still reaches its sale.
TEST(Robustness, AutoplayPlaysThroughAdsWithFamilyModeOff) {
  const fs::path dir = TempDir();
  const RunResult r = RunGame("--headless --autoplay --visits 2 --seed 1 --set familyMode=0 --data-dir " + Quote(dir));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("visit 2:"), std::string::npos) << r.output;
  const std::string log = ReadBytes(dir / "log.txt");
  EXPECT_NE(log.find("Autoplay: closed an ad card"), std::string::npos) << "no ad was met";
  EXPECT_NE(log.find("Ads: the connectivity probe connects to 127.0.0.1"), std::string::npos);
}

// Claw visit lines go to standard output, beside the wash visit lines.
TEST(Robustness, ClawVisitLinesGoToStandardOutput) {
  const fs::path dir = TempDir();
  const RunResult r =
      RunGame("--headless --autoplay claw --visits 1 --seed 1 --data-dir " + Quote(dir), "2>/dev/null");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("claw visit 1: Machine2"), std::string::npos) << r.output;
}
