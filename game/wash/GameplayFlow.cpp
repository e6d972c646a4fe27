// The visit's scene flow: the entry with its input block and the tool row, the second
// stage, the banking of the stars, the drive-out, the leaves, and the home and restart
// buttons.
#include "game/progress/Progress.h"
#include "game/shell/LoadingHooks.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/shell/LevelTransition.h"
#include "game/shell/SoundManager.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/Tutorial.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;
using namespace washtool;

// Runs the visit as a chain of timed coroutines, from the blocked entry to the drive-out.
// EnterScene resets the scene and starts EnableTools1, which brings up the first tool row.
// NextGarage is the fork: it either opens the second tool row and hands over to NextToolsButtons,
// or goes to GoToTestCar, which banks the stars. DriveCar then plays the exit. The steps share
// static flags of MoveVehicle, Tutorial and GameData that outlive the scene, so the entry and the
// home button set several of them back.
void Gameplay::EnterScene() {
  progress::GiveFirstGarageCoins();
  GameManager::_TotalEarnCoin = progress::GarageCoins();
  if (SoundManager* sm = SoundManager::Instance())
    if (sm->gameplayMusic) sm->gameplayMusic->mute = false;
  GameData::CollectedStars = 0;
  AdsHooks::CallShowBannerIfWanted();
  // Only the value 1 counts as on. The effects object is hidden whole, while sound2 stays active
  // and loses just its audio source.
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
  // Input is blocked at once and released after 2 s. The tool row comes at 0.1 + 2 = 2.1 s, so it
  // appears just after touches are let through.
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

// Sets the block only when the wait is over; a caller that wants input stopped right away must set
// raycastTarget itself first, as BlockInput does.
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
  // The garage's choice is up: no vehicle to wash yet, so no tools.
  if (carSelectionpanle && carSelectionpanle->activeSelf()) co_return;
  Show(ToolsButtonsHolder1, true);
  Show(ToolsBtnHolderPipe, true);
  Show(BarHolder, true);
  Show(ToolsButtonsHolder2, false);
  // Only the bubbles tagged ANCHOR lose their colliders here; StartHose switches the colliders of
  // all bubbles on again when the rinse begins.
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
  // Puts the help pointer off for practically the whole pause between stages; NextToolsButtons
  // restores the normal period.
  Tutorial::timeWaitToShowHelp = 100000;
  BlockInput(3);
}

Routine Gameplay::NextGarage() {
  WashShell::ButtonClick();
  co_await NextFrame();
  // At 7 the visit goes on to the second tool row; at 8 the vehicle is counted as finished and the
  // stars are banked, and the return keeps the stage change below from running.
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
  // The wait follows the vehicle's own travel time: a MoveDownTime of 2 would give 5 s before the
  // second row shows.
  co_await WaitForSeconds(MoveVehicle::MoveDownTime * 2 + 1);
  Show(ToolsButtonsHolder1, false);
  Show(ToolsBtnHolderPipe, true);
  Show(ToolsButtonsHolder2, true);
  if (nextTool <= 11) {
    Log::Info("yes i am heare");
    for (wash::Tool t : {wash::Tool::WaxCloth, wash::Tool::TyrePump})
      if (GameObject::Find(wash::Info(t).button)) ShowGuide(t);
  }
  nextTool = 8;
  StartCoroutine("NextToolsButtons");
}

Routine Gameplay::NextToolsButtons() {
  co_await WaitForSeconds(0.5f);
  nextTool = 7;
  HighlightNextToolButton();
  Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
  // Cleared after the highlight call, which may have just set the state to "rotating_brush".
  Tutorial::tutorialState.clear();
  Tutorial::bPause = true;
}

Routine Gameplay::GoToTestCar() {
  // The total is static, so it starts from zero here or an earlier visit's stars would be banked
  // again. Tools with 5, 5 and 3 stars give 13, against 15 reachable in a visit of three tools.
  GameData::CollectedStars = 0;
  for (int s : stars) GameData::CollectedStars += s;
  // The star panel measures the visit against what its tools could give.
  GameData::ReachableStars = wash::kMaxStars * static_cast<int>(Visit().size());
  progress::KeepAppStarts();
  // Both stored forms of the balance, and the save.
  GameData::AddStars(GameData::CollectedStars);
  PulseAd(SelectionAd);
  co_await WaitForSeconds(0.01f);
}

// Counted from the start sound, the smoke and door come at 0.5 s, the test drive at 2 s, and the
// pedal and speed meter at 7 s.
Routine Gameplay::DriveCar() {
  GameData::SetStarsToPP();
  GameData::GetStarsFromPP();
  progress::CountAppStart();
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
  // Pointers to the five fields let one loop fill them. A vehicle with fewer heaps skips the
  // missing ones, whose fields stay as they were.
  Ref<ParticleSystem>* slots[5] = {&psLeaves1, &psLeaves2, &psLeaves3, &psLeaves4, &psLeaves5};
  for (int k = 1; k <= 5; ++k) {
    GameObject* g = GameObject::Find("CAR/Leaves/Leaves" + std::to_string(k), true);
    if (!g) continue;
    *slots[k - 1] = g->GetComponent<ParticleSystem>();
    // Restarts the heap and advances it by 0.05 s, children included, so that leaves are already
    // there to see.
    if (*slots[k - 1]) (*slots[k - 1])->Simulate(0.05f, true, true);
  }
}

Routine Gameplay::PauseLeaves() {
  co_await FixedStep();
  for (ParticleSystem* ps : {psLeaves1.get(), psLeaves2.get(), psLeaves3.get(), psLeaves4.get(), psLeaves5.get()})
    if (ps) ps->Pause();
}

void Gameplay::PulseAd(GameObject* ad) {
  // An ad that is already showing is left alone, since the pulse below would end by switching it
  // off.
  if (!ad || ad->activeSelf()) return;
  Log::Info("vedio ad runs");
  ad->SetActive(true);
  ad->SetActive(false);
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
  // Must come after StopAllCoroutines, which would otherwise also stop the timer that releases the
  // input.
  BlockInput(1);
  GameData::IncrementHomeButtonClickedCount();
  Show(ToolsButtonsHolder1, false);
  Show(ToolsBtnHolderPipe, false);
  Show(ToolsButtonsHolder2, false);
}

void Gameplay::RESET_ALL() {
  // Waiting sequences end first, so a pending DriveCar cannot start the test drive during the
  // transition.
  StopAllCoroutines();
  if (LevelTransition* lt = LevelTransition::Instance()) lt->HideScene("Gameplay");
}
