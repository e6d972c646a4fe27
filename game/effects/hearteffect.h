#pragma once
// A heart that beats: it springs between its scale and 0.8, for ever. Put it on a holder
// of scale 1 so the beat is the same size wherever the heart is placed.
#include "engine/core/Behaviour.h"

class hearteffect : public engine::Behaviour {
  BW_COMPONENT(hearteffect)
 public:
  void Start() override;
};
