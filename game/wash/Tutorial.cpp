/*
 * Shows an animated hand that hints where to touch, in the SelectCar and Gameplay scenes. Start
 * sets up one repeating tick for the scene; the tick counts timeWaitToShowHelp down and then
 * starts a coroutine that shows, moves and hides the hand. tutorialState selects the hint, while
 * bHidden, the timer and startPos/endPos are shared by ticks and coroutines. A coroutine that is
 * stopped midway leaves bHidden false, so HidePointer both marks the hand hidden and stops the
 * sequences.
 */
#include "game/wash/Tutorial.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/kit/SceneKit.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"
#include "game/wash/WashTools.h"
#include "game/wash/tools/CleaningCloth.h"
#include "game/wash/tools/LeafBlower.h"
#include "game/wash/tools/Polisher.h"
#include "game/wash/tools/Shears.h"
#include "game/wash/tools/TirePump.h"
#include "game/wash/tools/WaterGun.h"
#include "game/wash/tools/WaterHose.h"
#include "game/wash/tools/WheelBrush.h"

using namespace engine;

namespace {

// Serves as both the repeat interval and the amount taken off the timer per tick, which keeps the
// timer in seconds: 2.5 takes about 25 ticks.
constexpr float kTick = 0.1f;
const Vec3 kShift{0.5f, -0.5f, 0};

// A name drawn uniformly from "a,b,c," (empty parts are no names); empty when none.
std::string RandomEntry(const std::string& list) {
  std::vector<std::string> names;
  size_t from = 0;
  while (from <= list.size()) {
    size_t comma = list.find(',', from);
    // The end of the text stands in for a missing last comma, so "a,b" and "a,b," both give a and
    // b.
    if (comma == std::string::npos) comma = list.size();
    if (comma > from) names.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  if (names.empty()) return {};
  return names[Random::Range(0, static_cast<int>(names.size()))];
}

// The position of the object a random entry names, when there is one.
bool RandomTarget(const std::string& list, const char* suffix, Vec3& out) {
  std::string name = RandomEntry(list);
  if (name.empty()) return false;
  // The suffix can lead to a child, as "/Valwe" does for the tires. The out value is left alone
  // unless an object is found.
  GameObject* g = GameObject::Find(name + suffix, true);
  if (!g) return false;
  out = g->transform()->position();
  return true;
}

template <class T>
T* Tool() {
  return FindObjectOfType<T>(true);
}

// The controller counts the next tool in guide steps, so the hand reads the button from
// the same step: the hand and the bouncing arrow always name the same tool.
const char* ButtonOfTool(int nextTool) {
  if (const wash::ToolInfo* t = wash::InfoByStep(nextTool)) return t->button;
  return "btnNext";
}

}  // namespace

Tutorial::Tutorial() {
  // The repeating calls and coroutines are started by these strings, so each must match its call
  // sites letter for letter, "MovePoinnter" included.
  RegisterMethod("HidePointer", &Tutorial::HidePointer);
  RegisterMethod("StartPointing", &Tutorial::StartPointing);
  RegisterMethod("LiftPointer", &Tutorial::LiftPointer);
  RegisterMethod("SwitchTutorialState", &Tutorial::SwitchTutorialState);
  RegisterMethod("SelectionTick", &Tutorial::SelectionTick);
  RegisterMethod("WashTick", &Tutorial::WashTick);
  RegisterCoroutine("MovePoinnter", &Tutorial::MovePoinnter);
  RegisterCoroutine("MovePoinnter_Bubbles", &Tutorial::MovePoinnter_Bubbles);
  RegisterCoroutine("StartPointingAndHide", &Tutorial::StartPointingAndHide);
}

void Tutorial::Start() {
  bPause = false;
  Scene* scene = gameObject()->scene();
  const std::string sceneName = scene ? scene->name() : std::string();
  bool over = WashShell::TutorialOver();
  if (sceneName == "SelectCar") {
    if (!animTutorial) animTutorial = gameObject()->GetComponent<Animator>();
    tutorialState = "select_car";
    float period = over ? 8.0f : 1.0f;
    PeriodToShowHelp = timeWaitToShowHelp = period;
    InvokeRepeating("SelectionTick", kTick, kTick);
  } else if (sceneName == "Gameplay") {
    // Starting paused sends WashTick to the branch that points at the next tool's button; with
    // bPause off it shows the hint for tutorialState instead.
    bPause = true;
    if (over) {
      timeWaitToShowHelp = PeriodToShowHelp = 10;
    } else {
      // The first wait is 5 s, and each refill from PeriodToShowHelp gives 2.5 s.
      timeWaitToShowHelp = 5;
      PeriodToShowHelp = 2.5f;
    }
    if (!animTutorial) animTutorial = gameObject()->GetComponent<Animator>();
    tutorialState.clear();
    InvokeRepeating("WashTick", kTick, kTick);
  }
}

void Tutorial::Trigger(const char* name) {
  if (animTutorial) animTutorial->SetTrigger(name);
}
void Tutorial::ResetTrigger(const char* name) {
  if (animTutorial) animTutorial->ResetTrigger(name);
}

void Tutorial::StopPointerSequences() {
  StopCoroutine("MovePoinnter");
  StopCoroutine("MovePoinnter_Bubbles");
  StopCoroutine("StartPointingAndHide");
}

void Tutorial::SelectionTick() {
  if (WashShell::PopupOpen() || bPause) {
    if (tutorialState == "select_car") {
      // Refilled on every blocked tick, so a full period has to pass again after the popup or
      // pause ends.
      timeWaitToShowHelp = PeriodToShowHelp;
      StopPointerSequences();
      HidePointer();
    }
    return;
  }
  if (!bHidden) return;
  timeWaitToShowHelp -= kTick;
  if (timeWaitToShowHelp <= 0) {
    timeWaitToShowHelp = PeriodToShowHelp;
    if (tutorialState == "select_car") {
      // StartPointingAndHide does not place the hand, so this has to come first.
      transform()->SetPosition({0, -1, 0});
      StartCoroutine("StartPointingAndHide");
    }
  }
}

void Tutorial::WashTick() {
  if (WashShell::PopupOpen()) {
    // Nothing points from under an open panel: the panel is the child's business now.
    HidePointer();
    // With both states empty and the timer refilled by HidePointer, the button hint can come up
    // again after the panel closes, if bPause is still set.
    tutorialState.clear();
    tutorialStateOld = tutorialState;
    return;
  }
  if (!bPause) {
    if (bHidden) {
      transform()->SetLocalEulerAngles({0, 0, 0});
      timeWaitToShowHelp -= kTick;
      if (timeWaitToShowHelp <= 0) {
        // bHidden is already true during the last 0.3 s of MovePoinnter_Bubbles, so leftovers are
        // stopped before a new sequence starts.
        StopPointerSequences();
        timeWaitToShowHelp = PeriodToShowHelp;
        SwitchTutorialState();
      }
    }
  } else if (!tutorialState.empty()) {
    // The button hint hides itself after its 5 s. Its state stays "buttons", which keeps control
    // in this branch and holds back another button hint until the state is emptied.
    if (tutorialState != "buttons") HidePointer();
  } else {
    timeWaitToShowHelp -= kTick;
    if (timeWaitToShowHelp <= 0) {
      timeWaitToShowHelp = PeriodToShowHelp;
      Gameplay* gp = Gameplay::Instance;
      int next = gp ? gp->nextTool : 0;
      // Without a Gameplay instance next is 0 and fails the range check. The old state is the one
      // left by the previous tick, so the state must have been empty then too.
      if (bHidden && tutorialStateOld.empty() && next >= 1 && next <= 12) {
        transform()->SetLocalEulerAngles({0, 0, 120});
        GameObject* button = GameObject::Find(ButtonOfTool(next));
        if (!button && next == 8) button = GameObject::Find("btnNext");
        if (button) {
          // Point at the button itself.
          Vec3 at = button->transform()->position();
          transform()->SetPosition(at);
          startPos = endPos = at;
          StartCoroutine("StartPointingAndHide");
          tutorialState = "buttons";
        } else {
          HidePointer();
        }
      }
    }
  }
  tutorialStateOld = tutorialState;
}

void Tutorial::SwitchTutorialState() {
  const std::string state = tutorialState;
  static const char* kStates[] = {"clean_leaves", "cut_branches", "clean_dirt", "clean_stains",
                                  "wax_car",      "polisher",     "wheel_brush", "inflate_tires",
                                  "fuel",         "bubbles"};
  bool known = false;
  for (const char* s : kStates) known = known || state == s;
  // States such as "buttons" or an empty one start nothing; WashTick has already refilled the
  // timer, so the next try comes a full period later.
  if (!known) return;
  GameObject* mark = GameObject::Find("TutPosStart_" + state, true);
  if (!mark) return;
  startPos = mark->transform()->position();

  if (state == "bubbles") {
    StartCoroutine("MovePoinnter_Bubbles");
    return;
  }

  Vec3 target;
  bool found = false;
  bool shifted = true;
  if (state == "clean_leaves") {
    shifted = false;
    if (LeafBlower* lb = Tool<LeafBlower>()) {
      const bool flags[] = {lb->bLeaves1, lb->bLeaves2, lb->bLeaves3, lb->bLeaves4, lb->bLeaves5};
      ParticleSystem* ps[] = {lb->psLeaves1, lb->psLeaves2, lb->psLeaves3, lb->psLeaves4, lb->psLeaves5};
      // Takes the first heap whose flag is set and whose particle system exists: with flags 3 and
      // 5 set, the hand goes to heap 3.
      for (int k = 0; k < 5 && !found; ++k)
        if (flags[k] && ps[k]) {
          target = ps[k]->transform()->position();
          found = true;
        }
    }
    // No heap left: slide to where the hand slid last time.
    if (!found) {
      target = endPos;
      found = true;
    }
  } else if (state == "cut_branches") {
    shifted = false;
    if (Shears* t = Tool<Shears>()) found = RandomTarget(t->BranchesToCut, "", target);
  } else if (state == "clean_dirt") {
    shifted = false;
    if (WaterHose* t = Tool<WaterHose>()) found = RandomTarget(t->LeftToBeCleaned, "", target);
  } else if (state == "clean_stains") {
    if (WaterGun* t = Tool<WaterGun>()) found = RandomTarget(t->LeftToBeCleaned, "", target);
  } else if (state == "wax_car") {
    if (CleaningCloth* t = Tool<CleaningCloth>()) found = RandomTarget(t->LeftToBeCleaned, "", target);
  } else if (state == "polisher") {
    if (Polisher* t = Tool<Polisher>()) found = RandomTarget(t->LeftToBeCleaned, "", target);
  } else if (state == "wheel_brush") {
    if (WheelBrush* t = Tool<WheelBrush>()) found = RandomTarget(t->LeftToBeCleaned, "", target);
  } else if (state == "inflate_tires") {
    if (TirePump* t = Tool<TirePump>()) found = RandomTarget(t->LeftToBeCleaned, "/Valwe", target);
  } else if (state == "fuel") {
    if (GameObject* tank = GameObject::Find("FuelTank", true)) {
      target = tank->transform()->position();
      found = true;
    }
  }
  if (!found) return;
  // A shifted target at (2, 1) becomes (2.5, 0.5); leaves, branches and dirt are aimed at exactly.
  endPos = shifted ? target + kShift : target;
  StartPointing();
  StartCoroutine("MovePoinnter");
}

void Tutorial::StartPointing() {
  bHidden = false;
  Trigger("moveStart");
  Log::Info("StartPointing");
}

// Ends a sequence from inside it, so unlike HidePointer it stops no coroutine: its callers still
// run on to their last lines.
void Tutorial::LiftPointer() {
  Trigger("moveEnd");
  Log::Info("LiftPointer");
  bHidden = true;
  timeWaitToShowHelp = PeriodToShowHelp;
}

void Tutorial::HidePointer() {
  // WashTick can call this on every tick, so the trigger fires only on the change from shown to
  // hidden; the stop and the timer refill happen each time.
  if (!bHidden) {
    bHidden = true;
    Log::Info("HidePointer");
    Trigger("Hide");
  }
  StopPointerSequences();
  timeWaitToShowHelp = PeriodToShowHelp;
}

Routine Tutorial::SlideTo(Vec3 from, Vec3 to) {
  float s = 0;
  while (s < 1) {
    // A slide takes half a second whatever the distance: at 60 frames per second s gains 1/30 a
    // frame. The clamp to 1 makes the last step land exactly on the end point.
    s += 2 * Time::deltaTime;
    if (s > 1) s = 1;
    transform()->SetPosition(from + (to - from) * s);
    if (s < 1) co_await NextFrame();
  }
}

Routine Tutorial::MovePoinnter() {
  bHidden = false;
  transform()->SetPosition(startPos);
  // This wait covers the 0.35 s pop-in and some tapping, the next one the 0.2 s press, so the hand
  // is down before it slides.
  co_await WaitForSeconds(0.8);
  Trigger("move");
  co_await WaitForSeconds(0.8);
  co_await SlideTo(startPos, endPos);
  co_await WaitForSeconds(1);
  LiftPointer();
  Log::Info("MovePoinnter");
}

Routine Tutorial::MovePoinnter_Bubbles() {
  StartPointing();
  transform()->SetPosition(startPos);
  co_await WaitForSeconds(0.8);
  Trigger("move");
  co_await WaitForSeconds(0.8);
  const Vec3 legs[] = {{-3, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {3, -1, 0}};
  // The legs are absolute positions, not offsets; each slide starts where the last one ended, the
  // first at startPos.
  for (const Vec3& to : legs) co_await SlideTo(transform()->position(), to);
  co_await WaitForSeconds(1);
  LiftPointer();
  Log::Info("MovePoinnter");
  timeWaitToShowHelp = PeriodToShowHelp;
  co_await WaitForSeconds(0.3);
}

Routine Tutorial::StartPointingAndHide() {
  bHidden = false;
  // A "Hide" trigger still pending would send the hand away as soon as it appears; "moveStart" is
  // reset before hiding for the same reason.
  ResetTrigger("Hide");
  Trigger("moveStart");
  co_await WaitForSeconds(5);
  ResetTrigger("moveStart");
  Trigger("Hide");
  timeWaitToShowHelp = PeriodToShowHelp;
  bHidden = true;
}

// ---- the hand's animations (on the child "Hand", so the code owns the fingertip's place) ----

GameObject* Tutorial::BuildInScene() {
  GameObject* tutorial = GameObject::Create("Tutorial");
  tutorial->AddComponent<Animator>()->runtimeAnimatorController = BuildController();
  GameObject* hand = GameObject::Create("Hand", tutorial);
  // The last argument works out to (0.3875, 0.93), the point 62 px from the left and 14 px from
  // the top of the picture.
  scenekit::WorldSprite(hand, "ui/hand.svg", {160, 200}, "UI", 50, {62.0f / 160.0f, 1.0f - 14.0f / 200.0f});
  tutorial->AddComponent<Tutorial>();
  return tutorial;
}

std::shared_ptr<AnimatorController> Tutorial::BuildController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "TutorialHand";
  for (const char* t : {"moveStart", "move", "moveEnd", "Hide"}) c->AddTrigger(t);

  auto clip = [](const char* name, float len, bool loop = false) {
    return std::make_shared<AnimationClip>(name, len, loop);
  };
  auto hidden = clip("Hidden", 0.1f);
  // The curve path has to match the child's name given in BuildInScene.
  hidden->Curve("Hand", AnimProperty::ColorA, {{0, 0}}).Curve("Hand", AnimProperty::LocalScale, {{0, 1}});

  // Pops in, then taps: "touch here".
  auto appear = clip("moveStart", 0.35f);
  appear->Curve("Hand", AnimProperty::ColorA, {{0, 0}, {0.2f, 1}})
      .Curve("Hand", AnimProperty::LocalScale, {{0, 0.5f}, {0.22f, 1.12f}, {0.35f, 1}});
  auto tap = clip("Tap", 0.8f, true);
  tap->Curve("Hand", AnimProperty::ColorA, {{0, 1}})
      .Curve("Hand", AnimProperty::LocalScale, {{0, 1}, {0.2f, 0.86f}, {0.35f, 1}, {0.8f, 1}})
      .Curve("Hand", AnimProperty::LocalPositionY, {{0, 0}, {0.2f, -0.12f}, {0.35f, 0}, {0.8f, 0}});

  // Presses onto the car and stays pressed while the code slides it.
  auto press = clip("move", 0.2f);
  press->Curve("Hand", AnimProperty::ColorA, {{0, 1}})
      .Curve("Hand", AnimProperty::LocalScale, {{0, 1}, {0.12f, 0.8f}, {0.2f, 0.86f}})
      .Curve("Hand", AnimProperty::LocalPositionY, {{0, 0}, {0.12f, -0.12f}, {0.2f, -0.1f}});

  // Lifts off with a little rise and fades.
  auto lift = clip("moveEnd", 0.5f);
  // Scale 0.86 and height -0.1 are where the press clip ends, so the hand does not jump when it
  // lifts.
  lift->Curve("Hand", AnimProperty::ColorA, {{0, 1}, {0.2f, 1}, {0.5f, 0}})
      .Curve("Hand", AnimProperty::LocalScale, {{0, 0.86f}, {0.2f, 1.1f}, {0.5f, 1}})
      .Curve("Hand", AnimProperty::LocalPositionY, {{0, -0.1f}, {0.3f, 0.2f}, {0.5f, 0.2f}});

  // Goes away quickly, shrinking.
  auto hide = clip("Hide", 0.25f);
  hide->Curve("Hand", AnimProperty::ColorA, {{0, 1}, {0.25f, 0}})
      .Curve("Hand", AnimProperty::LocalScale, {{0, 1}, {0.25f, 0.6f}});

  c->AddState("Hidden", hidden);
  c->AddState("moveStart", appear);
  c->AddState("Tap", tap);
  c->AddState("move", press);
  c->AddState("moveEnd", lift);
  c->AddState("Hide", hide);
  c->AddAnyStateTransition("Hide").If("Hide");
  c->AddAnyStateTransition("moveEnd").If("moveEnd");
  c->AddAnyStateTransition("move").If("move");
  c->AddAnyStateTransition("moveStart").If("moveStart");
  // Exit time 1 lets a clip finish first: moveStart runs on into the looping Tap, while moveEnd
  // and Hide settle in Hidden. The move state has no such exit, so the pressed pose holds during
  // the slide until a trigger ends it.
  c->AddTransition("moveStart", "Tap").ExitTime(1);
  c->AddTransition("moveEnd", "Hidden").ExitTime(1);
  c->AddTransition("Hide", "Hidden").ExitTime(1);
  return c;
}
