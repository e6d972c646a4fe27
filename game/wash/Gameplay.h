#pragma once
// The controller of one wash visit: which tool is in hand, the stars each tool earns,
// the star bars and buttons, the guides that show the next tool, and the count of
// finished tasks that pulses an advertisement. Tools report here through Instance.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/wash/WashTools.h"

class Tutorial;
class WaterHose;
class WaterGun;

class Gameplay : public engine::Behaviour {
  BW_COMPONENT(Gameplay)
 public:
  Gameplay();

  static Gameplay* Instance;
  static int TaskCompelteCount;

  // Stars per tool in this visit, indexed by the tool (StarsOf).
  std::array<int, wash::kToolCount> stars{};

  // Ids earned ("01,06,03,") and ids the vehicle's plan removed.
  std::string AllCompletedToolActions;
  std::string RemovedToolsList;
  int lastCompletedToolAction = 0;
  int nextTool = 1;
  int count_activeCars = 0;
  bool bStartWheelBrush = false, bStartInflatation = false;
  bool fule_sound = true;
  int count = 0;
  // Foam bubbles still on the vehicle, lowered by the rotating-brush sweep.
  int bubblesCount = 0;

  // ---- scene objects ----
  engine::Ref<engine::GameObject> ButtonNext, ToolsButtonsHolder1, ToolsBtnHolderPipe,
      ToolsButtonsHolder2, BarHolder;
  // Each tool's star bar, indexed by the tool (BarOf), and the fuel pump's second bar.
  std::array<engine::Ref<engine::GameObject>, wash::kToolCount> bars;
  engine::Ref<engine::GameObject> GasPumpBarHolder;
  engine::Ref<engine::GameObject> leves_tool, branches_tool, dirt_tool, starins_tool, wheelDist_remover,
      sope, RotationBubble_removes_tool, wex_tool, polish_tool, pomp_tool;
  engine::Ref<engine::GameObject> hand, wheelhand, Nozal;
  engine::Ref<engine::Collider2D> splace_collider;
  engine::Ref<engine::ParticleSystem> psDisableTool, task_reward_particle;
  engine::Ref<engine::GameObject> levelCompeted_particle, levelCompleteParticle;
  engine::Ref<engine::AudioSource> levelCompeteSound;
  std::vector<engine::AudioClipRef> vo;
  engine::Ref<engine::GameObject> SelectionAd, vedioAd;
  engine::Ref<engine::GameObject> OfferPanleCanvce;
  engine::Ref<engine::Text> total_coins;
  // The scene flow's objects: the test drive's pedal and speed meter, the garage's vehicle
  // choice and its panels, the music and effect switches, the pictures that swap when
  // the second stage opens, the input-blocking layer and the leaf heaps.
  engine::Ref<engine::GameObject> btnGasPedal, SpeedMeter, carSelectionpanle;
  std::vector<engine::Ref<engine::GameObject>> garage_panles;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> sounds, sound2;
  engine::Ref<engine::Image> image_to_hide, image_to_show;
  engine::Ref<engine::Image> BlockAll;
  engine::Ref<engine::ParticleSystem> psLeaves1, psLeaves2, psLeaves3, psLeaves4, psLeaves5;

  // ---- found when the scene starts ----
  engine::Ref<engine::GameObject> bubblesHolder;
  engine::Ref<engine::GameObject> leafBlower, shears, wheelBrush, sponge, rotatingBrush, cleaningCloth,
      polisher, tirePump, gasPump, fuelTank;
  engine::Ref<engine::Animator> animRotatingBrush;
  engine::Ref<WaterHose> waterHose;
  engine::Ref<WaterGun> waterGun;
  engine::Ref<Tutorial> tutorial;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Select operations (tool buttons).
  void CleanLeaves();
  void CutBranches();
  void CleanDirt();
  void CleanStains();
  void WheelBrush();
  void Bubbles();
  void ClearBubbles();
  void WaxCar();
  void PolishCar();
  void InflateTyres();
  void Fuel();
  void DisableAllTools();

  // Star operations (tool reports).
  void AddStarLeaves();
  void AddStarBranch();
  void AddStarDirt();
  void AddStarStains();
  void AddStarWheelBrush(int wheelNo, int whellStatus);
  void AddStarRotatingBrush();
  void AddStarWaxCar();
  void AddStarPolishCar();
  void AddStarInflateTires(int wheelNo, int whellStatus);
  void AddStarFuel();

  bool TestFirstActions();
  void Tool5Stars();
  void voiceOveerPlay();
  void HighlightNextToolButton();
  void IHighlightFunc() { HighlightNextToolButton(); }
  void Cheak_taskCompleter();
  void Next_too_funtion();
  // Opens the sale offer (the garage fills it in).
  void Active_carSelectionpanle();
  // Shows star s on a tool button.
  void StarOnButton(const char* button, int s);

  // ---- the tool table's view of the controller ----
  int& StarsOf(wash::Tool t) { return stars[static_cast<size_t>(t) - 1]; }
  int StarsOf(wash::Tool t) const { return stars[static_cast<size_t>(t) - 1]; }
  engine::GameObject* BarOf(wash::Tool t) const { return bars[static_cast<size_t>(t) - 1].get(); }
  engine::Ref<engine::GameObject>& BarRef(wash::Tool t) { return bars[static_cast<size_t>(t) - 1]; }
  engine::GameObject* GuideOf(wash::Tool t) const;
  // The tool's job is done (a vehicle drawn with fewer than five leaf heaps or branches
  // has nothing left of it): the stars still missing to five come at once.
  void CompleteStars(wash::Tool t);
  // A tool's stars start again from none: its bar and its button show none.
  void StartOver(wash::Tool t);
  // A tool that counts what it has covered (the sponge's foam, the rinse's bubbles) reports
  // its count here: a star when the count reaches one of the tool's star counts in the tool
  // table. Returns whether the count is one of them.
  bool CountReached(wash::Tool t, int count);
  // Such a tool has covered the whole vehicle (the foam is on, the bubbles are rinsed off):
  // one more star, and its job is done whatever its stars. What the tool itself puts away
  // (the sponge, the spray) is its own.
  void Covered(wash::Tool t);
  // The visit moves on from tool t: the next tool's guide shows, or, after the last
  // tool of the visit, the sale offer opens.
  void GuideAfter(wash::Tool t);
  // Shows a tool's guide and restarts its hand.
  void ShowGuide(wash::Tool t);
  // Every tool's guide and the hose's drop go.
  void HideGuides();
  // The celebration and, 3 s later, the sale offer (once).
  void ScheduleOffer();

  // Scene flow. Timed sequences by name: "EnableTools1", "NextGarage", "NextToolsButtons",
  // "GoToTestCar", "DriveCar", "PauseLeaves" (StartCoroutine(name)).
  engine::Routine SetBlockAll(float time, bool blockRays);
  void btnNextClicked();
  void StartAndStopLeaves();
  void Next_panle();
  void privious_panle();
  void btnHomeClicked();
  void RESET_ALL();

 private:
  engine::Routine ShowRotatingBrush();
  engine::Routine HideRotatingBrush();
  engine::Routine GlowButton(engine::Ref<engine::GameObject> button);
  engine::Routine EnableTools1();
  engine::Routine NextGarage();
  engine::Routine NextToolsButtons();
  engine::Routine GoToTestCar();
  engine::Routine DriveCar();
  engine::Routine PauseLeaves();
  void EnterScene();
  void FindBlockAll();
  void BlockInput(float seconds);
  void PulseAd(engine::GameObject* ad);

  bool InHand(wash::Tool t) const;
  void SelectTool(wash::Tool t);
  // The tools of this visit, in the order the guides lead through them.
  std::vector<wash::Tool> Visit() const;
  engine::GameObject* NextMarkerOf(wash::Tool t) const;
  // One more star for a tool; returns the tool's new count (0 past five). Every star of
  // every tool is counted here.
  int TallyStar(wash::Tool t, bool vibrate = true);
  // The tool's star count on its bar (its fill and stars) and on its button: the one place
  // they are set.
  void ShowStars(wash::Tool t);
  // The one door every tool's stars come through (the tool reports, CountReached, Covered):
  // the star, the tool on the visit's list, and what follows it.
  int AddStarOf(wash::Tool t, bool vibrate = true);
  void AfterStar(wash::Tool t, int s);
  // The tool's job is done: its rules from the tool table (put away, sound, task, where
  // the visit goes on) and the few extras of its own.
  void ToolDone(wash::Tool t);
  void FinishByNext(wash::Tool t);
  void MarkCompleted(int n);
  void SelectCommon(engine::GameObject* tool, const char* state, bool restartHand);
  bool ReportCounts(bool& started, int wheelNo, int status, int statusA, int statusB);
  void Particles();
  void CompletionSound();
  void VoiceOverSoon();
  void FinishBubbles();
  void ClearDirt();
  void StartHose();
};
