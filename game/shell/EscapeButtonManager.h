#pragma once
// The back key (Escape on the desktop, the Android back key on a phone), persistent
// across scenes. Each scene keeps a stack of named actions: an entry is an action name,
// or an action name, "*" and one text parameter. A press runs the entry on top:
//   "ClosePopUpMenuEsc*<panel>"  sent to the scene object "Canvas" (its MenuManager
//                                closes the panel and takes the entry off);
//   "btnPauseClick"              as the only entry: sent to the main camera's object, stays;
//   anything else                popped and sent to the main camera's object.
// With nothing on the stack a press goes to the screen's marked button (BackKeyButton).
// After a press the key rests for kRestSeconds. The stack is rebuilt on every scene load;
// "MainScene" starts with "ExitGame".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class EscapeButtonManager : public engine::Behaviour {
  BW_COMPONENT(EscapeButtonManager)

 public:
  // Bottom first, top last.
  static std::vector<std::string> EscapeButonFunctionStack;
  static bool bDisableEsc;
  static engine::Ref<EscapeButtonManager> instance;

  static void AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam = "");
  // Takes the topmost copy of an entry off the stack wherever it sits (a popup closed by
  // its own button leaves no stale entry behind). False when it was not there.
  static bool RemoveEntry(const std::string& entry);

  static constexpr double kRestSeconds = 2.0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // What a back-key press does (also the tests' way in); ignores the rest time.
  void HandleBackKey();
  // Clears the stack and pushes the scene's base entry.
  static void SceneLoaded(const engine::Scene& scene);

  // The persistent manager: the live one when there is one, else a new object
  // "EscapeButtonManager" moved out of the scene.
  static engine::GameObject* CreateInScene();

 private:
  double restUntil_ = -1;
};
