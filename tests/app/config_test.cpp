#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "engine/core/AppInfo.h"
#include "engine/platform/Platform.h"
#include "engine/render/Assets.h"
#include "support/TempPaths.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Configures the engine with these variables set (nullptr: unset), then puts back the
// environment and the configuration every other test runs with.
template <class F>
void WithEnv(const char* assets, const char* font, const char* dataHome, F&& check) {
  auto put = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
  put("BW_ASSETS", assets);
  put("BW_FONT", font);
  const char* oldHome = std::getenv("XDG_DATA_HOME");
  const std::string keptHome = oldHome ? oldHome : "";
  put("XDG_DATA_HOME", dataHome);
  app::ConfigureEngine();
  check();
  put("BW_ASSETS", nullptr);
  put("BW_FONT", nullptr);
  put("XDG_DATA_HOME", oldHome ? keptHome.c_str() : nullptr);
  app::ConfigureEngine();
}

TEST(ConfigureEngine, ProgressStaysInTheFolderEarlierVersionsUsed) {
  const fs::path home = testsupport::OwnTempPath("bw-config-home");
  fs::remove_all(home);
  WithEnv(nullptr, nullptr, home.c_str(), [&] {
    EXPECT_EQ(Platform::DefaultDataDir(), (home / "BubbleWash" / "BubbleWash").string() + "/");
    // The built-in art folder and font are the ones the build found.
    EXPECT_TRUE(fs::is_directory(AssetPath("effects")));
    EXPECT_TRUE(fs::is_regular_file(FontFile()));
  });
  fs::remove_all(home);
}

TEST(ConfigureEngine, EnvironmentOverridesTheArtFolderAndTheFont) {
  WithEnv("/elsewhere/art", "/elsewhere/font.ttf", nullptr, [] {
    EXPECT_EQ(AssetPath("ui/x.svg"), "/elsewhere/art/ui/x.svg");
    EXPECT_EQ(FontFile(), "/elsewhere/font.ttf");
  });
  EXPECT_NE(AssetDir(), "/elsewhere/art");
}

}  // namespace
