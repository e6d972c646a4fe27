#pragma once
// The leaf blower ("Tools/LeafBlower"). The tutorial hand points at the first leaf heap
// still lying; blowing comes with the tool.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"

class LeafBlower : public engine::Behaviour {
  BW_COMPONENT(LeafBlower)
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  // Leaf heap k still lies on the vehicle; psLeavesK is its particle system.
  bool bLeaves1 = false, bLeaves2 = false, bLeaves3 = false, bLeaves4 = false, bLeaves5 = false;
  engine::Ref<engine::ParticleSystem> psLeaves1, psLeaves2, psLeaves3, psLeaves4, psLeaves5;
};
