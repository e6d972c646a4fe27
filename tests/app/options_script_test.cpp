/*
 * Checks how command lines and scripts are parsed and how scripts are played, without running the
 * game itself. Option tests pass argument lists to the parser and look at the filled Options or
 * the error text. Script tests load text into a ScriptDriver and step it by hand with BeforeFrame,
 * against a host that writes down the input it is given. Malformed commands are refused at load,
 * while a path that matches nothing fails only when its command is played. The driver is built
 * with a frame rate, so a script's seconds turn into a number of BeforeFrame calls that the tests
 * can count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

using namespace app;

namespace {
// Adds the program name in front, since the parser takes its arguments as main gets them. The list
// is taken by value, so the caller's copy is left as it was.
bool Parse(std::vector<const char*> args, Options& o, std::string& err) {
  args.insert(args.begin(), "bubblewash");
  return ParseOptions(static_cast<int>(args.size()), args.data(), o, err);
}

// Turns each pointer and key call into a line of text, so one comparison checks kind, place and
// order together.
struct RecordingHost : ScriptHost {
  std::vector<std::string> events;
  void PointerDown(engine::Vec2 p) override { events.push_back("down " + Pt(p)); }
  void PointerMove(engine::Vec2 p) override { events.push_back("move " + Pt(p)); }
  void PointerUp(engine::Vec2 p) override { events.push_back("up " + Pt(p)); }
  void KeyBack() override { events.push_back("back"); }
  bool Screenshot(const std::string&, std::string&) override { return true; }
  // Answers the same point for any object, so a tap needs no camera or layout: it shows up as
  // "down 100,200".
  bool ScreenCenter(engine::GameObject*, engine::Vec2& out) override {
    out = {100, 200};
    return true;
  }
  // The casts drop fractions, so 99.9 is recorded as 99.
  static std::string Pt(engine::Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};
}  // namespace

TEST(OptionsTest, GoodAndBadCommandLines) {
  Options o;
  std::string err;
  ASSERT_TRUE(Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--set", "car_no=3", "--set", "name=A=B",
                     "--date", "2026-12-24T08:30:00", "--scene", "Gameplay", "--frames", "10"},
                    o, err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.seed, 7u);
  ASSERT_EQ(o.sets.size(), 2u);
  EXPECT_EQ(o.sets[1].first, "name");
  // The split is at the first '=', so a value may hold more of them.
  EXPECT_EQ(o.sets[1].second, "A=B");
  EXPECT_EQ(o.frames, 10);

  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"}, {"--seed"}, {"--seed", "x"}, {"--set", "novalue"}, {"--set", "=1"}, {"--date", "2026-13-01T00:00:00"},
      {"--date", "yesterday"}, {"--frames", "-1"}, {"--visits", "0"}, {"--data-dir", ""},
      // An empty scene name, and visits with nothing to visit, would be silently ignored.
      {"--scene", ""}, {"--script", ""}, {"--visits", "3"}, {"--headless", "--visits", "3"},
  };
  for (auto& args : bad) {
    // Fresh options for each case keep one refused line from affecting the next.
    Options b;
    std::string e;
    EXPECT_FALSE(Parse(args, b, e)) << args[0];
    EXPECT_FALSE(e.empty());
  }
  Options a;
  EXPECT_TRUE(Parse({"--visits", "3", "--autoplay"}, a, err)) << err;
  EXPECT_TRUE(Parse({"--autoplay", "claw", "--visits", "2"}, a, err)) << err;
}

// The command line takes exactly the dates the wall clock can start at.
TEST(OptionsTest, DatesFollowTheWallClockRule) {
  // Both parsers are asked and must agree, so the list needs no expected answers. It sits on the
  // edges: 29 February in a leap year and in a common one, the 31st of a 30-day month, and hour
  // 24.
  for (const char* date : {"2024-02-29T10:00:00", "2024-02-30T10:00:00", "2023-02-29T10:00:00", "2024-04-31T10:00:00",
                           "2024-12-31T23:59:59", "2024-12-31T24:00:00"}) {
    Options o;
    std::string err;
    engine::DateTime d;
    EXPECT_EQ(Parse({"--date", date}, o, err), engine::WallClock::Parse(date, &d)) << date;
  }
  Options o;
  std::string err;
  EXPECT_FALSE(Parse({"--date", "2024-02-30T10:00:00"}, o, err));
  EXPECT_NE(err.find("2024-02-30T10:00:00"), std::string::npos) << err;
}

TEST(ScriptDriverTest, ParseErrorsNameTheLine) {
  RecordingHost host;
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"wait 1\nfly away\n", "s:2: unknown command 'fly'"},
      {"# comment\n\nwait soon\n", "s:3: wait needs seconds"},
      {"tapxy 10\n", "s:1: 'tapxy' takes 2 arguments"},
      {"expect active X maybe\n", "s:1: expect active needs true or false"},
      {"expect weather sunny\n", "s:1: unknown expectation 'weather'"},
      {"key home\n", "s:1: unknown key 'home'"},
      {"drag A B\n", "s:1: 'drag' takes 3 arguments"},
  };
  for (auto& c : cases) {
    ScriptDriver d(host, 60);
    std::string err;
    EXPECT_FALSE(d.LoadText(c.text, "s", err)) << c.text;
    EXPECT_EQ(err.rfind(c.expect, 0), 0u) << err;
  }
  // Double quotes hold words with spaces together and are not part of the result.
  EXPECT_EQ(ScriptDriver::Tokenize("expect text \"CAR/Name Label\" \"MILK TRUCK ??\""),
            (std::vector<std::string>{"expect", "text", "CAR/Name Label", "MILK TRUCK ??"}));
}

// A wait or a drag past the bound (which would overflow the frame count and finish at
// once) fails at load, naming the line; the bound itself is fine.
TEST(ScriptDriverTest, WaitsAndDragsAreBounded) {
  RecordingHost host;
  // The values try each way past the bound: just over it, below zero, infinite, and too large for
  // a float (1e39). A nan compares false with everything, so a plain "too small or too large" test
  // would let it through. At 60 frames a second, 40000000 seconds are 2.4 billion frames, more
  // than a 32-bit int holds.
  for (const char* bad : {"wait 1e9", "wait 40000000", "wait 21600.5", "wait nan", "wait inf", "wait -1", "wait -0.01",
                          "wait 1e39", "drag A B 1e9", "drag A B nan"}) {
    ScriptDriver d(host, 60);
    std::string err;
    EXPECT_FALSE(d.LoadText(std::string("wait 1\n") + bad + "\n", "s", err)) << bad;
    EXPECT_EQ(err.rfind("s:2: ", 0), 0u) << err;
    EXPECT_NE(err.find("seconds from 0 to 21600"), std::string::npos) << err;
  }
  ScriptDriver d(host, 60);
  std::string err;
  ASSERT_TRUE(d.LoadText("wait 21600\n", "s", err)) << err;
  int frames = 0;
  while (!d.finished()) {
    d.BeforeFrame();
    ++frames;
  }
  // 21600 seconds at 60 frames make 1296000 frames; the one extra call is the one in which the
  // driver reaches the end of the script.
  EXPECT_EQ(frames, 21600 * 60 + 1);
}

TEST(ScriptDriverTest, ScriptSizeIsBounded) {
  RecordingHost host;
  std::string err;
  ScriptDriver d(host, 60);
  EXPECT_TRUE(d.LoadText(std::string(ScriptDriver::kMaxLines, '\n'), "s", err)) << err;
  EXPECT_FALSE(d.LoadText(std::string(ScriptDriver::kMaxLines + 1, '\n'), "s", err));
  EXPECT_EQ(err, "s:20001: a script has at most 20000 lines");
  // The text is a single comment line one byte over the limit, so only the size rule can refuse
  // it, and the error carries no line number.
  EXPECT_FALSE(d.LoadText("#" + std::string(ScriptDriver::kMaxBytes, ' '), "s", err));
  EXPECT_EQ(err, "s: a script is at most 1048576 bytes");
  // A file is read only up to the bound: an endless one ends too.
  EXPECT_FALSE(d.Load("/dev/zero", err));
  EXPECT_EQ(err, "/dev/zero: a script is at most 1048576 bytes");
}

TEST(ScriptDriverTest, CommandsSpanTheRightFrames) {
  // The tap looks its target up among the live objects, so one with this name must exist.
  engine::GameObject::Create("Target");
  RecordingHost host;
  // At 10 frames a second, 0.3 seconds are 3 frames and 0.2 seconds are 2.
  ScriptDriver d(host, 10);
  std::string err;
  ASSERT_TRUE(d.LoadText("tap Target\nwait 0.3\ndrag 0,1080 100,1080 0.2\nkey back\nexpect exists Nope false\n", "s", err))
      << err;
  int frames = 0;
  // The cap of 100 ends the loop if the script never finishes.
  while (!d.finished() && frames < 100) {
    d.BeforeFrame();
    // The call that finishes the script is not counted, unlike in the bounds test above. The
    // closing expect is handled in that call and so adds no frame.
    if (!d.finished()) ++frames;
  }
  EXPECT_FALSE(d.failed()) << d.error();
  // tap: 2 frames, wait: 3, drag: down + 2 moves + up, key: 1.
  EXPECT_EQ(frames, 2 + 3 + 4 + 1);
  // A y of 1080 in the script reaches the host as 0, while the point from ScreenCenter is passed
  // on unchanged. The two drag moves split the 100 pixels evenly, and the release repeats the last
  // point.
  EXPECT_EQ(host.events, (std::vector<std::string>{"down 100,200", "up 100,200", "down 0,0", "move 50,0", "move 100,0",
                                                   "up 100,0", "back"}));
}

TEST(ScriptDriverTest, MissingPathFailsTheScript) {
  RecordingHost host;
  ScriptDriver d(host, 60);
  std::string err;
  // Loading succeeds because the path is looked up only when the tap is played.
  ASSERT_TRUE(d.LoadText("wait 0\ntap Tools/Sponge\n", "s", err));
  d.BeforeFrame();
  EXPECT_TRUE(d.failed());
  EXPECT_EQ(d.error().rfind("s:2: nothing active found at 'Tools/Sponge'", 0), 0u) << d.error();
}
