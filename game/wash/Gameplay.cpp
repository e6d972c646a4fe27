// The wash controller's life: its named calls, the statics, and what it finds when the
// scene starts. Its jobs live beside it: GameplaySelect (tools in and out of hand),
// GameplayStars (stars and bars), GameplayGuides (what to do next), GameplayNextButton,
// GameplayRotatingBrush, GameplayFlow (entry, second stage, banking, drive-out, home)
// and GameplayGaragePanels.
#include "game/wash/Gameplay.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/shell/SalonChoice.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/WashVisit.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"

using namespace engine;

// Wires the wash controller into its scene: the constructor makes its methods callable by name,
// Awake publishes it through Instance and opens the scene, and Start fills the references the
// other jobs work with. Awake comes before Start, so EnterScene runs while the bubble and tool
// references are still unset; the tool-row sequence it starts reads them only after its waits.
// Start and GuideOf both go through the tool table to reach a tool's members.
Gameplay* Gameplay::Instance = nullptr;
int Gameplay::TaskCompelteCount = 0;

BW_STATIC_RESET(Gameplay) {
  Gameplay::Instance = nullptr;
  Gameplay::TaskCompelteCount = 0;
}

// Invoke and StartCoroutine find these entries by their exact text, as ScheduleOffer does with
// "Active_carSelectionpanle", so a changed string must change at its callers too. SetBlockAll and
// GlowButton take arguments and are started directly, so they have no entry.
Gameplay::Gameplay() {
  RegisterMethod("CleanLeaves", &Gameplay::CleanLeaves);
  RegisterMethod("CutBranches", &Gameplay::CutBranches);
  RegisterMethod("CleanDirt", &Gameplay::CleanDirt);
  RegisterMethod("CleanStains", &Gameplay::CleanStains);
  RegisterMethod("WheelBrush", &Gameplay::WheelBrush);
  RegisterMethod("Bubbles", &Gameplay::Bubbles);
  RegisterMethod("ClearBubbles", &Gameplay::ClearBubbles);
  RegisterMethod("WaxCar", &Gameplay::WaxCar);
  RegisterMethod("PolishCar", &Gameplay::PolishCar);
  RegisterMethod("InflateTyres", &Gameplay::InflateTyres);
  RegisterMethod("Fuel", &Gameplay::Fuel);
  RegisterMethod("DisableAllTools", &Gameplay::DisableAllTools);
  RegisterMethod("Tool5Stars", &Gameplay::Tool5Stars);
  RegisterMethod("voiceOveerPlay", &Gameplay::voiceOveerPlay);
  RegisterMethod("HighlightNextToolButton", &Gameplay::HighlightNextToolButton);
  RegisterMethod("IHighlightFunc", &Gameplay::IHighlightFunc);
  RegisterMethod("Cheak_taskCompleter", &Gameplay::Cheak_taskCompleter);
  RegisterMethod("Next_too_funtion", &Gameplay::Next_too_funtion);
  RegisterMethod("Active_carSelectionpanle", &Gameplay::Active_carSelectionpanle);
  RegisterCoroutine("ShowRotatingBrush", &Gameplay::ShowRotatingBrush);
  RegisterCoroutine("HideRotatingBrush", &Gameplay::HideRotatingBrush);
  RegisterCoroutine("EnableTools1", &Gameplay::EnableTools1);
  RegisterCoroutine("NextGarage", &Gameplay::NextGarage);
  RegisterCoroutine("NextToolsButtons", &Gameplay::NextToolsButtons);
  RegisterCoroutine("GoToTestCar", &Gameplay::GoToTestCar);
  RegisterCoroutine("DriveCar", &Gameplay::DriveCar);
  RegisterCoroutine("PauseLeaves", &Gameplay::PauseLeaves);
  RegisterMethod("btnNextClicked", &Gameplay::btnNextClicked);
  RegisterMethod("StartAndStopLeaves", &Gameplay::StartAndStopLeaves);
  RegisterMethod("Next_panle", &Gameplay::Next_panle);
  RegisterMethod("privious_panle", &Gameplay::privious_panle);
  RegisterMethod("btnHomeClicked", &Gameplay::btnHomeClicked);
  RegisterMethod("RESET_ALL", &Gameplay::RESET_ALL);
  wash::ServeVisit();
}

void Gameplay::Awake() {
  Instance = this;
  // Between visits the garage's vehicle choice is open: the screens beside the wash ask.
  salonchoice::Answer([] {
    // Instance is read at each question instead of being captured: once OnDestroy has cleared it,
    // the answer is false rather than a read from a destroyed controller.
    const Gameplay* g = Instance;
    return g && g->carSelectionpanle && g->carSelectionpanle->activeInHierarchy();
  });
  EnterScene();
}

void Gameplay::OnDestroy() {
  // Another controller may already have put itself here in its Awake; only the current holder may
  // clear the pointer.
  if (Instance == this) Instance = nullptr;
}

void Gameplay::Start() {
  Log::Info("Width of Screen is = " + std::to_string(Screen::width));
  if (total_coins) total_coins->text = std::to_string(WashShell::GarageCoins());
  if (GameObject* t = GameObject::Find("Tutorial", true)) tutorial = t->GetComponent<Tutorial>();
  // This count is static and would otherwise carry over from the visit before.
  TaskCompelteCount = 0;
  count_activeCars = 0;
  stars.fill(0);
  for (const wash::ToolInfo& t : wash::Tools()) {
    // toolObject points to a member of this class and is null for a tool without one. The scale
    // steps below read the fields filled here, so they must follow.
    if (t.toolObject) this->*t.toolObject = GameObject::Find(t.object, true);
  }

  bubblesHolder = GameObject::Find("CAR/Bubbles", true);
  fuelTank = GameObject::Find("FuelTank", true);
  // The animator sits on the first child, while ShowRotatingBrush moves and activates the parent.
  // Without a child the sweep still runs, only unanimated.
  if (rotatingBrush && rotatingBrush->childCount() > 0)
    animRotatingBrush = rotatingBrush->GetChild(0)->GetComponent<Animator>();
  if (GameObject* n = GameObject::Find(wash::Info(wash::Tool::WaterHose).object, true))
    waterHose = n->GetComponent<WaterHose>();
  if (GameObject* g = GameObject::Find(wash::Info(wash::Tool::WaterGun).object, true))
    waterGun = g->GetComponent<WaterGun>();

  // The shears are drawn facing the other way.
  if (shears) shears->transform()->SetLocalScale({-1, 1, 1});
  for (GameObject* g : {tirePump.get(), cleaningCloth.get(), sponge.get(), wheelBrush.get(), leafBlower.get(),
                        polisher.get(), gasPump.get()})
    if (g) g->transform()->SetLocalScale({1, 1, 1});

  DisableAllTools();
}

// Null means either that the table gives the tool no guide or that the guide's field is empty.
GameObject* Gameplay::GuideOf(wash::Tool t) const {
  const wash::ToolInfo& info = wash::Info(t);
  return info.guide ? (this->*info.guide).get() : nullptr;
}
