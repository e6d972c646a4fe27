#pragma once
// The curtain that covers scene changes inside the wash. One curtain lives for the rest
// of the run: a scene that brings its own finds the first one already there and removes
// its copy. Its animator has the triggers "tClose" and "tOpen".
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LevelTransition : public engine::Behaviour {
  BW_COMPONENT(LevelTransition)
 public:
  LevelTransition();

  static engine::Ref<LevelTransition> instance;
  // `instance`, or the first curtain found in the loaded scenes; null when there is none.
  static LevelTransition* Instance();

  engine::Ref<engine::Animator> anim;
  bool bLoadScene = false;
  engine::Ref<engine::GameObject> BlockAll;  // the scene's input-blocking layer

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // Waits `time` seconds, then switches the blocking layer's ray blocking to blockRays.
  // Run it with StartCoroutine(SetBlockAll(t, on)).
  engine::Routine SetBlockAll(float time, bool blockRays);
  void ShowScene();
  // Closes the curtain and loads the scene 2.5 s later; ignored while a load is pending.
  void HideScene(std::string levelName);
  void HideAndShowScene();

 private:
  engine::Routine LoadScene();
  engine::Routine WaitHideAndShowScene();
  void BlockNow();
  engine::Animator* Anim();
  std::string levelName_;
};
