#include "app/BusyMoments.h"

#include <cmath>

#include "app/App.h"
#include "app/ScriptDriver.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace app {
using namespace engine;

namespace {

std::vector<BusyMoment>& Table() {
  static std::vector<BusyMoment> table;
  return table;
}

// Reference pixels, top-left origin (as on a screenshot), to the engine's screen space.
Vec2 Ref(float x, float y) { return {x, 1080 - y}; }

struct Host : ScriptHost {
  void PointerDown(Vec2 p) override { Input::FeedPointerDown(p); }
  void PointerMove(Vec2 p) override { Input::FeedPointerMove(p); }
  void PointerUp(Vec2 p) override { Input::FeedPointerUp(p); }
  void KeyBack() override { Input::FeedKeyPress(KeyCode::Escape); }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "no screenshots on the way to a busy moment";
    return false;
  }
};

// The wash's foam put back on every bubble, so the hose keeps spraying through full foam.
void RefoamAll() {
  GameObject::ForEach([](GameObject* g) {
    if (g->parent() && g->parent()->name == "Bubbles")
      if (auto* img = g->GetComponent<Image>()) img->SetEnabled(true);
    return true;
  });
}

// The wash: vehicle 0 foamed all over with the sponge, then the hose held and swept over
// it; both hose chains swing and the spray falls through the foam.
AddBusyMoment washHose({"wash_hose_foam", "Gameplay", {{"car_no", 0}, {"isPerchesed", 1}},
                        "wait 3\n"
                        "drag btnBubbles btnBubbles 0.1\n"
                        "wait 0.5\n"
                        "drag Tools/Sponge 620,560 0.6\n"
                        "drag Tools/Sponge 1320,560 2\n"
                        "wait 1\n"
                        "down Tools2/WaterHose/Nozzle\n"
                        "move 1300,420\n"
                        "wait 0.5\n",
                        [](int f) {
                          float t = f / 60.0f;
                          Input::FeedPointerMove(Ref(960 + 380 * std::sin(t * 1.6f), 430 + 60 * std::sin(t * 2.3f)));
                          if (f % 60 == 0) RefoamAll();
                        }});

// The home on a first start: its motion under the daily reward and the grown-ups' note.
AddBusyMoment home({"home", "MainScene", {{"firstTimeEnter", 1}}, "wait 4\n", nullptr});

// The home once its popups are answered: the whole sky in motion, nothing in front.
AddBusyMoment homeSky({"home_sky", "MainScene", {{"firstTimeEnter", 1}},
                       "wait 2.5\n"
                       "tap Collect\n"
                       "wait 2.7\n"
                       "tap Later\n"
                       "wait 3\n",
                       nullptr});

// The home's first second: the grown-ups' note and the daily reward spring in over it.
AddBusyMoment homeOpening({"home_popups_opening", "MainScene", {{"firstTimeEnter", 1}}, "wait 0.2\n", nullptr});

// The splash with its twinkles and the logo coming in.
AddBusyMoment splash({"splash", "SplashScene", {}, "wait 1.5\n", nullptr});

// The mini-games hub, clouds drifting behind its doors.
AddBusyMoment hub({"minigames_hub", "Mini_Games", {}, "wait 3\n", nullptr});

// The machine lobby: machines in, lights and twinkles running.
AddBusyMoment lobby({"machine_lobby", "ClawMachineSelection", {}, "wait 3\n", nullptr});

// The balloon game on the way to a machine, two balloons popped.
AddBusyMoment balloons({"balloon_game", "LoadingScene", {},
                        "wait 1\n"
                        "tap BunnyBaloon1/BalloonHolder/Balloon\n"
                        "wait 0.6\n"
                        "tap BunnyBaloon2/BalloonHolder/Balloon\n"
                        "wait 0.3\n",
                        nullptr});

// The bunny shop with its bunnies in and the mascot walking.
AddBusyMoment bunnyShop({"bunny_shop", "BunnyShop", {}, "wait 6\n", nullptr});

// The rest after play time: stars twinkling, the moon and the cloud rocking, sleep bubbles rising.
AddBusyMoment rest({"rest_time", "RestTime", {{"playLimit", 10}, {"playSeconds", 600}}, "wait 3\n", nullptr});

// The toy shop with its shelf open.
AddBusyMoment toyShop({"toy_shop", "ShopScene", {}, "wait 2\n", nullptr});

// The selection carousel in the middle of a slow drag.
AddBusyMoment carousel({"select_carousel_drag", "SelectCar", {},
                        "wait 3\n"
                        "down 1400,560\n"
                        "move 1300,560\n",
                        [](int f) { Input::FeedPointerMove(Ref(960 + 400 * std::sin(f / 60.0f * 1.2f), 560)); }});

// The garage's vehicle choice over the wash.
AddBusyMoment garage({"garage_panels", "Gameplay", {{"firstTimeEnter", 1}, {"isPerchesed", 0}}, "wait 3.5\n", nullptr});

// A claw machine with its full cabinet: five coins in, the claw swinging over the prizes.
AddBusyMoment clawFull({"claw_full_cabinet", "Machine2", {},
                        "wait 2.5\n"
                        "drag StartCoin1/CoinBody CoinTrigger 0.5\n"
                        "wait 0.3\n"
                        "drag StartCoin2/CoinBody CoinTrigger 0.5\n"
                        "wait 0.3\n"
                        "drag StartCoin3/CoinBody CoinTrigger 0.5\n"
                        "wait 0.3\n"
                        "drag StartCoin4/CoinBody CoinTrigger 0.5\n"
                        "wait 0.3\n"
                        "drag StartCoin5/CoinBody CoinTrigger 0.5\n"
                        "wait 4\n",
                        nullptr});

// A scene change through the curtain: the wash's home button closes it, the selection
// is made behind it and the curtain opens over the selection (the frame benchmark reports
// the frames from its opening on apart).
AddBusyMoment washToSelection({"curtain_wash_to_selection", "Gameplay", {{"car_no", 0}, {"isPerchesed", 1}},
                               "wait 3\n"
                               "tap btnHome\n"
                               "wait 2.2\n",
                               nullptr});

// The other way: a vehicle bought in the garage, the curtain closes over the wash and opens
// on it again with the new vehicle rolling in.
AddBusyMoment garageToWash({"curtain_garage_to_wash", "Gameplay", {{"firstTimeEnter", 1}, {"isPerchesed", 0}},
                            "wait 3.5\n"
                            "tap Car1\n"
                            "wait 3.2\n",
                            nullptr});

}  // namespace

const std::vector<BusyMoment>& BusyMoments() { return Table(); }

AddBusyMoment::AddBusyMoment(BusyMoment m) { Table().push_back(std::move(m)); }

bool OpenBusyMoment(const BusyMoment& m, std::string& error) {
  ProgramStart();
  Log::SetEcho(false);
  Random::InitState(1);
  for (auto& [k, v] : m.prefs) PlayerPrefs::SetInt(k, v);
  Renderer::InitNull();
  Renderer::SetDrawEachFrame(false);
  Audio::Init(false);
  AudioMixer::Instance().SetUnheard(true);
  RegisterScenes();
  if (!SceneManager::IsRegistered(m.scene)) {
    error = "no scene called " + m.scene;
    return false;
  }
  SceneManager::LoadSceneNow(m.scene);
  Host host;
  ScriptDriver driver(host, 60);
  if (!driver.LoadText(m.script, m.name, error)) return false;
  for (long guard = 0; guard < 60L * 600 && !driver.finished(); ++guard) {
    driver.BeforeFrame();
    if (driver.finished()) break;
    Engine::Tick(1.0 / 60);
  }
  if (driver.failed()) {
    error = driver.error();
    return false;
  }
  return true;
}

}  // namespace app
