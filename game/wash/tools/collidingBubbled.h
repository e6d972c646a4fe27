#pragma once
// The plain foaming of bubbles drawn as sprites: the sponge shows each anchor's sprite
// bubble once. It counts nothing.
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"

class collidingBubbled : public engine::Behaviour {
  BW_COMPONENT(collidingBubbled)
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
