#include "game/wash/Gameplay.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/shell/GameData.h"
#include "game/shell/GameManager.h"
#include "game/shell/Keys.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/SoundManager.h"
#include "game/wash/ButtonSelectTool.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"
#include "game/wash/tools/bubblesChang.h"

using namespace engine;

Gameplay* Gameplay::Instance = nullptr;
int Gameplay::TaskCompelteCount = 0;

BW_STATIC_RESET(Gameplay) {
  Gameplay::Instance = nullptr;
  Gameplay::TaskCompelteCount = 0;
}

namespace {

std::string Id(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Lists are "01,06,03,": every id is two digits and a comma, so a search for "06," can
// only match a whole entry.
bool Listed(const std::string& list, int n) { return list.find(Id(n) + ",") != std::string::npos; }

void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

bool Active(GameObject* g) { return g && g->activeSelf(); }

void SetImage(GameObject* g, bool on) {
  if (!g) return;
  if (auto* img = g->GetComponent<Image>()) img->SetEnabled(on);
}

// Scene parts of the vehicle may be missing (a plan hid them, a vehicle lacks them).
GameObject* Part(const std::string& path) { return GameObject::Find(path, true); }

// A guide's hand plays its pointing animation from the start.
void RestartHand(GameObject* h) {
  if (!h) return;
  if (auto* a = h->GetComponent<Animator>()) {
    a->Rebind();
    a->SetEnabled(true);
  }
}

GameObject* FindButton(const char* name) { return GameObject::Find(name); }

ButtonSelectTool* ToolButton(const char* name) {
  GameObject* g = FindButton(name);
  return g ? g->GetComponent<ButtonSelectTool>() : nullptr;
}

void SetFill(GameObject* barHolder, int counter) {
  if (!barHolder || barHolder->childCount() < 2) return;
  if (auto* img = barHolder->GetChild(1)->GetComponent<Image>()) img->fillAmount = counter * 0.2f;
}

void DirtImagesOff() {
  for (int k = 0; k <= 4; ++k) SetImage(Part("CAR/Mask/Dirt/Dirt" + std::to_string(k)), false);
}

}  // namespace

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
}

void Gameplay::Awake() {
  Instance = this;
  EnterScene();
}

void Gameplay::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Gameplay::OnEnable() {
  toolsSettingListener_ = bubblesChang::Tools_setting.AddListener([this] {
    Tool5Stars();
    voiceOveerPlay();
  });
}

void Gameplay::OnDisable() {
  bubblesChang::Tools_setting.RemoveListener(toolsSettingListener_);
  toolsSettingListener_ = 0;
}

void Gameplay::Start() {
  Log::Info("Width of Screen is = " + std::to_string(Screen::width));
  if (total_coins) total_coins->text = std::to_string(WashShell::GarageCoins());
  if (GameObject* t = GameObject::Find("Tutorial", true)) tutorial = t->GetComponent<Tutorial>();
  TaskCompelteCount = 0;
  count_activeCars = 0;
  starsCleanLeaves = starsCleanBranches = starsCleanDirt = starsCleanStains = starsCleanWheelBrush =
      starsBubbles = starsRotatingBrush = starsWaxCar = starsPolishCar = starsInflateTires = starsFuel = 0;

  bubblesHolder = GameObject::Find("CAR/Bubbles", true);
  leafBlower = GameObject::Find("Tools/LeafBlower", true);
  shears = GameObject::Find("Tools/Shears", true);
  wheelBrush = GameObject::Find("Tools/WheelBrush", true);
  sponge = GameObject::Find("Tools/Sponge", true);
  cleaningCloth = GameObject::Find("Tools/CleaningCloth", true);
  polisher = GameObject::Find("Tools/Polisher", true);
  tirePump = GameObject::Find("Tools/TirePump", true);
  gasPump = GameObject::Find("GasPump", true);
  fuelTank = GameObject::Find("FuelTank", true);
  rotatingBrush = GameObject::Find("RotatingBrush2", true);
  if (rotatingBrush && rotatingBrush->childCount() > 0)
    animRotatingBrush = rotatingBrush->GetChild(0)->GetComponent<Animator>();
  if (GameObject* n = GameObject::Find("Tools2/WaterHose/Nozzle", true)) waterHose = n->GetComponent<WaterHose>();
  if (GameObject* g = GameObject::Find("Tools2/Compressor/WaterGun", true)) waterGun = g->GetComponent<WaterGun>();

  // The shears are drawn facing the other way.
  if (shears) shears->transform()->SetLocalScale({-1, 1, 1});
  for (GameObject* g : {tirePump.get(), cleaningCloth.get(), sponge.get(), wheelBrush.get(), leafBlower.get(),
                        polisher.get(), gasPump.get()})
    if (g) g->transform()->SetLocalScale({1, 1, 1});

  DisableAllTools();
}

// ---------------------------------------------------------------- selecting

void Gameplay::SelectCommon(GameObject* tool, const char* state, bool restartHand) {
  if (tool) {
    tool->transform()->SetPosition({0, 0, 0});
    tool->SetActive(true);
  }
  Tutorial::tutorialState = state;
  Tutorial::bPause = false;
  if (tutorial) tutorial->HidePointer();
  if (restartHand) RestartHand(hand);
}

void Gameplay::CleanLeaves() {
  if (Active(leafBlower)) return;
  DisableAllTools();
  SelectCommon(leafBlower, "clean_leaves", true);
  WashShell::ButtonClick();
}

void Gameplay::CutBranches() {
  if (Active(shears)) return;
  DisableAllTools();
  SelectCommon(shears, "cut_branches", true);
  WashShell::ButtonClick();
}

void Gameplay::CleanDirt() {
  if (waterHose && waterHose->InUse()) return;
  DisableAllTools();
  if (waterHose) waterHose->Activate();
  SelectCommon(nullptr, "clean_dirt", true);
  WashShell::ButtonClick();
}

void Gameplay::CleanStains() {
  if (waterGun && waterGun->InUse()) return;
  WashShell::ButtonClick();
  DisableAllTools();
  if (waterGun) waterGun->Activate();
  SelectCommon(nullptr, "clean_stains", true);
}

void Gameplay::WheelBrush() {
  if (Active(wheelBrush)) return;
  WashShell::ButtonClick();
  DisableAllTools();
  SelectCommon(wheelBrush, "wheel_brush", false);
}

void Gameplay::Bubbles() {
  if (Active(sponge)) return;
  WashShell::ButtonClick();
  DisableAllTools();
  SelectCommon(sponge, "bubbles", true);
  if (!bubblesHolder) return;
  for (auto& child : bubblesHolder->children()) {
    if (!child->CompareTag("ANCHOR")) continue;
    if (auto* a = child->GetComponent<Animator>()) {
      a->ResetTrigger("disable");
      a->SetTrigger("activate");
    }
    if (auto* c = child->GetComponent<CircleCollider2D>()) c->radius = 25;
  }
}

void Gameplay::ClearBubbles() {
  // A sweep is already running.
  if (Tutorial::tutorialState == "rotating_brush") return;
  WashShell::ButtonClick();
  DisableAllTools();
  StartCoroutine("ShowRotatingBrush");
}

void Gameplay::WaxCar() {
  if (Active(cleaningCloth)) return;
  DisableAllTools();
  SelectCommon(cleaningCloth, "wax_car", true);
  WashShell::ButtonClick();
}

void Gameplay::PolishCar() {
  if (Active(polisher)) return;
  WashShell::ButtonClick();
  DisableAllTools();
  SelectCommon(polisher, "polisher", false);
}

void Gameplay::InflateTyres() {
  if (Active(tirePump)) return;
  DisableAllTools();
  SelectCommon(tirePump, "inflate_tires", true);
  WashShell::ButtonClick();
}

void Gameplay::Fuel() {
  if (Active(gasPump)) return;
  WashShell::ButtonClick();
  // The pump is a canvas object: it rests at its anchor instead of the world origin.
  if (gasPump) gasPump->transform()->SetAnchoredPosition({0, 0});
  DisableAllTools();
  Show(gasPump, true);
  Show(fuelTank, true);
  SelectCommon(nullptr, "fuel", true);
}

void Gameplay::DisableAllTools() {
  Log::Info("not working well");
  Tutorial::tutorialState.clear();
  Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  Tutorial::bPause = true;

  Show(fuelTank, false);
  if (gasPump) SendMessage(gasPump, "DisableGasPump");
  if (tirePump) SendMessage(tirePump, "DisableTirePump");
  Show(cleaningCloth, false);
  Show(sponge, false);
  if (isActiveAndEnabled()) StartCoroutine("HideRotatingBrush");
  Show(wheelBrush, false);
  Show(leafBlower, false);
  Show(shears, false);
  Show(polisher, false);
  if (waterGun) waterGun->Deactivate();
  if (waterHose) waterHose->Deactivate();

  for (const char* s : {"WaterHose", "WheelBrush", "Compressor", "Air", "Sponge", "Fuel", "TirePump", "Shears",
                        "RotatingBrush"})
    WashShell::Stop(s);
}

// ---------------------------------------------------------------- stars

int Gameplay::BeginStar(int& counter, std::initializer_list<GameObject*> bars, bool vibrate) {
  if (vibrate) WashShell::StarVibration();
  int s = ++counter;
  for (GameObject* bar : bars) {
    if (!bar || bar->childCount() < 6) continue;
    GameObject* row = bar->GetChild(5);
    if (s < 1 || s > row->childCount()) continue;
    GameObject* star = row->GetChild(s - 1);
    SetImage(star, true);
    DOScale(star->transform(), Vec3{0.4f, 0.4f, 0.4f}, 1);
  }
  return s;
}

void Gameplay::StarOnButton(const char* button, int s) {
  if (ButtonSelectTool* b = ToolButton(button)) b->AddStar(s);
}

void Gameplay::MarkCompleted(int n) {
  if (lastCompletedToolAction > n) return;
  if (!Listed(AllCompletedToolActions, n)) AllCompletedToolActions += Id(n) + ",";
  if (lastCompletedToolAction == n - 1) lastCompletedToolAction = n;
}

void Gameplay::Particles() {
  if (task_reward_particle) task_reward_particle->Play();
}

void Gameplay::CompletionSound() {
  if (levelCompeteSound && WashShell::SoundOn()) levelCompeteSound->Play();
}

void Gameplay::VoiceOverSoon() { Invoke("voiceOveerPlay", 1); }

bool Gameplay::ReportCounts(bool& started, int wheelNo, int status, int statusA, int statusB) {
  if (!started) {
    started = true;
    return true;
  }
  return MoveVehicle::wheelsCount == 2 && (wheelNo == 1 || wheelNo == 2) &&
         (status == statusA || status == statusB);
}

void Gameplay::AddStarLeaves() {
  int s = BeginStar(starsCleanLeaves, {leafBlowerBarHolder});
  if (s == 5) Tool5Stars();
  StarOnButton("btnCleanLeaves", s);
  MarkCompleted(1);
  if (s >= 3) Show(ButtonNext, true);
  if (s == 5) {
    Particles();
    CompletionSound();
    VoiceOverSoon();
    Cheak_taskCompleter();
    Show(sope, true);
    Show(ButtonNext, false);
  }
  if (MoveVehicle::ref_val == 0) nextTool = 1;
}

void Gameplay::AddStarBranch() {
  int s = BeginStar(starsCleanBranches, {shearsBarHolder});
  if (s == 5) Tool5Stars();
  StarOnButton("btnCutBranches", s);
  MarkCompleted(2);
  if (s >= 3) {
    nextTool = 6;
    Show(ButtonNext, true);
  }
  if (s == 5) {
    Show(ButtonNext, false);
    Particles();
    VoiceOverSoon();
    Cheak_taskCompleter();
    HighlightNextToolButton();
  }
}

void Gameplay::AddStarDirt() {
  int s = BeginStar(starsCleanDirt, {waterHoseBarHolder});
  if (s == 5) {
    Tool5Stars();
    switch (MoveVehicle::ref_val) {
      case 0: nextTool = 5; break;
      case 1: Show(wex_tool, true); nextTool = 8; break;
      case 2: Show(pomp_tool, true); nextTool = 10; break;
      default: break;
    }
  }
  StarOnButton("btnCleanDirt", s);
  MarkCompleted(3);
  if (s >= 5) {
    Particles();
    VoiceOverSoon();
    HighlightNextToolButton();
  }
  if (s == 5) OfferIfNoWheelBrush();
}

bool Gameplay::OfferIfNoWheelBrush() {
  // A plan 0 vehicle without a wheel brush (the biplane) is finished once rinsed; the
  // guide would otherwise point at a button that is not there and the visit never ends.
  // Staging drops the wheel brush of vehicle 24 only (on top of its plan).
  if (MoveVehicle::ref_val != 0 || MoveVehicle::SelectedCar != 24 || IsInvoking("Active_carSelectionpanle"))
    return false;
  Show(levelCompleteParticle, true);
  Invoke("Active_carSelectionpanle", 3);
  return true;
}

void Gameplay::AddStarStains() {
  int s = BeginStar(starsCleanStains, {waterGunBarHolder});
  if (s == 5) {
    Tool5Stars();
    for (int k = 1; k <= 5; ++k)
      if (Part("CAR/Mask/Stains/stain" + std::to_string(k))) SetImage(Part("StainNew" + std::to_string(k)), false);
  }
  StarOnButton("btnCleanStains", s);
  MarkCompleted(4);
  if (s == 5) {
    Particles();
    CompletionSound();
    Cheak_taskCompleter();
    VoiceOverSoon();
    HighlightNextToolButton();
  }
}

void Gameplay::AddStarWheelBrush(int wheelNo, int whellStatus) {
  if (!ReportCounts(bStartWheelBrush, wheelNo, whellStatus, 4, 7)) return;
  int s = BeginStar(starsCleanWheelBrush, {wheelBrushBarHolder});
  if (s == 5) {
    Tool5Stars();
    for (int w = 1; w <= 3; ++w) {
      std::string wheel = "CAR/Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(w);
      if (Part(wheel)) SetImage(Part("Arrow" + std::to_string(w)), false);
    }
  }
  if (FindButton("btnWheelBrush")) StarOnButton("btnWheelBrush", s);
  MarkCompleted(5);
  if (s >= 3) Show(ButtonNext, true);
  if (s == 5) {
    Cheak_taskCompleter();
    Show(ButtonNext, false);
    Particles();
    Show(levelCompleteParticle, true);
    VoiceOverSoon();
    Invoke("Active_carSelectionpanle", 3);
  }
}

void Gameplay::AddStarBubbles() {
  int s = BeginStar(starsBubbles, {SpongeBarHolder});
  if (s == 5) {
    Tool5Stars();
    nextTool = 3;
  }
  StarOnButton("btnBubbles", s);
  MarkCompleted(6);
  if (s == 5) {
    DirtImagesOff();
    Particles();
    VoiceOverSoon();
    HighlightNextToolButton();
  }
}

void Gameplay::AddStarRotatingBrush() {
  int s = BeginStar(starsRotatingBrush, {RotatingBrushBarHolder});
  StarOnButton("btnRotatingBrush", s);
  MarkCompleted(7);
  if (s == 5) {
    Particles();
    VoiceOverSoon();
    HighlightNextToolButton();
  }
}

void Gameplay::AddStarWaxCar() {
  int s = BeginStar(starsWaxCar, {cleningClothBarHolder});
  if (s == 5) Tool5Stars();
  StarOnButton("btnWaxCar", s);
  MarkCompleted(8);
  if (s == 3) Show(ButtonNext, true);
  if (s == 5) {
    Show(ButtonNext, false);
    nextTool = 9;
    Particles();
    VoiceOverSoon();
    Show(polish_tool, true);
    RestartHand(hand);
    if (waterHose) waterHose->Deactivate();
    Show(Nozal, false);
  }
  // Fresh wax covers the polish: polishing starts over.
  if (starsPolishCar > 0) {
    starsPolishCar = 0;
    if (ButtonSelectTool* b = ToolButton("btnPolishCar")) b->ResetAllStars();
    if (polisherBarHolder && polisherBarHolder->childCount() >= 6) {
      GameObject* row = polisherBarHolder->GetChild(5);
      for (int k = 0; k < row->childCount(); ++k) SetImage(row->GetChild(k), false);
    }
  }
}

void Gameplay::AddStarPolishCar() {
  int s = BeginStar(starsPolishCar, {polisherBarHolder});
  if (s == 5) Tool5Stars();
  StarOnButton("btnPolishCar", s);
  MarkCompleted(9);
  if (s == 3) Show(ButtonNext, true);
  if (s == 5) {
    Show(ButtonNext, false);
    Cheak_taskCompleter();
    Particles();
    Show(levelCompleteParticle, true);
    Invoke("Active_carSelectionpanle", 3);
    VoiceOverSoon();
  }
}

void Gameplay::AddStarInflateTires(int wheelNo, int whellStatus) {
  if (!ReportCounts(bStartInflatation, wheelNo, whellStatus, 4, 8)) return;
  int s = BeginStar(starsInflateTires, {TirePumpBarHolder});
  if (s == 5) Tool5Stars();
  StarOnButton("btnInflateTires", s);
  MarkCompleted(10);
  if (s >= 3) Show(ButtonNext, true);
  if (s == 5) {
    Show(ButtonNext, false);
    Particles();
    Cheak_taskCompleter();
    VoiceOverSoon();
    Show(levelCompleteParticle, true);
    Invoke("Active_carSelectionpanle", 3);
  }
}

void Gameplay::AddStarFuel() {
  // The fuel star buzzes through the home scene's switch, not the in-game one.
  WashShell::FuelVibration();
  int s = BeginStar(starsFuel, {FuelTankBarHolder, GasPumpBarHolder}, false);
  if (s == 5) Tool5Stars();
  StarOnButton("btnFuel", s);
  MarkCompleted(11);
  if (s == 5) {
    Particles();
    VoiceOverSoon();
    HighlightNextToolButton();
  }
  if (TestFirstActions()) {
    Show(levelCompeted_particle, true);
    if (fule_sound) {
      CompletionSound();
      fule_sound = false;
    }
    Show(ButtonNext, true);
  }
}

bool Gameplay::TestFirstActions() {
  for (int n = 1; n <= 4; ++n) {
    if (Listed(RemovedToolsList, n)) continue;
    if (!Listed(AllCompletedToolActions, n)) return false;
    lastCompletedToolAction = n;
  }
  return true;
}

void Gameplay::Tool5Stars() {
  Log::Info("Tool5Stars");
  GameObject* at = nullptr;
  for (GameObject* g : {leafBlower.get(), shears.get(), wheelBrush.get(), sponge.get(), polisher.get(),
                        cleaningCloth.get(), gasPump.get()})
    if (!at && g && g->activeInHierarchy()) at = g;
  if (!at && waterGun && waterGun->gameObject()->activeInHierarchy()) at = waterGun->gameObject();
  if (!at && waterHose && waterHose->gameObject()->activeInHierarchy()) at = waterHose->gameObject();
  if (at && psDisableTool) psDisableTool->transform()->SetPosition(at->transform()->position());
  WashShell::Play("Correct");
  DisableAllTools();
  if (psDisableTool) {
    psDisableTool->Stop();
    psDisableTool->Play();
  }
}

void Gameplay::voiceOveerPlay() {
  // The voice lines are still to be recorded: the pick is made, nothing plays.
  if (!vo.empty()) (void)Random::Range(0, static_cast<int>(vo.size()));
}

// ---------------------------------------------------------------- guidance

Routine Gameplay::GlowButton(Ref<GameObject> button) {
  co_await WaitForSeconds(1);
  if (button)
    if (auto* a = button->GetComponent<Animator>()) a->SetTrigger("Glow");
}

void Gameplay::HighlightNextToolButton() {
  if (tutorial) tutorial->HidePointer();
  nextTool = 0;
  do {
    ++nextTool;
  } while (Listed(RemovedToolsList, nextTool) || Listed(AllCompletedToolActions, nextTool));
  if (lastCompletedToolAction == 11) nextTool = 12;

  const char* glow = nullptr;
  switch (nextTool) {
    case 1: glow = "btnCleanLeaves"; Show(leves_tool, true); RestartHand(hand); break;
    case 2: glow = "btnCutBranches"; Show(branches_tool, true); RestartHand(hand); break;
    case 3: glow = "btnBubbles"; Show(sope, true); RestartHand(hand); break;
    case 4:
      glow = "btnCleanDirt";
      Show(dirt_tool, true);
      if (waterHose) waterHose->Activate();
      if (splace_collider) splace_collider->isTrigger = true;
      RestartHand(hand);
      DirtImagesOff();
      break;
    case 5: glow = "btnWheelBrush"; Show(wheelDist_remover, true); RestartHand(wheelhand); break;
    case 6:
      glow = "btnCleanStains";
      Show(starins_tool, true);
      RestartHand(hand);
      if (waterGun) waterGun->Activate();
      break;
    case 7:
      if (GameObject* b = FindButton("btnRotatingBrush")) {
        Show(RotationBubble_removes_tool, true);
        if (auto* bst = b->GetComponent<ButtonSelectTool>()) bst->OnPointerDown1();
        ClearBubbles();
        Tutorial::tutorialState = "rotating_brush";
      }
      return;
    default:
      Tutorial::tutorialState.clear();
      Tutorial::bPause = true;
      return;
  }
  if (GameObject* b = FindButton(glow))
    if (isActiveAndEnabled()) StartCoroutine(GlowButton(b));
}

void Gameplay::Cheak_taskCompleter() {
  if (++TaskCompelteCount != 2) return;
  for (int i = 0; i < 48; ++i)
    if (PlayerPrefs::GetInt("car" + std::to_string(i), 0) == 1) ++count_activeCars;
  if (count_activeCars >= 4 && SelectionAd && !SelectionAd->activeSelf()) {
    Log::Info("vedio ad runs");
    SelectionAd->SetActive(true);
    SelectionAd->SetActive(false);
  }
}

// ---------------------------------------------------------------- next button

void Gameplay::FinishBubbles() {
  Particles();
  CompletionSound();
  VoiceOverSoon();
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children()) {
      if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
      SetImage(child.get(), false);
    }
  Show(dirt_tool, false);
}

void Gameplay::ClearDirt() {
  for (int k = 1; k <= 5; ++k) SetImage(Part("CAR/Mask/Dirt/Dirt" + std::to_string(k)), false);
  WashShell::Stop("Sponge");
}

void Gameplay::StartHose() {
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children()) {
      SetImage(child.get(), true);
      if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
    }
  Show(Nozal, true);
  Show(dirt_tool, true);
  if (waterHose) {
    waterHose->Activate();
    if (auto* c = waterHose->gameObject()->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
  }
  if (sope) {
    if (auto* box = sope->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    RestartHand(hand);
    // The generic drag behaviour may sit on the soap guide; the hose takes over now.
    for (auto& c : sope->components())
      if (std::string_view(c->TypeName()) == "Drag") Destroy(c.get());
    sope->transform()->SetLocalPosition({1000, 1000, 101});
  } else {
    RestartHand(hand);
  }
}

void Gameplay::Next_too_funtion() {
  switch (MoveVehicle::ref_val) {
    case 0:
      if (Active(wheelDist_remover)) {
        SetImage(Part("WheelDirt02"), false);
        SetImage(Part("WheelDirt01"), false);
        Particles();
        Show(wheelDist_remover, false);
        VoiceOverSoon();
        Show(levelCompleteParticle, true);
        Invoke("Active_carSelectionpanle", 3);
      }
      if (Active(Nozal)) {
        FinishBubbles();
        if (waterHose) waterHose->Deactivate();
        nextTool = 5;
        Show(wheelDist_remover, true);
        RestartHand(wheelhand);
      }
      if (Active(sope)) {
        ClearDirt();
        Show(sope, false);
        CompletionSound();
        Particles();
        StartHose();
      }
      if (Active(leves_tool)) {
        for (int k = 0; k <= 5; ++k) Show(Part("CAR/Leaves/Leaves" + std::to_string(k)), false);
        Particles();
        CompletionSound();
        VoiceOverSoon();
        RestartHand(hand);
        Show(leves_tool, false);
        Show(sope, true);
      }
      break;
    case 1:
      if (Active(polish_tool)) {
        Particles();
        for (int k = 1; k <= 5; ++k)
          if (GameObject* wax = Part("CAR/Mask/Wax/Wax" + std::to_string(k)))
            if (auto* img = wax->GetComponent<Image>()) {
              img->color = Color{1, 1, 1, 0};
              img->SetEnabled(false);
            }
        Show(polish_tool, false);
        Show(sope, false);
        Show(levelCompleteParticle, true);
        if (waterHose) waterHose->Deactivate();
        Show(dirt_tool, false);
        Show(Nozal, false);
        Invoke("Active_carSelectionpanle", 3);
        VoiceOverSoon();
      }
      if (Active(wex_tool)) {
        nextTool = 9;
        Show(wex_tool, false);
        Show(sope, false);
        Particles();
        VoiceOverSoon();
        Show(polish_tool, true);
        RestartHand(hand);
        if (waterHose) waterHose->Deactivate();
        Show(Nozal, false);
      }
      if (Active(Nozal)) {
        FinishBubbles();
        Show(Nozal, false);
        if (waterHose) waterHose->Deactivate();
        nextTool = 8;
        Show(wex_tool, true);
        RestartHand(hand);
      }
      if (Active(sope)) {
        ClearDirt();
        Show(sope, false);
        Particles();
        StartHose();
      }
      break;
    case 2:
      if (Active(pomp_tool)) {
        Particles();
        Show(pomp_tool, false);
        VoiceOverSoon();
        Show(levelCompleteParticle, true);
        Invoke("Active_carSelectionpanle", 3);
      }
      if (Active(Nozal)) {
        FinishBubbles();
        if (waterHose) waterHose->Deactivate();
        nextTool = 10;
        Show(pomp_tool, true);
        RestartHand(hand);
      }
      if (Active(sope)) {
        ClearDirt();
        Particles();
        Show(sope, false);
        StartHose();
      }
      if (Active(branches_tool)) {
        Particles();
        for (int k = 1; k <= 5; ++k) Show(Part("CAR/Branches/branch" + std::to_string(k)), false);
        Show(branches_tool, false);
        VoiceOverSoon();
        Show(sope, true);
        RestartHand(hand);
      }
      break;
    default:
      break;
  }
  Show(ButtonNext, false);
  Cheak_taskCompleter();
}

void Gameplay::Active_carSelectionpanle() { Show(OfferPanleCanvce, true); }

// ---------------------------------------------------------------- rotating brush

Routine Gameplay::ShowRotatingBrush() {
  Log::Info("problem");
  Tutorial::tutorialState = "rotating_brush";
  if (tutorial) tutorial->HidePointer();
  if (!rotatingBrush) co_return;
  Vec3 saved = rotatingBrush->transform()->position();
  rotatingBrush->transform()->SetPosition({-1000, 0, 0});
  co_await WaitForSeconds(0.1);
  starsRotatingBrush = 0;
  if (rotatingBrush) rotatingBrush->SetActive(true);
  co_await EndOfFrame();
  if (!rotatingBrush) co_return;
  if (animRotatingBrush) animRotatingBrush->SetBool("bClean", true);
  rotatingBrush->transform()->SetPosition(saved);
  if (ButtonSelectTool* b = ToolButton("btnRotatingBrush")) b->ResetAllStars();
  float t = 0;
  co_await WaitForSeconds(2);
  WashShell::Play("RotatingBrush");
  while (t < 12) {
    float sweepX = saved.x;
    if (rotatingBrush)
      if (GameObject* p = rotatingBrush->FindChild("rod1/rod2/part1Holder/CleaningPosition"))
        sweepX = p->transform()->position().x;
    co_await WaitForSeconds(0.1);
    t += 0.1f;
    if (t > 2 && bubblesHolder) {
      for (auto& child : bubblesHolder->children()) {
        auto* img = child->GetComponent<Image>();
        if (!img || !img->enabled() || !child->CompareTag("ANCHOR")) continue;
        if (child->transform()->position().x >= sweepX) continue;
        if (auto* a = child->GetComponent<Animator>()) a->SetTrigger("disable");
        --bubblesCount;
      }
    }
    if (starsRotatingBrush <= 4 && starsRotatingBrush + 0.5f < t - 3) AddStarRotatingBrush();
  }
  co_await WaitForSeconds(1);
  WashShell::Stop("RotatingBrush");
  co_await WaitForSeconds(0.8);
  if (animRotatingBrush) animRotatingBrush->SetBool("bClean", false);
  co_await EndOfFrame();
  if (rotatingBrush) rotatingBrush->SetActive(false);
  bubblesCount = 0;
  Tutorial::tutorialState.clear();
}

Routine Gameplay::HideRotatingBrush() {
  StopCoroutine("ShowRotatingBrush");
  co_await EndOfFrame();
  if (rotatingBrush) rotatingBrush->SetActive(false);
}

// ---------------------------------------------------------------- every frame

void Gameplay::Update() {
  SetFill(SpongeBarHolder, starsBubbles);
  SetFill(RotatingBrushBarHolder, starsRotatingBrush);
  SetFill(GasPumpBarHolder, starsFuel);
  SetFill(FuelTankBarHolder, starsFuel);
  SetFill(TirePumpBarHolder, starsInflateTires);
  SetFill(cleningClothBarHolder, starsWaxCar);
  SetFill(wheelBrushBarHolder, starsCleanWheelBrush);
  SetFill(leafBlowerBarHolder, starsCleanLeaves);
  SetFill(shearsBarHolder, starsCleanBranches);
  SetFill(polisherBarHolder, starsPolishCar);
  SetFill(waterGunBarHolder, starsCleanStains);
  SetFill(waterHoseBarHolder, starsCleanDirt);

  auto follow = [](GameObject* bar, GameObject* tool) {
    if (bar) bar->SetActive(tool && tool->activeInHierarchy());
  };
  follow(RotatingBrushBarHolder, rotatingBrush);
  follow(GasPumpBarHolder, gasPump);
  follow(FuelTankBarHolder, fuelTank);
  follow(TirePumpBarHolder, tirePump);
  follow(cleningClothBarHolder, cleaningCloth);
  follow(wheelBrushBarHolder, wheelBrush);
  follow(leafBlowerBarHolder, leafBlower);
  follow(shearsBarHolder, shears);
  follow(polisherBarHolder, polisher);
  follow(waterGunBarHolder, waterGun ? waterGun->gameObject() : nullptr);
  follow(SpongeBarHolder, sponge);
  if (waterHoseBarHolder) {
    CircleCollider2D* c = waterHose ? waterHose->gameObject()->GetComponent<CircleCollider2D>() : nullptr;
    waterHoseBarHolder->SetActive(c && c->isActiveAndEnabled());
  }
}

// ---------------------------------------------------------------- scene flow

void Gameplay::EnterScene() {
  Keys::TotalEarnCoins.SetIfAbsent(Keys::kFirstStartGarageCoins);
  GameManager::_TotalEarnCoin = Keys::TotalEarnCoins.Get();
  if (SoundManager* sm = SoundManager::Instance())
    if (sm->gameplayMusic) sm->gameplayMusic->mute = false;
  GameData::CollectedStars = 0;
  // The banner request belongs to the ads layer, which is not in the game yet.
  if (SoundManager::musicOn != 1 && audioSource) audioSource->SetEnabled(false);
  if (SoundManager::soundOn != 1) {
    Show(sounds, false);
    if (sound2)
      if (auto* src = sound2->GetComponent<AudioSource>()) src->SetEnabled(false);
  }
  Show(btnGasPedal, false);
  Time::timeScale = 1;
  for (GameObject* g : {ButtonNext.get(), ToolsButtonsHolder1.get(), ToolsBtnHolderPipe.get(),
                        ToolsButtonsHolder2.get(), BarHolder.get()})
    Show(g, false);
  if (psDisableTool) {
    psDisableTool->sortingLayerName = "UI";
    psDisableTool->Stop();
  }
  FindBlockAll();
  if (BlockAll) BlockAll->raycastTarget = true;
  StartCoroutine(SetBlockAll(2, false));
  StartCoroutine("EnableTools1");
  // The carousel position comes with the carousel; until then the log names none.
  Log::Info("active level=0");
  Show(SpeedMeter, false);
}

void Gameplay::FindBlockAll() {
  if (BlockAll) return;
  if (GameObject* b = GameObject::Find("BlockAll", true)) BlockAll = b->GetComponent<Image>();
}

void Gameplay::BlockInput(float seconds) {
  FindBlockAll();
  if (BlockAll) BlockAll->raycastTarget = true;
  StartCoroutine(SetBlockAll(seconds, false));
}

Routine Gameplay::SetBlockAll(float time, bool blockRays) {
  FindBlockAll();
  co_await WaitForSeconds(time);
  if (BlockAll) BlockAll->raycastTarget = blockRays;
}

Routine Gameplay::EnableTools1() {
  co_await WaitForSeconds(0.1f);
  Show(ToolsButtonsHolder1, false);
  Show(ToolsBtnHolderPipe, false);
  co_await WaitForSeconds(2);
  Show(ToolsButtonsHolder1, true);
  Show(ToolsBtnHolderPipe, true);
  Show(BarHolder, true);
  Show(ToolsButtonsHolder2, false);
  if (bubblesHolder)
    for (auto& child : bubblesHolder->children())
      if (child->CompareTag("ANCHOR"))
        if (auto* c = child->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
  HighlightNextToolButton();
}

void Gameplay::btnNextClicked() {
  WashShell::ButtonClick();
  DisableAllTools();
  Show(ButtonNext, false);
  CompletionSound();
  Show(ToolsButtonsHolder1, false);
  Show(ToolsBtnHolderPipe, false);
  Show(ToolsButtonsHolder2, false);
  if (tutorial) tutorial->HidePointer();
  Tutorial::timeWaitToShowHelp = 100000;
  BlockInput(3);
}

Routine Gameplay::NextGarage() {
  WashShell::ButtonClick();
  co_await NextFrame();
  if (lastCompletedToolAction > 7) {
    GameData::TutorialOver();
    GameData::IncrementCarCompletedCount();
    StartCoroutine("GoToTestCar");
    co_return;
  }
  PulseAd(vedioAd);
  MoveVehicle::bMoveDown = true;
  co_await WaitForSeconds(3);
  if (image_to_hide) image_to_hide->SetEnabled(false);
  if (image_to_show) image_to_show->SetEnabled(true);
  Show(levelCompeted_particle, false);
  co_await WaitForSeconds(MoveVehicle::MoveDownTime * 2 + 1);
  Show(ToolsButtonsHolder1, false);
  Show(ToolsBtnHolderPipe, true);
  Show(ToolsButtonsHolder2, true);
  if (nextTool <= 11) {
    Log::Info("yes i am heare");
    if (FindButton("btnWaxCar")) {
      Show(wex_tool, true);
      RestartHand(hand);
    }
    if (FindButton("btnInflateTires")) {
      Show(pomp_tool, true);
      RestartHand(wheelhand);
    }
  }
  nextTool = 8;
  StartCoroutine("NextToolsButtons");
}

Routine Gameplay::NextToolsButtons() {
  co_await WaitForSeconds(0.5f);
  nextTool = 7;
  HighlightNextToolButton();
  Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  Tutorial::tutorialState.clear();
  Tutorial::bPause = true;
}

Routine Gameplay::GoToTestCar() {
  GameData::CollectedStars = starsCleanLeaves + starsCleanBranches + starsCleanDirt + starsCleanStains +
                             starsCleanWheelBrush + starsBubbles + starsRotatingBrush + starsWaxCar +
                             starsPolishCar + starsInflateTires + starsFuel;
  GameData::TotalStars += GameData::CollectedStars;
  Keys::coins.Set(GameData::TotalStars);
  Keys::appStartedNumber.Set(Keys::appStartedNumber.Get());
  PlayerPrefs::Save();
  PulseAd(SelectionAd);
  co_await WaitForSeconds(0.01f);
}

Routine Gameplay::DriveCar() {
  GameData::SetStarsToPP();
  GameData::GetStarsFromPP();
  Keys::appStartedNumber.Set(Keys::appStartedNumber.Get() + 1);
  PlayerPrefs::Save();
  WashShell::Play("CarStart");
  co_await WaitForSeconds(0.5f);
  if (GameObject* smoke = GameObject::Find("psExhaustSmoke", true))
    if (auto* ps = smoke->GetComponent<ParticleSystem>()) {
      ps->emission.enabled = true;
      ps->Play();
    }
  if (GameObject* door = GameObject::Find("GarageDoorExit", true))
    if (auto* a = door->GetComponent<Animator>()) a->SetTrigger("tOpen");
  co_await WaitForSeconds(1.5f);
  MoveVehicle::bTestDrive = true;
  co_await WaitForSeconds(5);
  Show(btnGasPedal, true);
  Show(SpeedMeter, true);
  if (MoveVehicle::instance) MoveVehicle::instance->CheckedLastLock();
}

void Gameplay::StartAndStopLeaves() {
  Ref<ParticleSystem>* slots[5] = {&psLeaves1, &psLeaves2, &psLeaves3, &psLeaves4, &psLeaves5};
  for (int k = 1; k <= 5; ++k) {
    GameObject* g = GameObject::Find("CAR/Leaves/Leaves" + std::to_string(k), true);
    if (!g) continue;
    *slots[k - 1] = g->GetComponent<ParticleSystem>();
    if (*slots[k - 1]) (*slots[k - 1])->Simulate(0.05f, true, true);
  }
}

Routine Gameplay::PauseLeaves() {
  co_await FixedStep();
  for (ParticleSystem* ps : {psLeaves1.get(), psLeaves2.get(), psLeaves3.get(), psLeaves4.get(), psLeaves5.get()})
    if (ps) ps->Pause();
}

void Gameplay::PulseAd(GameObject* ad) {
  if (!ad || ad->activeSelf()) return;
  Log::Info("vedio ad runs");
  ad->SetActive(true);
  ad->SetActive(false);
}

// The garage's own buttons and its unlock display come with the garage; the panels page
// here already.
void Gameplay::Next_panle() {
  int n = static_cast<int>(garage_panles.size());
  if (count + 1 < n) {
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {-1000, 0, 0}, 0.3f);
    if (garage_panles[count + 1]) DOLocalMove(garage_panles[count + 1]->transform(), {0, 0, 0}, 0.3f);
    ++count;
  }
}

void Gameplay::privious_panle() {
  if (count > 0 && count < static_cast<int>(garage_panles.size())) {
    if (garage_panles[count - 1]) DOLocalMove(garage_panles[count - 1]->transform(), {0, 0, 0}, 0.3f);
    if (garage_panles[count]) DOLocalMove(garage_panles[count]->transform(), {1000, 0, 0}, 0.3f);
    --count;
  }
}

void Gameplay::btnHomeClicked() {
  GameData::TutorialOver();
  WashShell::Stop("CarDrive");
  Time::timeScale = 1;
  MoveVehicle::bMoveDown = MoveVehicle::bTestDrive = false;
  DisableAllTools();
  WashShell::ButtonClick();
  StopAllCoroutines();
  if (LevelTransition* lt = LevelTransition::Instance()) lt->HideScene("SelectCar");
  BlockInput(1);
  GameData::IncrementHomeButtonClickedCount();
  Show(ToolsButtonsHolder1, false);
  Show(ToolsBtnHolderPipe, false);
  Show(ToolsButtonsHolder2, false);
}

void Gameplay::RESET_ALL() {
  StopAllCoroutines();
  if (LevelTransition* lt = LevelTransition::Instance()) lt->HideScene("Gameplay");
}
