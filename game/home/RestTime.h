#pragma once
// The "time for a rest" scene's behaviour (on the main camera of "RestTime"): the mascot
// sleeps under the moon while the lullaby plays. Nothing here asks the child to read or
// do anything. The grown-ups' button (and the back key, which does what it does) asks the
// grown-ups' check; passed, play goes on from the home. When the rest is over by itself
// (a new day, a new sitting) the mascot wakes and the home opens.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class RestTime : public engine::Behaviour {
  BW_COMPONENT(RestTime)

 public:
  RestTime();

  engine::Ref<engine::GameObject> mascot;   // the sleeping DodedCharacter
  engine::Ref<engine::AudioSource> lullaby;  // rocks a few rounds, then the night falls silent

  void Start() override;
  void Update() override;

  void AskGrownUp();    // the grown-ups' button
  void btnBackClick();  // the back key: the same as the button
  bool leaving() const { return leaving_; }

  static constexpr float kCheckEvery = 1.0f;     // seconds between looks at the clock
  static constexpr float kLullabySeconds = 105;  // about three rounds of the tune
  static constexpr float kLullabyFade = 8;
  static constexpr float kLullabyVolume = 0.45f;

 private:
  void WakeAndGo();
  engine::Routine GoHome();
  float sinceCheck_ = 0;
  float resting_ = 0;
  bool leaving_ = false;
};
