// Runs the real program headless with scripts, as CI and a parent would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>
#include <string>
#include <sys/wait.h>

#include "app/RunGame.h"

namespace fs = std::filesystem;

namespace {
using rungame::RunGame;
using rungame::RunResult;
// Every call within one test yields the same path and empties it first, so a test calls this once
// and keeps the result. A second call would wipe the data of an earlier run.
fs::path TempDir() { return rungame::TempDir("bw-e2e-"); }

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// program is started to read it. Writing again into the same folder replaces the earlier script.
fs::path WriteScript(const fs::path& dir, const std::string& text) {
  fs::path p = dir / "script.txt";
  std::ofstream(p) << text;
  return p;
}
}  // namespace

TEST(EndToEnd, SetThenExpectPref) {
  fs::path dir = TempDir();
  fs::path s = WriteScript(dir, "expect pref car_no 3\nexpect pref name Bubbles\n");
  // The data folder is a subfolder, which keeps the program's saved files apart from the script
  // lying beside it.
  auto r = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --set car_no=3 --set name=Bubbles --script '" +
                   s.string() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  // The value was saved, so a second run without --set still sees it.
  fs::path s2 = WriteScript(dir, "expect pref car_no 3\n");
  // With no --set on this run, the 3 can only come from what the first run left in the same data
  // folder.
  r = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --script '" + s2.string() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(EndToEnd, FailuresExitNonZeroNamingTheLine) {
  fs::path dir = TempDir();
  // Two cases start with a line that succeeds, so the 2 in their messages shows that lines are
  // really counted and not just reported as the first.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 0.1\nexpect pref car_no 9\n", "script.txt:2: 'car_no' is 3, expected 9"},
      {"wait 0.1\nwiggle\n", "script.txt:2: unknown command 'wiggle'"},
      {"tap Nowhere/AtAll\n", "script.txt:1: nothing active found at 'Nowhere/AtAll'"},
      {"expect scene Elsewhere\n", "script.txt:1: the scene is"},
      {"wait 40000000\n", "script.txt:1: wait needs seconds from 0 to 21600"},
  };
  for (auto& c : cases) {
    fs::path s = WriteScript(dir, c.script);
    // Setting car_no on each run fixes the "is 3" of the first message, whatever the shared data
    // folder holds.
    auto r = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --set car_no=3 --script '" + s.string() + "'");
    // RunGame gives -1 for a program killed by a signal, which also passes here. The message check
    // below is what tells a reported failure from a crash.
    EXPECT_NE(r.code, 0) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(EndToEnd, BadCommandLineAndUnknownScene) {
  auto r = RunGame("--frames soon");
  // A bad option must end with exactly 2 and the usage text. The unknown scene below is
  // well-formed on the command line, so only a non-zero code and the scene's name are asked of it.
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("Usage: bubblewash"), std::string::npos);
  r = RunGame("--headless --frames 1 --scene NoSuchScene --data-dir '" + TempDir().string() + "'");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos);
}

TEST(EndToEnd, UnwritableDataDirStillRuns) {
  fs::path dir = TempDir();
  // A plain file stands where a parent folder is needed, so making "sub" fails even for root, whom
  // permission bits would not stop.
  std::ofstream(dir / "file") << "x";
  auto r = RunGame("--headless --frames 5 --data-dir '" + (dir / "file" / "sub").string() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("memory only"), std::string::npos) << r.output;
}

TEST(EndToEnd, BlockAllSwallowsTapsAndScreenshotIsNotBlank) {
  fs::path dir = TempDir();
  fs::path shot = dir / "shot.png";
  // The first tap must leave the counter at 0. After 1.2 seconds the same tap must bring it to 10,
  // so the script covers both the swallowed tap and the one that counts.
  fs::path s = WriteScript(dir,
                           "tap btnBubbles\n"
                           "expect text Counter \"Bubbles: 0\"\n"
                           "wait 1.2\n"
                           "tap btnBubbles\n"
                           "wait 0.1\n"
                           "expect text Counter \"Bubbles: 10\"\n"
                           "drag Sponge CAR 1\n"
                           "expect log \"Sponge touches the car\"\n"
                           "screenshot " + shot.string() + "\n");
  auto r = RunGame("--headless --seed 3 --scene Demo --data-dir '" + (dir / "data").string() + "' --script '" + s.string() + "'");
  // Stops here on failure, since the picture loaded next exists only if the script got as far as
  // its last line.
  ASSERT_EQ(r.code, 0) << r.output;
  SDL_Surface* img = IMG_Load(shot.string().c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  // One fixed 32-bit format lets the pixels be read as uint32_t, whatever format the PNG loader
  // chose.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 1920);
  EXPECT_EQ(rgba->h, 1080);
  // A real picture has many distinct colours.
  std::set<uint32_t> colours;
  auto* px = static_cast<uint32_t*>(rgba->pixels);
  // Sampling every 17th row and 13th column reads 64 x 148 = 9472 pixels instead of two million.
  // The pitch is in bytes, hence the division by 4 to step through rows of uint32_t.
  for (int y = 0; y < rgba->h; y += 17)
    for (int x = 0; x < rgba->w; x += 13) colours.insert(px[y * (rgba->pitch / 4) + x]);
  EXPECT_GT(colours.size(), 20u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(img);
}

// A visit's trace goes to the log file in the data folder; the terminal stays short.
TEST(EndToEnd, HeadlessVisitKeepsTheTerminalQuietAndTracesToTheLogFile) {
  fs::path dir = TempDir();
  auto r = RunGame("--headless --autoplay --visits 1 --seed 1 --data-dir '" + dir.string() + "'");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 5) << r.output;
  EXPECT_NE(r.output.find("Progress is kept in " + dir.string()), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("First frame after"), std::string::npos) << r.output;
  // Paired with the search of log.txt below: the same trace line must be missing from the terminal
  // and present in the file.
  EXPECT_EQ(r.output.find("this is the place"), std::string::npos) << r.output;

  std::ifstream in(dir / "log.txt");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("[info] this is the place\n"), std::string::npos);
  EXPECT_NE(log.find("[info] Vibrate 10 ms\n"), std::string::npos);

  // --verbose shows the trace on the terminal as well.
  r = RunGame("--headless --frames 3 --verbose --data-dir '" + dir.string() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("[info] Scene loaded: SplashScene"), std::string::npos) << r.output;
}
