/*
 * Tests a key-value store that keeps its values in memory and in an SQLite file. The fixture gives
 * each test its own folder, and Reopen writes pending changes, forgets the memory and loads the
 * file again, so what is checked afterwards came from disk. PlayerPrefs is one static store, so a
 * second program is played by a forked child, with pipes or wait statuses keeping the two in step.
 * The later tests put damaged, foreign, locked or read-only files in its place and check that the
 * game still starts and that stored data is kept.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "support/StoreRows.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;

namespace {

// Holds a private folder and the path of a prefs file in it. The file does not exist until a test
// opens the store or writes the file.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "bw-prefs-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so dir must be taken from tmpl after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = (dir / "prefs.sqlite").string();
    Log::Clear();
  }
  void TearDown() override {
    // The store is static and outlives the fixture object, so it is reset before its folder is
    // deleted; otherwise values would leak into the next test.
    PlayerPrefs::ResetForProgramStart();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // What a fresh run of the program sees in the file.
  void Reopen() {
    // Close writes changes that were not saved yet, which is why tests may call Reopen without
    // Save. The reset then empties the memory, so Open has to load everything from the file.
    PlayerPrefs::Close();
    PlayerPrefs::ResetForProgramStart();
    ASSERT_TRUE(PlayerPrefs::Open(file));
  }

  // Binary mode keeps the bytes as given, and existing content is replaced.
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
    // The body's result becomes the exit code. _exit leaves without running exit handlers or
    // returning into the test runner, which would otherwise carry on a second time in the child.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  // Runs body in a child process while neither the file nor its folder may be written (as
  // root only another user feels that: the child becomes nobody); returns its wait status.
  int RunReadOnly(const std::function<int()>& body) {
    // Both are made read-only because SQLite also creates files beside the database, so protecting
    // the file alone would not stop every write.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const int status = RunChild([&body] {
      // The group goes first: once the user is no longer root, the process may not change its
      // group. Exit code 10 marks a failure here, apart from the codes of the bodies.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
      return body();
    });
    // Write access is returned so that TearDown can delete the folder.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    return status;
  }

  fs::path dir;
  std::string file;
};

TEST_F(PlayerPrefsTest, AllThreeTypesSurviveCloseAndOpen) {
  static const char kTricky[] = "it's \"quoted\"; DROP TABLE prefs; --\n\xC3\xA9\0end";
  // The length is passed explicitly because the text contains a zero byte; built from the pointer
  // alone the string would stop there. The 1 taken off is the closing zero of the literal.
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
  // The same key set as a number and then as text in one session: the later kind wins and no
  // second entry remains, so the count below is 8 for nine calls.
  PlayerPrefs::SetString("retyped", "now text");
  Reopen();

  EXPECT_EQ(PlayerPrefs::GetInt("car_no"), 47);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetString("StartTime"), tricky);
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
  EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
  EXPECT_EQ(PlayerPrefs::keyCount(), 8);
}

// No file is opened, so this covers the rules of the values in memory. A key that exists with an
// unsuitable kind behaves like an absent one: the caller's default comes back.
TEST_F(PlayerPrefsTest, ReadsOfAbsentOrOtherTypedKeysGiveTheDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "7");
  PlayerPrefs::SetString("word", "seven");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asText;
  } cases[] = {
      {"i", 5, 5.0f, "dflt"},  // an integer also reads as a float
      {"f", -1, 2.5f, "dflt"},
      {"s", 7, 7.0f, "7"},  // a number in text form reads as that number
      {"word", -1, -1.0f, "seven"},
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
  // Saving first puts b into the file, so its deletion has to reach an existing row and not just
  // cancel a pending change.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("b");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  Reopen();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(PlayerPrefs::HasKey("c"));

  PlayerPrefs::DeleteAll();
  // Set after DeleteAll and before the next write, so the order must be kept: the file is emptied
  // first and then receives d, leaving one key.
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
  // Unlike Close, this writes nothing. The DeleteAll and the unsaved key vanish together, and the
  // file still holds kept = 1 and gone = 2.
  PlayerPrefs::ResetForProgramStart();  // like a crash: nothing since the last save

  PlayerPrefs::SetInt("kept", 10);  // before the file is opened
  PlayerPrefs::DeleteKey("gone");
  // Changes made before the open are laid over what the file holds: 10 replaces the stored 1, and
  // the pending deletion hides gone.
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 10);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 10);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(PlayerPrefsTest, SavedValueSurvivesSigkill) {
  // The return codes tell which step failed: 1 for the open, 2 for the save, 3 if the signal did
  // not end the child.
  int status = RunChild([&] {
    if (!PlayerPrefs::Open(file)) return 1;
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetString("VremeIzlaska", "2024-05-01T10:00:00");
    if (!PlayerPrefs::Save()) return 2;
    PlayerPrefs::SetInt("after_save", 1);
    // SIGKILL cannot be caught, so no handler or destructor gets a chance to write. What the
    // parent finds was put there by Save.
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
  // Closed before the fork, since an SQLite connection must not be carried into a child process.
  PlayerPrefs::Close();

  // Both processes hold the file open at the same time; each saves only its own keys.
  int toChild[2], toParent[2];
  // Two one-way pipes order the steps: the child reports that it has opened the file, the parent
  // opens it too and then lets the child save.
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  pid_t pid = fork();
  if (pid == 0) {
    char c;
    if (!PlayerPrefs::Open(file)) _exit(1);
    // Waits here with the file already loaded until the parent has opened it as well, so that both
    // start from the same rows.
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
  // Waiting for the child puts its save before the parent's, so the parent writes over a file that
  // has changed since it was loaded.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // A save must write just the keys this process changed. Writing its whole memory back would
  // revive the key the child deleted.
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
  // 300 values of 100 characters make at least 30,000 bytes, enough for the truncation case to cut
  // off whole pages.
  for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(100, 'x'));
  PlayerPrefs::Close();
  PlayerPrefs::ResetForProgramStart();
}

// Makes a valid SQLite file that belongs to some other program: it has a scores table and no prefs
// table.
void WriteForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// A view with the name and columns of the expected table whose recursion has no end, so reading
// all its rows would not finish.
constexpr const char* kEndlessView =
    "CREATE VIEW prefs AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
    "SELECT 'k' AS key, 0 AS kind, x AS value FROM c";
// The table is as expected here; the trouble is the trigger, whose endless count would start with
// the first insert.
constexpr const char* kTrigger =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "CREATE TRIGGER spin BEFORE INSERT ON prefs BEGIN "
    "SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END";

void WriteSchema(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // Version 1 is the one the store accepts, as WriteRows relies on it too. The view and trigger
  // cases therefore have to be recognised by their schema and not by a version mismatch.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"garbage", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a')); }},
      {"foreign schema", WriteForeignDatabase},
      {"newer version",
       [](const std::string& p) {
         WriteLargePrefsFile(p);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         // Leaving write-ahead mode brings the content into the main file, so that one file
         // carries the new version number and can be compared byte for byte.
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 7", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }},
      // Someone else's SQL in our file: an endless view in the table's place, a trigger
      // that would run inside every save. Either would hang the game's start or saves.
      {"endless view", [](const std::string& p) { WriteSchema(p, kEndlessView); }},
      {"trigger", [](const std::string& p) { WriteSchema(p, kTrigger); }},
      {"header only",
       [](const std::string& p) {
         WriteLargePrefsFile(p);
         // An SQLite header takes 100 bytes, so 60 bytes cut it short.
         fs::resize_file(p, 60);
       }},
      {"truncated",
       [](const std::string& p) {
         WriteLargePrefsFile(p);
         ASSERT_GT(fs::file_size(p), 16384u);
         // The header survives this cut, but pages that the database refers to are missing, so
         // looking at the header alone would not reveal the damage.
         fs::resize_file(p, 8192);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    // Removes the previous case's files, so that the copy is numbered 1 each time and no leftover
    // log is applied to the new file.
    for (const char* suffix : {"", ".damaged-1", ".damaged-2", "-wal", "-shm"})
      fs::remove(file + suffix);
    c.damage(file);
    // An ASSERT that fails inside a helper ends only that helper, so the test has to look for the
    // failure itself.
    if (HasFatalFailure()) return;
    // Read before the open, because opening moves this file away.
    const std::string original = ReadBytes(file);

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(Log::Contains("is damaged"));
    EXPECT_EQ(PlayerPrefs::keyCount(), 0);
    // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not thousands of raw
    // bytes.
    EXPECT_TRUE(ReadBytes(file + ".damaged-1") == original) << "the aside copy differs";
    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    PlayerPrefs::ResetForProgramStart();
  }

  // A second damaged file keeps the first one that was moved aside.
  WriteBytes(file, "not a database either, but long enough to look like a file header....");
  // The last case left its copy as .damaged-1, so this file must take the next free number.
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_TRUE(fs::exists(file + ".damaged-1"));
  EXPECT_TRUE(fs::exists(file + ".damaged-2"));
}

TEST_F(PlayerPrefsTest, UnwritableLocationFallsBackToMemory) {
  // A path below a regular file cannot be created by any user, so the failure also occurs when the
  // tests run as root.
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
    // Without a file the store still works in memory; Save returns false on the next line, so a
    // caller can tell that nothing was kept.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_FALSE(PlayerPrefs::Save());
  }
  EXPECT_EQ(ReadBytes(regular), "x");
}

TEST_F(PlayerPrefsTest, OpenInDataDirCreatesTheFolder) {
  // Neither level exists yet, so both have to be created before the file can be.
  const fs::path data = dir / "a" / "b";
  ASSERT_TRUE(PlayerPrefs::OpenInDataDir(data.string()));
  EXPECT_EQ(PlayerPrefs::filePath(), (data / "prefs.sqlite").string());
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Close();
  EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
}

// Runs the raw SQL of another copy of the game in a child that holds the file until
// told to let go: the child writes one byte when it holds it, the parent one to release.
struct OtherCopy {
  // Stays -1 if a pipe could not be made, and Holding then returns false without reading.
  pid_t pid = -1;
  int toChild[2] = {-1, -1}, toParent[2] = {-1, -1};
  // The SQL must leave a transaction open. Its lock lasts until the child is released and runs
  // COMMIT, which makes the child's changes permanent.
  OtherCopy(const std::string& file, const char* sql) {
    if (pipe(toChild) != 0 || pipe(toParent) != 0) return;
    pid = fork();
    if (pid == 0) {
      sqlite3* db = nullptr;
      char c;
      if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        _exit(1);
      if (write(toParent[1], "h", 1) != 1 || read(toChild[0], &c, 1) != 1) _exit(2);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
  }
  // Blocks until the child reports that its SQL has run, so the lock is known to be in place when
  // this returns true. Call it before Release.
  bool Holding() {
    char c;
    return pid > 0 && read(toParent[0], &c, 1) == 1;
  }
  // Lets the child commit, waits for it and closes the pipes, so it may be called once. The result
  // is a wait status, or -1 if the child could not be told.
  int Release() {
    int status = -1;
    if (write(toChild[1], "r", 1) == 1) waitpid(pid, &status, 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
    return status;
  }
};

TEST_F(PlayerPrefsTest, AnotherCopyWritingMakesASaveWaitNotFail) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("coins", 40);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Lets go of the store before OtherCopy forks, so that no open connection is inherited by the
  // child.
  PlayerPrefs::ResetForProgramStart();

  // The other copy is in the middle of a long write: this one still starts with the progress.
  OtherCopy other(file, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('theirs', 0, 9)");
  ASSERT_TRUE(other.Holding());
  ASSERT_TRUE(PlayerPrefs::Open(file));
  // BEGIN IMMEDIATE reserves writing but lets others read what was last committed, so the open
  // succeeds and finds 40.
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
  PlayerPrefs::SetInt("coins", 41);
  // The save gives up while the other copy holds the write lock, but 41 stays in memory and
  // remains marked for the next attempt.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(Log::Contains("save postponed"));
  int status = other.Release();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(PlayerPrefs::Save());  // the postponed change was kept for this one
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 41);
  // The later save added to the file and did not replace it, so the row committed by the other
  // copy is still there.
  EXPECT_EQ(PlayerPrefs::GetInt("theirs"), 9);
}

TEST_F(PlayerPrefsTest, AFileLockedOutrightLeavesTheGameInMemoryAndTheFileAlone) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("coins", 40);
  PlayerPrefs::Close();
  PlayerPrefs::ResetForProgramStart();
  // A copy that keeps the file to itself (exclusive locking, in the middle of a write).
  OtherCopy other(file, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 50");
  ASSERT_TRUE(other.Holding());
  // The exclusive lock shuts out readers as well. The file must be treated as busy and not as
  // damaged, or the other copy's data would be moved aside.
  EXPECT_FALSE(PlayerPrefs::Open(file));
  EXPECT_TRUE(Log::Contains("Progress cannot be saved"));
  PlayerPrefs::SetInt("coins", 1);  // plays on in memory
  EXPECT_FALSE(PlayerPrefs::Save());
  int status = other.Release();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Drops the 1 held in memory and loads the file, now that its owner has committed.
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);  // the other copy's save, untouched
}

TEST_F(PlayerPrefsTest, TwoCopiesSavingOverAndOverNeverCorruptTheFile) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  // Creates the file beforehand, so the two children compete over saves and not over its creation.
  PlayerPrefs::Close();
  PlayerPrefs::ResetForProgramStart();
  // Builds the work of one child: 150 saves of its own key and of a key both write. Exit code 1
  // means the open failed, 2 that a save kept failing.
  auto copy = [this](const std::string& me) {
    return [this, me] {
      if (!PlayerPrefs::Open(file)) return 1;
      for (int i = 1; i <= 150; ++i) {
        PlayerPrefs::SetInt(me, i);
        PlayerPrefs::SetString("shared", me + std::to_string(i));
        // A save may fail while the other copy is writing, so it is repeated; 21 failures are
        // tolerated and the 22nd gives up.
        for (int tries = 0; !PlayerPrefs::Save(); ++tries)
          if (tries > 20) return 2;
      }
      PlayerPrefs::Close();
      return 0;
    };
  };
  std::vector<pid_t> pids;
  for (const char* me : {"a", "b"}) {
    pid_t pid = fork();
    // The child ends here with _exit, so it does not go on to fork the second copy itself.
    if (pid == 0) _exit(copy(me)());
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string check;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** v, char**) {
        *static_cast<std::string*>(out) = v[0] ? v[0] : "";
        // Zero tells SQLite to go on with the next row. An intact file gives the single row ok,
        // which is what remains in check.
        return 0;
      },
      &check, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(check, "ok");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 150);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 150);
  // Either child may have saved last, but the last value each one wrote ends in 150, so no other
  // result is possible.
  EXPECT_TRUE(PlayerPrefs::GetString("shared") == "a150" || PlayerPrefs::GetString("shared") == "b150");
}

TEST_F(PlayerPrefsTest, OddThingsInThePlaceOfTheFile) {
  // Zero bytes: an empty store, not a damaged one.
  WriteBytes(file, "");
  // SQLite treats a file of zero length as a new, empty database.
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_FALSE(Log::Contains("is damaged"));
  PlayerPrefs::SetInt("coins", 3);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  PlayerPrefs::ResetForProgramStart();

  // A log of writes that is garbage belongs to nobody: the file keeps what it holds.
  WriteBytes(file + "-wal", std::string(3000, '\x33'));
  // SQLite checks the header of a write-ahead log before using it and ignores one that does not
  // match, so coins is still read from the main file.
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  PlayerPrefs::ResetForProgramStart();

  // A folder where the file belongs goes aside with everything in it.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
  // The nested folder and note show that the whole tree is moved, not just an empty directory.
  fs::create_directories(file + "/inside");
  WriteBytes(file + "/inside/note.txt", "keep me");
  Log::Clear();
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_TRUE(Log::Contains("is damaged (it is a folder, not a file)"));
  EXPECT_EQ(ReadBytes(file + ".damaged-1/inside/note.txt"), "keep me");
  PlayerPrefs::SetInt("coins", 4);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
}

TEST_F(PlayerPrefsTest, AReadOnlyFileStillGivesItsProgress) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetInt("coins", 70);
  PlayerPrefs::SetString("Data2", "ab");
  PlayerPrefs::Close();
  PlayerPrefs::ResetForProgramStart();
  const std::string before = ReadBytes(file);
  // The checks run in a child, where GoogleTest failures would not reach the parent, so each one
  // has its own exit code.
  int status = RunReadOnly([this] {
    Log::SetEcho(false);
    if (PlayerPrefs::Open(file)) return 11;  // it cannot save, so it must not say it can
    if (!Log::Contains("playing on with the progress it holds")) {
      for (auto& l : Log::Captured()) std::fprintf(stderr, "child: %s\n", l.text.c_str());
      return 12;
    }
    if (PlayerPrefs::GetInt("coins") != 70 || PlayerPrefs::GetString("Data2") != "ab") return 13;
    PlayerPrefs::SetInt("coins", 71);
    if (PlayerPrefs::Save()) return 14;
    // The refused save must not undo the change: the new value remains readable for the session.
    return PlayerPrefs::GetInt("coins") == 71 ? 0 : 15;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Covers the earlier attempt to save as well: not one byte of the file may differ.
  EXPECT_TRUE(ReadBytes(file) == before);
}

}  // namespace

namespace {
// A store file of ours holding exactly these rows: (key, kind, value as an SQL literal).
void WriteRows(const std::string& path, const std::vector<std::array<std::string, 3>>& rows) {
  // The value column has no declared type, so SQLite keeps each literal as the integer, real,
  // text, blob or NULL that was written.
  WriteSchema(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  for (auto& [key, kind, value] : rows) {
    // The parts are pasted in as they are, so a text value must bring its own quotes and a key
    // must not contain one. In these tests kind 0 is an integer, 1 a float and 2 a text.
    const std::string sql = "INSERT INTO prefs VALUES('" + key + "', " + kind + ", " + value + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3_close(db);
}

using testsupport::RowIn;
}  // namespace

// A value that cannot be read as its kind is never a silent zero and never lost: it moves
// aside in the file, exactly as it was, and the key starts from its reader's default.
TEST_F(PlayerPrefsTest, UnreadableValuesMoveAsideAndReadAsTheDefault) {
  // Each row combines a kind with a value it cannot represent. For example, 3000000000 is a valid
  // SQLite integer but exceeds the largest int, 2147483647.
  struct Case {
    const char* name;
    const char* kind;
    const char* value;
  } cases[] = {
      {"integer holding nothing", "0", "NULL"},
      {"integer holding a word", "0", "'on'"},
      {"integer holding a blob", "0", "X'00ff'"},
      {"integer holding an empty text", "0", "''"},
      {"integer too big for the game", "0", "3000000000"},
      {"integer with a fraction", "0", "1.5"},
      {"unknown kind", "7", "1250"},
      {"float holding a word", "1", "'fast'"},
      {"float holding a blob", "1", "X'01'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::ResetForProgramStart();
    Log::Clear();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
    // The second row is readable and must load normally, so one bad value does not condemn the
    // file.
    WriteRows(file, {{"guard", c.kind, c.value}, {"coins", "0", "1250"}});
    if (HasFatalFailure()) return;
    // Taken before the open for comparison with the copy. RowIn gives an empty text for a missing
    // row, so the next line also proves the row was written.
    const std::string stored = RowIn(file, "guard");
    ASSERT_FALSE(stored.empty());

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("guard"));
    EXPECT_EQ(PlayerPrefs::GetInt("guard", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("guard", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1250) << "the readable rows load as before";
    EXPECT_TRUE(Log::Contains("\"guard\" cannot be read; kept as \"guard.damaged-1\""));
    // Looked up straight after the open and without a Save, so the move has to be in the file
    // already, kind and value unchanged.
    EXPECT_EQ(RowIn(file, "guard.damaged-1"), stored);
    EXPECT_EQ(RowIn(file, "guard"), "");

    // The game writes its default; the copy aside stays, and is not moved again.
    PlayerPrefs::SetInt("guard", 1);
    Reopen();
    Log::Clear();
    // The first Reopen stores the new guard value; the second, after the log is cleared, is the
    // one that must load without reporting anything.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("guard"), 1);
    EXPECT_EQ(RowIn(file, "guard.damaged-1"), stored);
    // The copy holds the same unreadable value, so treating it as an ordinary key would move it
    // aside again at every start.
    EXPECT_EQ(RowIn(file, "guard.damaged-1.damaged-1"), "");
    EXPECT_FALSE(Log::Contains("cannot be read")) << "logged once, when it moved";
  }
}

TEST_F(PlayerPrefsTest, NumbersInTextFormReadAsThoseNumbers) {
  // Kind and stored form differ in each row, but a number can be read without loss, including 3.0
  // for an integer because it has no fraction.
  WriteRows(file, {{"asText", "2", "'1250'"}, {"intKindText", "0", "'-40'"}, {"floatKindText", "1", "'2.5'"},
                   {"intKindWholeFloat", "0", "3.0"}, {"floatKindInt", "1", "4"}});
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_EQ(PlayerPrefs::GetInt("asText"), 1250);
  EXPECT_EQ(PlayerPrefs::GetString("asText"), "1250");
  EXPECT_EQ(PlayerPrefs::GetInt("intKindText"), -40);
  EXPECT_EQ(PlayerPrefs::GetFloat("floatKindText"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("intKindWholeFloat"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("floatKindInt"), 4.0f);
  EXPECT_FALSE(Log::Contains("cannot be read"));
  // Writing the number back as a number loses nothing, so nothing goes aside.
  PlayerPrefs::SetInt("asText", 1300);
  EXPECT_FALSE(PlayerPrefs::HasKey("asText.damaged-1"));
}

TEST_F(PlayerPrefsTest, AWriteOverAValueItsReadersCannotReadKeepsItAside) {
  ASSERT_TRUE(PlayerPrefs::Open(file));
  PlayerPrefs::SetString("TotalEarnCoins", "lots");
  PlayerPrefs::SetInt("count", 4);
  Reopen();
  // Reading the text as a number gives the default and leaves the text alone. It is the write
  // below that would destroy it.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalEarnCoins", 100), 100);
  PlayerPrefs::SetInt("TotalEarnCoins", 100);
  // The reverse direction: GetString does not read integers, so the 4 is put aside before the text
  // replaces it.
  PlayerPrefs::SetString("count", "four");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalEarnCoins"), 100);
  EXPECT_EQ(PlayerPrefs::GetString("TotalEarnCoins.damaged-1"), "lots");
  EXPECT_EQ(PlayerPrefs::GetString("count"), "four");
  EXPECT_EQ(PlayerPrefs::GetInt("count.damaged-1"), 4);
  EXPECT_TRUE(Log::Contains("\"TotalEarnCoins\" held a value of another kind; kept as \"TotalEarnCoins.damaged-1\""));
  // What the game wrote itself this session it may change as it likes.
  PlayerPrefs::SetInt("TotalEarnCoins", 7);
  PlayerPrefs::SetString("TotalEarnCoins", "seven");
  // By now the key has been written in this session, so changing its kind from 7 to text makes no
  // second copy.
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalEarnCoins.damaged-2"));
}

// In a file the game may only read, an unreadable value still reads as the default, and
// the file stays exactly as it was.
TEST_F(PlayerPrefsTest, AReadOnlyFileWithAnUnreadableValueGivesTheDefault) {
  WriteRows(file, {{"guard", "0", "NULL"}, {"coins", "0", "9"}});
  // Taken after the rows are written, for the comparison at the end.
  const std::string before = ReadBytes(file);
  int status = RunReadOnly([this] {
    Log::SetEcho(false);
    if (PlayerPrefs::Open(file)) return 11;
    // The bad row cannot be moved aside here, so it must be left out of memory instead: the key
    // counts as absent and the default is returned.
    if (PlayerPrefs::GetInt("guard", 1) != 1 || PlayerPrefs::HasKey("guard")) return 12;
    if (!Log::Contains("\"guard\" cannot be read; the key starts from its default")) return 13;
    return PlayerPrefs::GetInt("coins") == 9 ? 0 : 14;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(ReadBytes(file) == before);
}
