#pragma once
// A number that counts up from startVal while it shows, then, after i_wait seconds,
// blinks off and lands on endVal (a coin total after a reward).
#include "engine/core/Behaviour.h"

class TextEnable : public engine::Behaviour {
  BW_COMPONENT(TextEnable)
 public:
  int startVal = 0;
  int endVal = 0;
  float val = 0;
  int a = 0;
  float waitingVal = 0;
  float i_wait = 1;
  bool b_start = false;

  TextEnable();
  void OnEnable() override;
  void Update() override;
  void showText();

 private:
  void SetText(int v, bool show = true);
};
