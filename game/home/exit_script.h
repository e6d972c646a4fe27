#pragma once
// The exit popup: a big "stay" and a "leave" that first asks a grown-up, so a child who
// presses back by chance is never thrown out of the game.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class exit_script : public engine::Behaviour {
  BW_COMPONENT(exit_script)

 public:
  exit_script();

  engine::Ref<engine::GameObject> exitpop;

  void RemapRefs(const engine::CloneMap& m) override;

  // The back key's toggle: shows the popup when hidden, else hides it.
  void BackKey();
  void No();
  void Yes();
};
