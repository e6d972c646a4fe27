/*
 * Opens a small hand-built scene for a test and hands it pointers to the main components. Open
 * stores the options in a global, loads the scene, which runs BuildWash, and copies the pointers
 * that BuildWash left in g_scene into the test's members. The options must be set before loading,
 * because the builder takes no arguments of the test's own. Calling Open again replaces the
 * pointers, so ones saved from an earlier scene must be dropped.
 */
#pragma once
// A small wash scene: the controller with its bars and guides, the tool objects at their
// paths, the tool buttons with their stars, the hand and a vehicle with bubbles and dirt.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/GameData.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/StarBar.h"
#include "game/wash/WashHud.h"
#include "game/wash/WashTools.h"
#include "game/wash/Tutorial.h"
#include "game/wash/tools/GasPump.h"
#include "game/wash/tools/TirePump.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"

namespace washtest {

using namespace engine;

// Counts how often its object was switched on (an ad trigger's requests).
class EnableCounter : public engine::Behaviour {
  BW_COMPONENT(EnableCounter)
 public:
  // Public so that a test can zero it just before the call it wants to measure.
  int count = 0;
  // Catches an object switched on and off again within one call, which a look at activeSelf
  // afterwards would miss.
  void OnEnable() override { ++count; }
};

// Plain non-owning pointers filled by BuildWash. Inside this namespace the name hides
// engine::Scene, so the engine's type has to be written out in full.
struct Scene {
  Gameplay* gp = nullptr;
  Tutorial* tut = nullptr;
  WaterHose* hose = nullptr;
  WaterGun* gun = nullptr;
};

// Which vehicle parts and buttons to build (tests drop some to see the skips).
struct SceneOptions {
  bool rotatingBrushButton = true;
  bool waxButton = true;
};

// Inline, so the test sources that include this header share one instance of each global.
inline Scene g_scene;
inline SceneOptions g_options;

// Object names and parents matter here, since the tests and the game look objects up by path.
// Gameplay is added first because the tool buttons need it, and its fields are filled in before
// the first frame runs any Start.
inline void BuildWash(engine::Scene&) {
  Scene& s = g_scene;
  GameObject* ctl = GameObject::Create("GameplayController");
  s.gp = ctl->AddComponent<Gameplay>();
  Gameplay& gp = *s.gp;

  GameObject* tools = GameObject::Create("Tools");
  for (const char* n : {"LeafBlower", "Shears", "WheelBrush", "Sponge", "CleaningCloth", "Polisher"})
    GameObject::Create(n, tools);
  GameObject::Create("TirePump", tools)->AddComponent<TirePump>();
  // Stands at the root, not under Tools, and is looked up there as "GasPump".
  GameObject::Create("GasPump")->AddComponent<GasPump>();
  GameObject::Create("FuelTank");
  GameObject* brush = GameObject::Create("RotatingBrush2");
  GameObject::Create("Brush", brush)->AddComponent<Animator>();

  GameObject* tools2 = GameObject::Create("Tools2");
  GameObject* hoseRoot = GameObject::Create("WaterHose", tools2);
  GameObject* nozzle = GameObject::Create("Nozzle", hoseRoot);
  s.hose = nozzle->AddComponent<WaterHose>();
  nozzle->AddComponent<CircleCollider2D>();
  GameObject* hoseSprite = GameObject::Create("HoseSeg", hoseRoot);
  hoseSprite->tag = "T2";
  hoseSprite->AddComponent<SpriteRenderer>();
  GameObject* compressor = GameObject::Create("Compressor", tools2);
  GameObject* gunObj = GameObject::Create("WaterGun", compressor);
  s.gun = gunObj->AddComponent<WaterGun>();
  GameObject* gunSprite = GameObject::Create("GunSeg", compressor);
  gunSprite->tag = "T1";
  gunSprite->AddComponent<SpriteRenderer>();

  GameObject* car = GameObject::Create("CAR");
  GameObject* bubbles = GameObject::Create("Bubbles", car);
  for (int i = 0; i < 3; ++i) {
    GameObject* b = GameObject::Create("Bubble" + std::to_string(i), bubbles);
    b->tag = "ANCHOR";
    // Foam and dirt are wiped by disabling their Image and the object stays, so the pieces need
    // one. Leaves and branches are switched off whole and get none.
    b->AddComponent<Image>();
    b->AddComponent<CircleCollider2D>();
  }
  GameObject* dirt = GameObject::Create("Dirt", GameObject::Create("Mask", car));
  // Six pieces, 0 to 5. The leaves are numbered the same way, while the branches run from 1 to 5.
  for (int k = 0; k <= 5; ++k) GameObject::Create("Dirt" + std::to_string(k), dirt)->AddComponent<Image>();
  GameObject* leaves = GameObject::Create("Leaves", car);
  for (int k = 0; k <= 5; ++k) GameObject::Create("Leaves" + std::to_string(k), leaves);
  GameObject* branches = GameObject::Create("Branches", car);
  for (int k = 1; k <= 5; ++k) GameObject::Create("branch" + std::to_string(k), branches);

  GameObject* row = GameObject::Create("ToolsRow");
  for (const wash::ToolInfo& t : wash::Tools()) {
    // A skipped tool has no button object at all, but its bar is still built below.
    if (!g_options.rotatingBrushButton && t.tool == wash::Tool::RotatingBrush) continue;
    if (!g_options.waxButton && t.tool == wash::Tool::WaxCloth) continue;
    BuildToolButton(t, row, s.gp);
  }
  gp.ButtonNext = GameObject::Create("btnNext", row);

  GameObject* bars = GameObject::Create("Bars");
  gp.BarHolder = bars;
  // The scene's own bars, one per tool, and the fuel pump's second bar.
  for (const wash::ToolInfo& t : wash::Tools()) gp.BarRef(t.tool) = StarBar::Build(t.barName, bars, t.id);
  // Carries the fuel tool's id, so that fuel stars have two bars to appear on.
  gp.GasPumpBarHolder = StarBar::Build("GasPumpBar", bars, "11");

  GameObject* guides = GameObject::Create("Guides");
  // The false creates the object switched off, so a guide found on in a test was put on by the
  // controller or by the test itself.
  auto guide = [&](const char* n) { return GameObject::Create(n, guides, false); };
  gp.leves_tool = guide("leves_tool");
  gp.branches_tool = guide("branches_tool");
  gp.dirt_tool = guide("dirt_tool");
  gp.starins_tool = guide("starins_tool");
  gp.wheelDist_remover = guide("wheelDist_remover");
  gp.sope = guide("sope");
  // The next button disables this collider when it moves the soap guide off screen.
  gp.sope->AddComponent<BoxCollider2D>();
  gp.RotationBubble_removes_tool = guide("RotationBubble_removes_tool");
  gp.wex_tool = guide("wex_tool");
  gp.polish_tool = guide("polish_tool");
  gp.pomp_tool = guide("pomp_tool");
  gp.Nozal = guide("Nozal");
  gp.hand = GameObject::Create("hand", guides);
  gp.wheelhand = GameObject::Create("wheelhand", guides);
  gp.levelCompleteParticle = guide("levelCompleteParticle");
  gp.levelCompeted_particle = guide("levelCompeted_particle");
  gp.SelectionAd = guide("SelectionAd");
  gp.OfferPanleCanvce = guide("OfferPanleCanvce");
  gp.splace_collider = GameObject::Create("splash", guides)->AddComponent<CircleCollider2D>();

  GameObject* hand = GameObject::Create("Tutorial");
  hand->AddComponent<Animator>()->runtimeAnimatorController = Tutorial::BuildController();
  GameObject::Create("Hand", hand)->AddComponent<SpriteRenderer>();
  // Added last, once the Animator with its controller and the sprite child are in place.
  s.tut = hand->AddComponent<Tutorial>();
}

class WashTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  // Usable again within a test, usually after ProgramStart, to get a new scene or one with other
  // options.
  void Open(SceneOptions o = {}) {
    // Log counts in a test then refer to this scene alone.
    Log::Clear();
    // Drops the pointers of the scene before, so none of them can survive into the new one.
    g_scene = {};
    g_options = o;
    SceneManager::Register("Gameplay", 2, BuildWash);
    SceneManager::LoadSceneNow("Gameplay");
    Engine::RunFrames(1);  // every Start has run
    // These tests drive the controller by hand: the timed scene entry (the tool row and
    // the first guide at 2.1 s) would interleave with them.
    if (g_scene.gp) g_scene.gp->StopCoroutine("EnableTools1");
    gp = g_scene.gp;
    tut = g_scene.tut;
    hose = g_scene.hose;
    gun = g_scene.gun;
  }

  // Includes switched-off objects, as tools that are put away and hidden guides are.
  static GameObject* Obj(const char* path) { return GameObject::Find(path, true); }
  // The button must exist in the scene as built: the result of the lookup is used without a null
  // check.
  static ButtonSelectTool* Btn(const char* name) { return Obj(name)->GetComponent<ButtonSelectTool>(); }
  static bool StarShown(GameObject* bar, int k) {
    return StarBar::Of(bar)->StarShown(k);
  }
  // Reads the flag on the star's Animator, which is set as soon as the star is earned; the filled
  // star picture pops in some frames later. k runs from 1 to 5.
  static bool ButtonStar(const char* button, int k) {
    GameObject* star = Obj(button)->FindChild("HolderStars/Star" + std::to_string(k));
    return star->GetComponent<Animator>()->GetBool("starAchieved");
  }

  Gameplay* gp = nullptr;
  Tutorial* tut = nullptr;
  WaterHose* hose = nullptr;
  WaterGun* gun = nullptr;
};

}  // namespace washtest
