/*
 * Tests the platform layer from its public entry points: wall clock, network probe, URL opener,
 * vibration, toasts and the user data folder. The services are shared by the whole process, so
 * tests swap in recording fakes with Platform::Use and some call Platform::Reset to get the
 * desktop ones back. Environment variables and temporary folders are held by scope objects that
 * undo their change at the end of a test. The application info is also global and is restored by
 * hand after it has been altered.
 */
#include "engine/platform/Platform.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/PlatformFakes.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before setenv runs, because setenv may invalidate the pointer getenv
  // returned. old_ stays empty if the variable was not set, which differs from a variable set to
  // an empty text.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
    // Makes the C library read TZ again, since a changed variable alone need not affect local time
    // conversions. For other variables the call changes nothing.
    tzset();
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
    tzset();
  }

 private:
  // Kept as a bare pointer until the destructor, so the name must outlive the object; the callers
  // pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Owns a fresh folder for one test. path stays empty if the folder could not be created.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "bw-platform-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer itself, so it needs a writable string,
    // and path is taken from that buffer afterwards.
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// The last second of a leap day, so adding one second crosses both the day and the month. It is a
// whole number that a double holds exactly, which allows the equality checks below.
constexpr double kLeapEveningUtc = 1709251199;  // 2024-02-29T23:59:59 UTC

TEST(WallClockTest, FixedClockMovesOnlyWhenAdvanced) {
  EXPECT_FALSE(WallClock::isFixed());
  EXPECT_GT(WallClock::Now(), 1.6e9);  // the real clock by default

  WallClock::SetFixed(kLeapEveningUtc);
  Engine::Advance(1.0);  // game time alone does not move it
  EXPECT_EQ(WallClock::Now(), kLeapEveningUtc);
  WallClock::Advance(1.5);
  EXPECT_EQ(WallClock::Now(), kLeapEveningUtc + 1.5);

  WallClock::FollowGameTime(true);  // headless runs: four minutes of frames, four minutes of clock
  Engine::Advance(240.0);
  // The total is the 1.5 seconds added by hand plus 240 of game time, with a tolerance of a
  // thirtieth of a second.
  EXPECT_NEAR(WallClock::Now(), kLeapEveningUtc + 241.5, 1.0 / 30.0);

  // Besides being checked here, this hands the real clock back to the tests that follow.
  Platform::Reset();
  EXPECT_FALSE(WallClock::isFixed());
  EXPECT_GT(WallClock::Now(), 1.6e9);
}

TEST(WallClockTest, FormatsAndParsesLocalTime) {
  // With the zone set to UTC local time equals UTC, so the expected texts do not depend on the
  // machine.
  ScopedEnv utc("TZ", "UTC");
  EXPECT_EQ(WallClock::Format(kLeapEveningUtc), "2024-02-29T23:59:59");
  // A fraction of a second is cut off and not rounded up, or this would already read as the first
  // of March.
  EXPECT_EQ(WallClock::Format(kLeapEveningUtc + 0.999), "2024-02-29T23:59:59");
  EXPECT_EQ(WallClock::Format(kLeapEveningUtc + 1), "2024-03-01T00:00:00");
  EXPECT_EQ(WallClock::ToLocal(kLeapEveningUtc), (DateTime{2024, 2, 29, 23, 59, 59}));
  double t = 0;
  ASSERT_TRUE(WallClock::Parse("2024-02-29T23:59:59", &t));
  EXPECT_EQ(t, kLeapEveningUtc);

  const char* invalid[] = {
      "",
      "2023-02-29T00:00:00",   // not a leap year
      "2024-04-31T00:00:00",
      "2024-13-01T00:00:00",
      "2024-00-10T00:00:00",
      "2024-01-01T24:00:00",
      "2024-01-01T00:60:00",
      "2024-01-01 00:00:00",
      "2024-1-01T00:00:00",
      "2024-01-01T00:00:00Z",
      "2024-01-01T00:00:0x",
      "+024-01-01T00:00:00",
  };
  for (const char* text : invalid) {
    // A marker value: a rejected text must leave the caller's variable as it was, not only return
    // false.
    double out = -7;
    EXPECT_FALSE(WallClock::Parse(text, &out)) << text;
    EXPECT_EQ(out, -7) << text;
  }
}

TEST(WallClockTest, CalendarRule) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"2024-02-29T00:00:00", true},  {"2000-02-29T12:00:00", true},   // leap years, the 400 rule too
      {"2023-02-29T00:00:00", false}, {"1900-02-29T00:00:00", false},  // not leap: the 4 and the 100 rule
      {"2100-02-29T00:00:00", false}, {"2024-02-30T00:00:00", false},
      {"2023-02-28T23:59:59", true},  {"2024-04-30T08:00:00", true},   {"2024-04-31T08:00:00", false},
      {"2024-06-31T08:00:00", false}, {"2024-12-31T23:59:59", true},   {"2024-01-32T00:00:00", false},
      {"2024-01-00T00:00:00", false}, {"2024-13-01T00:00:00", false},  {"2024-00-01T00:00:00", false},
      {"2024-01-01T24:00:00", false}, {"2024-01-01T23:60:00", false},  {"2024-01-01T23:59:60", false},
      {"0001-01-01T00:00:00", true},  {"0000-12-31T00:00:00", false},  {"9999-12-31T23:59:59", true},
  };
  for (const Case& c : cases) {
    // Six distinct values serve as the marker here, so a parse that fails halfway through shows up
    // as a changed field.
    DateTime d{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(WallClock::Parse(c.text, &d), c.valid) << c.text;
    // Formatting the parsed fields must give back the same text, which would expose swapped fields
    // or lost leading zeros.
    if (c.valid) EXPECT_EQ(WallClock::Format(d), c.text);
    else EXPECT_EQ(d, (DateTime{1, 2, 3, 4, 5, 6})) << c.text;
  }
}

TEST(WallClockTest, LocalTimeFollowsTheTimeZone) {
  // Central European rules written out, so the test needs no zone database.
  ScopedEnv cet("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  // Both rows say noon, but the first stands for 10:00 UTC and the second for 11:00 UTC, so a
  // fixed offset would fail one of them.
  struct Case {
    const char* local;
    double utc;
  } cases[] = {
      {"2024-07-01T12:00:00", 1719828000},  // summer: UTC+2
      {"2024-01-15T12:00:00", 1705316400},  // winter: UTC+1
  };
  for (const Case& c : cases) {
    double t = 0;
    ASSERT_TRUE(WallClock::Parse(c.local, &t)) << c.local;
    EXPECT_EQ(t, c.utc) << c.local;
    EXPECT_EQ(WallClock::Format(c.utc), c.local);
  }
}

// A listening socket on an ephemeral loopback port.
struct Listener {
  // The zeroed address leaves the port at 0, which asks the system to choose a free one;
  // getsockname then tells which it was. If any of the three calls fails, port stays 0, and the
  // tests check for that.
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && listen(fd, 4) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
  }
  ~Listener() {
    if (fd >= 0) close(fd);
  }
  int fd = -1;
  int port = 0;
};

TEST(NetworkTest, PingTimesAConnectToTheConfiguredLoopbackPort) {
  int closedPort;
  {
    Listener l;
    ASSERT_NE(l.port, 0);
    closedPort = l.port;  // free again once the listener is gone
  }
  Listener open;
  ASSERT_NE(open.port, 0);

  TcpNetwork net("127.0.0.1", open.port);
  // Nobody calls accept on the listener. The system completes the connection while it waits in the
  // listen queue, and that is enough for a ping.
  double ms = net.Ping(2000);
  EXPECT_GE(ms, 0.0);
  EXPECT_LT(ms, 2000.0);

  net.SetTarget("127.0.0.1", closedPort);
  EXPECT_EQ(net.Ping(2000), -1.0);  // refused at once
  net.SetTarget("localhost", open.port);
  EXPECT_EQ(net.Ping(2000), -1.0);  // names are not looked up
  net.SetTarget("127.0.0.1", open.port);
  // With no time allowed the ping fails even though the port is listening. Failure is reported as
  // -1.0, which cannot be mistaken for a measured time.
  EXPECT_EQ(net.Ping(0), -1.0);
}

TEST(NetworkTest, DefaultProbeStaysOnThisMachine) {
  auto* net = dynamic_cast<TcpNetwork*>(&Platform::network());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->host(), "127.0.0.1");
  EXPECT_TRUE(Platform::IsReachable());
  net->SetReachable(false);
  EXPECT_FALSE(Platform::IsReachable());
}

// Acceptance needs an http or https scheme in any letter case, a host, permitted characters, and
// two hex digits after every percent sign: %20 passes, %zz and %2 do not.
TEST(UrlOpenerTest, OnlyWebAddressesAreAccepted) {
  const char* refused[] = {
      "file:///etc/passwd",
      "; rm -rf /",
      "https://example.com; rm -rf ~",
      "https://example.com/`reboot`",
      "https://example.com/\nrm",
      "javascript:alert(1)",
      "ftp://example.com/",
      "http://",
      "https:///path",
      "https://example.com/%zz",
      "https://example.com/%2",
      "-https://example.com",
      "",
  };
  for (const char* url : refused) EXPECT_FALSE(DesktopUrlOpener::IsWebUrl(url)) << url;
  const char* accepted[] = {
      "http://example.com",
      "HTTPS://Example.com/store?id=com.example.game&hl=en#top",
      "https://example.com/a%20b",
  };
  for (const char* url : accepted) EXPECT_TRUE(DesktopUrlOpener::IsWebUrl(url)) << url;
}

TEST(UrlOpenerTest, LauncherGetsTheUrlAsOneArgumentWithoutAShell) {
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  const fs::path out = tmp.path / "args.txt";
  const fs::path launcher = tmp.path / "launcher.sh";
  // The script writes the number of its arguments and then the first one, a line each, so the test
  // can tell one whole argument from several pieces.
  std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
  fs::permissions(launcher, fs::perms::owner_all);
  // Waiting for the launcher matters because args.txt is read as soon as Open returns.
  DesktopUrlOpener opener({launcher.string(), /*waitForExit=*/true, /*needDesktopSession=*/false});
  Log::Clear();

  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_TRUE(Log::Contains("Refused to open"));
  EXPECT_FALSE(fs::exists(out));  // refused before anything was started

  const std::string url = "https://example.com/$(touch${IFS}pwned)";  // braces are not URL characters
  EXPECT_FALSE(opener.Open(url));
  // These characters are allowed in a URL, yet a shell would run $(id) and split the line at & and
  // ;. Arriving unchanged as a single argument shows that no shell took part.
  const std::string subst = "https://example.com/$(id)&x=1;y";
  ASSERT_TRUE(opener.Open(subst));
  std::ifstream in(out);
  std::string got{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(got, "1\n" + subst + "\n");
}

TEST(PlatformTest, ServicesSwapAndResetRestoresTheDesktop) {
  // Use installs the fake and returns a reference to it for inspection. Neither reference is used
  // after Reset below, which replaces the services.
  auto& vib = Platform::Use<RecordingVibration>();
  auto& urls = Platform::Use<RecordingUrlOpener>();
  Platform::Vibrate(10);
  Platform::Vibrate(25);
  EXPECT_EQ(vib.calls, (std::vector<long>{10, 25}));
  // The recording opener takes a market address too; it notes what was requested and opens
  // nothing.
  EXPECT_TRUE(Platform::OpenURL("market://details?id=x"));
  EXPECT_EQ(urls.opened, (std::vector<std::string>{"market://details?id=x"}));

  Platform::Quit();
  EXPECT_TRUE(Platform::quitRequested());

  Platform::Reset();
  EXPECT_FALSE(Platform::quitRequested());
  EXPECT_NE(dynamic_cast<DesktopVibration*>(&Platform::vibration()), nullptr);
  EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(&Platform::urlOpener()), nullptr);
  Log::Clear();
  Platform::Vibrate(10);
  Platform::Vibrate(0);  // nothing to feel, nothing logged
  EXPECT_EQ(Log::Count("Vibrate 10 ms"), 1);
  EXPECT_FALSE(Log::Contains("Vibrate 0"));
}

TEST(ToastTest, MessageShowsForItsTimeEvenWhenTheGameIsPaused) {
  auto& toast = Platform::Use<RecordingToast>();
  Log::Clear();
  Toast::Show("Sorry,No Internet Connection", 2.0f);
  EXPECT_TRUE(Log::Contains("Toast: Sorry,No Internet Connection"));
  // Stops game time, so the toast can run out only if it is timed independently of the scale:
  // still there after 1.9 seconds, gone after 2.1.
  Time::timeScale = 0.0f;
  Engine::Advance(1.9);
  EXPECT_EQ(Toast::Current(), "Sorry,No Internet Connection");
  Engine::Advance(0.2);
  EXPECT_EQ(Toast::Current(), "");

  Toast::Show("first", 3.0f);
  Engine::Advance(1.0);
  Toast::Show("second", 1.0f);  // a new message replaces the old one, with its own time
  EXPECT_EQ(Toast::Current(), "second");
  Engine::Advance(1.1);
  // The first message would have had until 3.0 seconds and only 2.1 have passed, so the empty text
  // also shows that a replaced message does not come back.
  EXPECT_EQ(Toast::Current(), "");
  ASSERT_EQ(toast.shown.size(), 3u);
  EXPECT_EQ(toast.shown[1].seconds, 3.0f);
}

TEST(PlatformTest, DefaultDataDirIsTheProgramsFolderInTheUserDataHome) {
  TempDir tmp;
  ScopedEnv home("XDG_DATA_HOME", tmp.path.c_str());
  // A copy of the global settings; each case starts from it and puts it back.
  const AppInfo configured = GetAppInfo();
  struct Case {
    const char* organisation;
    const char* application;
    std::string want;  // relative to the data home; empty: no folder
  } cases[] = {{"Studio", "Puzzle", "Studio/Puzzle/"}, {"", "Puzzle", "Puzzle/"}, {"Studio", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.organisation) + "/" + c.application);
    AppInfo info = configured;
    info.organisation = c.organisation;
    info.application = c.application;
    SetAppInfo(info);
    Log::Clear();
    const std::string dir = Platform::DefaultDataDir();
    // Restored before the expectations, so nothing that follows runs under the case's names.
    SetAppInfo(configured);
    if (c.want.empty()) {
      EXPECT_EQ(dir, "");
      EXPECT_TRUE(Log::Contains("No user data folder"));
    } else {
      EXPECT_EQ(dir, tmp.path.string() + "/" + c.want);
      // Asking for the folder also creates it, including the organisation's level when there is
      // one.
      EXPECT_TRUE(fs::is_directory(dir));
    }
  }
}

// The XDG rule: an empty or relative XDG_DATA_HOME is ignored for HOME/.local/share, so
// progress never lands at the filesystem's root or under the folder the game started in.
TEST(PlatformTest, TheDataHomeFollowsTheXdgRule) {
  // DataHome receives both variables as arguments, so the rule is checked without touching the
  // environment. A null pointer stands for a variable that is not set, and an empty result means
  // there is no usable folder.
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  } cases[] = {
      {"/data", "/home/kid", "/data"},
      {"", "/home/kid", "/home/kid/.local/share"},
      {"relative/share", "/home/kid", "/home/kid/.local/share"},
      {nullptr, "/home/kid", "/home/kid/.local/share"},
      {"", "", ""},
      {"", "relative-home", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(Platform::DataHome(c.xdg, c.home), c.want);
  }

#ifndef __EMSCRIPTEN__
  // The browser build keeps its saves where SDL puts them (the page's own file system).
  TempDir tmp;
  // HOME points into the temporary folder because DefaultDataDir creates what it returns, and the
  // real home must stay untouched.
  ScopedEnv home("HOME", tmp.path.c_str());
  const AppInfo configured = GetAppInfo();
  AppInfo info = configured;
  info.organisation = "Studio";
  info.application = "Puzzle";
  SetAppInfo(info);
  for (const char* xdg : {"", "relative/share"}) {
    ScopedEnv data("XDG_DATA_HOME", xdg);
    EXPECT_EQ(Platform::DefaultDataDir(), tmp.path.string() + "/.local/share/Studio/Puzzle/") << xdg;
  }
  SetAppInfo(configured);
  // A relative path that was followed would have left this folder in the current directory.
  EXPECT_FALSE(fs::exists("relative/share"));
#endif
}

}  // namespace
