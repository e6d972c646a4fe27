// Every stored value the game parses, as an edited or damaged store may hold it: the
// scrambled balance, the gift clock's start, the daily reward's date, the unlock codes,
// counts and indices. The values are written to the store, a scene of the game opens
// on them and plays a few seconds; the parsers also see every value directly.
//
// Input: the first line names the scene ("MainScene", "SelectCar", "Gameplay", ...),
// then one KEY=VALUE a line (whole numbers are stored as integers, others as text).
#include <sstream>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "fuzz/FuzzSupport.h"
#include "game/garage/GiftClock.h"
#include "game/progress/GameData.h"

using namespace engine;

namespace {
bool WholeNumber(const std::string& s, int& out) {
  if (s.empty() || s.size() > 11) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t j = i; j < s.size(); ++j)
    if (s[j] < '0' || s[j] > '9') return false;
  long long v = std::stoll(s);
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;  // a store of the game is a few hundred short values
  fuzzsupport::StartQuietly();
  ProgramStart();
  Log::SetEcho(false);
  Renderer::InitNull();
  double epoch = 0;
  WallClock::Parse("2024-03-04T09:00:00", &epoch);
  WallClock::SetFixed(epoch);
  WallClock::FollowGameTime(true);

  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string scene, line;
  std::getline(in, scene);
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    int n = 0;
    if (WholeNumber(value, n)) PlayerPrefs::SetInt(key, n);
    else PlayerPrefs::SetString(key, value);
    // The parsers on their own, on every value.
    int stars = 0;
    GameData::DecodeStars(value, &stars);
    giftclock::StartFrom(giftclock::Decode(value), epoch);
    DateTime d;
    WallClock::Parse(value, &d);
  }

  app::RegisterScenes();
  if (!SceneManager::IsRegistered(scene)) scene = "MainScene";
  SceneManager::LoadSceneNow(scene);
  // Five seconds: the wash's opening, the home's popups and the selection's count-up run.
  Engine::RunFrames(150, 1.0 / 30);
  ProgramEnd();
  Log::Clear();
  return 0;
}
