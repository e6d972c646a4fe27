// The script driver's reader, and a short run of what it accepted against the home
// scene: an unknown command or a bad argument must fail with a message naming the
// line, and nothing a script says may crash the driver.
#include <string>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "engine/render/Renderer.h"
#include "fuzz/FuzzSupport.h"

using namespace engine;

namespace {
// Feeds the real input path; never writes a file.
struct Host : app::ScriptHost {
  void PointerDown(Vec2 p) override { Input::FeedPointerDown(p); }
  void PointerMove(Vec2 p) override { Input::FeedPointerMove(p); }
  void PointerUp(Vec2 p) override { Input::FeedPointerUp(p); }
  void KeyBack() override { Input::FeedKeyPress(KeyCode::Escape); }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "no screenshots while fuzzing";
    return false;
  }
  bool ScreenCenter(GameObject* g, Vec2& out) override {
    Rect r;
    if (!ScreenRectOf(g, r)) return false;
    out = r.center();
    return true;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::StartQuietly();
  std::string text(reinterpret_cast<const char*>(data), size);
  app::ScriptDriver::Tokenize(text);
  Host host;
  app::ScriptDriver driver(host, 60);
  std::string error;
  if (!driver.LoadText(text, "fuzz.txt", error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  ProgramStart();
  Log::SetEcho(false);
  Renderer::InitNull();
  app::RegisterScenes();
  SceneManager::LoadSceneNow("MainScene");
  // A script may wait hours; a short look at its first steps is enough here.
  for (int frame = 0; frame < 240 && !driver.finished(); ++frame) {
    driver.BeforeFrame();
    if (driver.finished()) break;
    Engine::Tick(1.0 / 60);
  }
  if (driver.failed() && driver.error().empty()) __builtin_trap();
  ProgramEnd();
  Log::Clear();
  return 0;
}
