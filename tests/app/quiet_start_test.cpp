// A machine with no sound device: the terminal shows the game's one line about it, and
// whatever the sound libraries said goes to the log file instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunGame.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(QuietStart, NoSoundDeviceShowsOneLine) {
  struct Case {
    const char* what;
    const char* env;
  } cases[] = {
      // ALSA names a device that is nowhere (it prints a screenful of its own first).
      {"alsa, no such device", "SDL_AUDIODRIVER=alsa AUDIODEV=bw-no-such-device"},
      {"a driver that does not exist", "SDL_AUDIODRIVER=no-such-driver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = rungame::TempDir("bw-quiet-");
    // A window on SDL's dummy display: the sound device is only tried with a window.
    const std::string cmd = std::string("env SDL_VIDEODRIVER=dummy ") + c.env + " '" + BW_BINARY + "' --data-dir '" +
                            dir.string() + "' --scene Demo --frames 3 2>&1 >/dev/null";
    std::string err;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
      EXPECT_EQ(pclose(p), 0) << err;
    }
    int ours = 0;
    for (const std::string& l : Lines(err)) {
      if (l.find("Audio device unavailable") != std::string::npos) ++ours;
      EXPECT_EQ(l.find("ALSA lib"), std::string::npos) << l;
    }
    EXPECT_EQ(ours, 1) << err;
    std::ifstream log(dir / "log.txt");
    const std::string logged{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(logged.find("Audio device unavailable"), std::string::npos);
    if (std::string(c.env).find("alsa") != std::string::npos) {
      EXPECT_NE(logged.find("the sound library said: ALSA lib"), std::string::npos) << logged;
    }
  }
}

}  // namespace
