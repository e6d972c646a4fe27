/*
 * Checks that saved progress survives a round trip through its text format, that a bad file is
 * refused without touching the stored values, and that loading respects what belongs to the
 * device. The format tests work directly on strings: Write turns the preferences into text, Check
 * parses that text into entries or a problem, and Apply puts the entries into the preferences. The
 * last test takes the same path through the parents' corner, with a real file and a confirmation
 * card. PlayerPrefs is shared by the whole program, so the tests empty it before they fill it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Keys.h"
#include "game/progress/ProgressFile.h"
#include "tests/game/home/HomeTestSupport.h"

using namespace engine;
using hometest::Home;
namespace pf = progress_file;
namespace fs = std::filesystem;

namespace {

// Computes the 64-bit FNV-1a hash of the body apart from the game's own code, so hand-made files
// can carry a valid checksum. The multiplication is meant to wrap at 64 bits, and the bytes are
// read as unsigned so that values above 127 are not sign-extended.
std::string Checksum(const std::string& body) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
  // Sixteen zero-padded hex digits and the closing null.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// A file whose heading and checksum are right for the body given.
std::string Framed(const std::string& body, int entries, int version = 1) {
  // The entry count is passed in and not worked out from the body, so a case can state a wrong
  // one: Framed("i a 1\ni b 2\n", 1) has two entries under a heading that says one, yet its
  // checksum is right.
  return "BubbleWash progress " + std::to_string(version) + "\nentries " + std::to_string(entries) + "\nchecksum " +
         Checksum(body) + "\n" + body;
}

// Stores seven entries, the number the heading is checked for. They are picked to strain a format
// of lines and space-separated fields: the lowest int, a float that would print as zero with six
// decimals, line breaks and spaces inside texts and keys, and an empty text.
void Fill() {
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("coins", 120);
  // Written as a subtraction because 2147483648 doesn't fit in an int.
  PlayerPrefs::SetInt("negative", -2147483647 - 1);
  PlayerPrefs::SetFloat("speed", 1.25f);
  PlayerPrefs::SetFloat("tiny", 1e-30f);
  PlayerPrefs::SetString("name", "Red truck 100% clean\nsecond line\t\xc3\xa9");
  PlayerPrefs::SetString("empty", "");
  // The value is the three characters %00. If the percent sign were not escaped on writing,
  // reading would turn it into a null byte.
  PlayerPrefs::SetString("key with spaces", "%00");
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(ProgressFileTest, EveryKindOfValueComesBackExactly) {
  Fill();
  const std::string file = pf::Write();
  // rfind with position 0 can match just at the start, so this asks whether the file begins with
  // the heading.
  EXPECT_EQ(file.rfind("BubbleWash progress 1\nentries 7\n", 0), 0u) << file;
  const std::string before = PlayerPrefs::Digest();
  pf::Checked c = pf::Check(file);
  ASSERT_TRUE(c.ok()) << c.detail;

  // The store is emptied first, so whatever is found afterwards must have come from the file.
  PlayerPrefs::DeleteAll();
  pf::Apply(c.entries);
  EXPECT_EQ(PlayerPrefs::Digest(), before);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Red truck 100% clean\nsecond line\t\xc3\xa9");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("key with spaces"), "%00");
  EXPECT_EQ(PlayerPrefs::GetInt("negative"), -2147483647 - 1);
}

TEST(ProgressFileTest, AnythingButAWholeFileOfOursIsRefusedAndChangesNothing) {
  Fill();
  const std::string good = pf::Write();
  const std::string before = PlayerPrefs::Digest();
  std::string flipped = good;
  // Offset 8 is the first digit after "i coins ", so 120 becomes 920. The line is still well
  // formed and just as long, which leaves the checksum as the one thing that gives the change
  // away.
  flipped[flipped.find("i coins 120") + 8] = '9';
  struct Case {
    const char* what;
    std::string text;
    pf::Problem problem;
  };
  // Cases made with Framed have a correct checksum, so the refusal must come from the version, the
  // count or the entry itself. 2147483648, for instance, is one more than an int holds.
  const Case cases[] = {
      {"empty", "", pf::Problem::Empty},
      {"another program's file", "SQLite format 3\n", pf::Problem::NotOurs},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0", 10), pf::Problem::NotOurs},
      {"too big", std::string(pf::kMaxBytes + 1, 'x'), pf::Problem::TooBig},
      {"a newer game's", Framed("i coins 1\n", 1, 2), pf::Problem::NewerVersion},
      {"cut off", good.substr(0, good.size() - 10), pf::Problem::Damaged},
      {"one digit changed", flipped, pf::Problem::Damaged},
      {"no checksum line", "BubbleWash progress 1\nentries 1\ni coins 1\n", pf::Problem::Damaged},
      {"more entries than counted", Framed("i a 1\ni b 2\n", 1), pf::Problem::Damaged},
      {"a key twice", Framed("i a 1\ni a 2\n", 2), pf::Problem::Damaged},
      {"an unknown kind", Framed("x a 1\n", 1), pf::Problem::Damaged},
      {"a number out of range", Framed("i a 2147483648\n", 1), pf::Problem::Damaged},
      {"not a number", Framed("i a 12abc\n", 1), pf::Problem::Damaged},
      {"a float that is not finite", Framed("f a nan\n", 1), pf::Problem::Damaged},
      {"a broken escape", Framed("s a %4\n", 1), pf::Problem::Damaged},
      {"a fourth field", Framed("i a 1 2\n", 1), pf::Problem::Damaged},
      {"a word where the game keeps a number", Framed("s coins ten\n", 1), pf::Problem::Damaged},
      {"a number where the game keeps a text", Framed("i VremeIzlaska 5\n", 1), pf::Problem::Damaged},
      {"no line end at the end", Framed("i a 1", 1), pf::Problem::Damaged},
  };
  for (const Case& k : cases) {
    pf::Checked c = pf::Check(k.text);
    EXPECT_EQ(c.problem, k.problem) << k.what << ": " << c.detail;
    // Some faults show up late, as with a key given twice, where the first entry is fine. No
    // entries may be handed out even then, or a caller could apply half a file.
    EXPECT_TRUE(c.entries.empty()) << k.what;
    EXPECT_FALSE(pf::Explain(c.problem).empty()) << k.what;
  }
  EXPECT_EQ(PlayerPrefs::Digest(), before);
}

TEST(ProgressFileTest, LoadingKeepsThisDevicesSettingsAndDropsWhatTheFileDoesNotHave) {
  // Writes the file as another device would, with its own family mode, music volume and coins.
  PlayerPrefs::DeleteAll();
  Keys::familyMode.Set(1);
  Keys::MusicVolume.Set(4);
  PlayerPrefs::SetInt("coins", 77);
  const std::string other = pf::Write();

  PlayerPrefs::DeleteAll();
  Keys::familyMode.Set(0);
  Keys::MusicVolume.Set(1);
  // The grown-ups' limits on this device, and what was played of it today.
  Keys::playLimit.Set(20);
  Keys::quietStart.Set(1);
  Keys::playSeconds.Set(900);
  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::SetInt("onlyHere", 3);
  // The file has no playLimit, quietStart or playSeconds, just as it has no onlyHere. The first
  // three must stay while onlyHere goes, so device settings are exempt both from being overwritten
  // and from being dropped.
  pf::Checked c = pf::Check(other);
  ASSERT_TRUE(c.ok()) << c.detail;
  pf::Apply(c.entries);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 77);
  EXPECT_FALSE(PlayerPrefs::HasKey("onlyHere"));
  EXPECT_EQ(Keys::familyMode.Get(), 0);
  EXPECT_EQ(Keys::MusicVolume.Get(), 1);
  EXPECT_EQ(Keys::playLimit.Get(), 20) << "a file never lifts this device's play limit";
  EXPECT_EQ(Keys::quietStart.Get(), 1);
  EXPECT_EQ(Keys::playSeconds.Get(), 900) << "nor gives play time back";
}

// The parents' corner on a computer: save, a damaged file refused, a good one only after the yes.
TEST(ProgressFileTest, TheCornerSavesAndLoadsBackOnlyAfterTheGrownUpSaysYes) {
  // The process id keeps test runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("bw-progress-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "progress.bwsave").string();
  PlayerPrefs::DeleteAll();
  Keys::progressFile.Set(path);
  PlayerPrefs::SetInt("coins", 40);
  Home home;
  Home::PastFirstVisit();
  GameObject* corner = Home::Get("ParentsCorner");
  ASSERT_NE(corner, nullptr);
  corner->SetActive(true);
  Engine::Advance(0.5);

  Home::Press("SaveToFile");
  Engine::Advance(0.4);
  const std::string saved = Read(path);
  EXPECT_TRUE(pf::Check(saved).ok());
  EXPECT_TRUE(Home::Active("ProgressFileCard/Body/Ok"));
  Home::Press("ProgressFileCard/Body/Ok");
  EXPECT_FALSE(Home::Active("ProgressFileCard"));

  // 41 differs from the saved 40, so it shows at each later step whether a load has taken place.
  PlayerPrefs::SetInt("coins", 41);
  WriteText(path, saved.substr(0, saved.size() / 2));
  Home::Press("LoadFromFile");
  Engine::Advance(0.4);
  EXPECT_TRUE(Home::Active("ProgressFileCard/Body/Ok"));
  EXPECT_FALSE(Home::Active("ProgressFileCard/Body/LoadYes"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 41);
  Home::Press("ProgressFileCard/Body/Ok");

  WriteText(path, saved);
  Home::Press("LoadFromFile");
  Engine::Advance(0.4);
  ASSERT_TRUE(Home::Active("ProgressFileCard/Body/LoadYes"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 41);  // asked, not yet done
  Home::Press("ProgressFileCard/Body/LoadYes");
  // Saying yes loads the home again, which needs a few frames.
  Engine::RunFrames(3);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
  EXPECT_EQ(hometest::ActiveScene(), "MainScene");
  EXPECT_EQ(Keys::progressFile.Get(), path);  // a device setting, kept

  // No file at all: said so, nothing changed.
  fs::remove(path);
  // The corner is looked up again because the pointer from before the load belongs to the earlier
  // scene.
  corner = Home::Get("ParentsCorner");
  corner->SetActive(true);
  Engine::Advance(0.5);
  Home::Press("LoadFromFile");
  Engine::Advance(0.4);
  EXPECT_TRUE(Home::Active("ProgressFileCard/Body/Ok"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
  fs::remove_all(dir);
}
