#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "bw-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = (dir / "prefs.sqlite").string();
    Log::Clear();
  }
  void TearDown() override {
    PlayerPrefs::ResetForProgramStart();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // What a fresh run of the program sees in the file.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::ResetForProgramStart();
    ASSERT_TRUE(PlayerPrefs::Open(file));
  }

  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Runs body in a child process; returns its wait status.
  static int RunChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  fs::path dir;
  std::string file;
};

TEST_F(PlayerPrefsTest, AllThreeTypesSurviveCloseAndOpen) {
  static const char kTricky[] = "it's \"quoted\"; DROP TABLE prefs; --\n\xC3\xA9\0end";
  const std::string tricky(kTricky, sizeof(kTricky) - 1);
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("car_no", 47);
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetString("StartTime", tricky);
  PlayerPrefs::SetString("", "empty key");
  PlayerPrefs::SetInt("retyped", 3);
  PlayerPrefs::SetString("retyped", "now text");
  Reopen();

  EXPECT_EQ(PlayerPrefs::GetInt("car_no"), 47);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetString("StartTime"), tricky);
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
  EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
  EXPECT_EQ(PlayerPrefs::keyCount(), 8);
}

TEST_F(PlayerPrefsTest, ReadsOfAbsentOrOtherTypedKeysGiveTheDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "7");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asText;
  } cases[] = {
      {"i", 5, 5.0f, "dflt"},  // an integer also reads as a float
      {"f", -1, 2.5f, "dflt"},
      {"s", -1, -1.0f, "7"},
      {"absent", -1, -1.0f, "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), c.asText);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("b");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  Reopen();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(PlayerPrefs::HasKey("c"));

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("d", 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
  EXPECT_EQ(PlayerPrefs::keyCount(), 1);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostAndChangesBeforeOpenStayPending) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::SetInt("gone", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("unsaved", 3);
  PlayerPrefs::ResetForProgramStart();  // like a crash: nothing since the last save

  PlayerPrefs::SetInt("kept", 10);  // before the file is opened
  PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 10);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 10);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(PlayerPrefsTest, SavedValueSurvivesSigkill) {
  int status = RunChild([&] {
    if (!PlayerPrefs::Open(file)) return 1;
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetString("VremeIzlaska", "2024-05-01T10:00:00");
    if (!PlayerPrefs::Save()) return 2;
    PlayerPrefs::SetInt("after_save", 1);
    raise(SIGKILL);
    return 3;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), "2024-05-01T10:00:00");
  EXPECT_FALSE(PlayerPrefs::HasKey("after_save"));
}

TEST_F(PlayerPrefsTest, TwoProcessesSavingDifferentKeysKeepBoth) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("shared", 1);
  PlayerPrefs::SetInt("theirs_to_delete", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();

  // Both processes hold the file open at the same time; each saves only its own keys.
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  pid_t pid = fork();
  if (pid == 0) {
    char c;
    if (!PlayerPrefs::Open(file)) _exit(1);
    if (write(toParent[1], "o", 1) != 1 || read(toChild[0], &c, 1) != 1) _exit(2);
    PlayerPrefs::SetInt("theirs", 2);
    PlayerPrefs::DeleteKey("theirs_to_delete");
    _exit(PlayerPrefs::Save() ? 0 : 3);
  }
  char c;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("mine", 3);
  ASSERT_EQ(write(toChild[1], "g", 1), 1);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(PlayerPrefs::Save());  // this process still has the stale "theirs_to_delete"
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);

  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("shared"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("theirs"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("mine"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("theirs_to_delete"));
}

// Writes a real prefs file with enough data to span several pages, closed cleanly.
void WriteLargePrefsFile(const std::string& path) {
  ASSERT_TRUE(PlayerPrefs::Open(path));
  for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(100, 'x'));
  PlayerPrefs::Close();
  PlayerPrefs::ResetForProgramStart();
}

void WriteForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"garbage", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a')); }},
      {"foreign schema", WriteForeignDatabase},
      {"truncated",
       [](const std::string& p) {
         WriteLargePrefsFile(p);
         ASSERT_GT(fs::file_size(p), 16384u);
         fs::resize_file(p, 8192);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    for (const char* suffix : {"", ".damaged-1", ".damaged-2", "-wal", "-shm"})
      fs::remove(file + suffix);
    c.damage(file);
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(file);

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(Log::Contains("is damaged"));
    EXPECT_EQ(PlayerPrefs::keyCount(), 0);
    EXPECT_TRUE(ReadBytes(file + ".damaged-1") == original) << "the aside copy differs";
    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    PlayerPrefs::ResetForProgramStart();
  }

  // A second damaged file keeps the first one that was moved aside.
  WriteBytes(file, "not a database either, but long enough to look like a file header....");
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_TRUE(fs::exists(file + ".damaged-1"));
  EXPECT_TRUE(fs::exists(file + ".damaged-2"));
}

TEST_F(PlayerPrefsTest, UnwritableLocationFallsBackToMemory) {
  const std::string regular = (dir / "plain-file").string();
  WriteBytes(regular, "x");
  struct Case {
    const char* name;
    std::function<bool()> open;
  } cases[] = {
      {"data dir under a file", [&] { return PlayerPrefs::OpenInDataDir(regular + "/data"); }},
      {"file under a file", [&] { return PlayerPrefs::Open(regular + "/prefs.sqlite"); }},
      {"no data dir", [] { return PlayerPrefs::OpenInDataDir(""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    PlayerPrefs::ResetForProgramStart();
    EXPECT_FALSE(c.open());
    EXPECT_TRUE(Log::Contains("Progress cannot be saved"));
    EXPECT_FALSE(PlayerPrefs::isOpen());
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_FALSE(PlayerPrefs::Save());
  }
  EXPECT_EQ(ReadBytes(regular), "x");
}

TEST_F(PlayerPrefsTest, OpenInDataDirCreatesTheFolder) {
  const fs::path data = dir / "a" / "b";
  ASSERT_TRUE(PlayerPrefs::OpenInDataDir(data.string()));
  EXPECT_EQ(PlayerPrefs::filePath(), (data / "prefs.sqlite").string());
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Close();
  EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
}

}  // namespace
