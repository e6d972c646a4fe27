#pragma once
// Lets a balloon go every few seconds: a copy of the (inactive) template rises from a
// random spot along the bottom edge and is cleared away once it has floated off the top.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BalloonRelease : public engine::Behaviour {
  BW_COMPONENT(BalloonRelease)
 public:
  engine::Ref<engine::GameObject> balloon;  // a balloon with BaloonEffect, inactive
  float xMin = -8, xMax = 8;                 // where along the bottom they rise (world x)
  float y = -7;                              // below the view
  float every = 3.5f;                        // seconds between two, give or take a second
  int released = 0;

  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& m) override { m.Remap(balloon); }

 private:
  engine::Routine Release();
};
