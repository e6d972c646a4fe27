#pragma once
// Tags a bunny with its number; nothing more.
#include "engine/core/Behaviour.h"

class BunnyIdentity : public engine::Behaviour {
  BW_COMPONENT(BunnyIdentity)

 public:
  int Index = 0;
};
