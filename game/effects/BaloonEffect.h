#pragma once
// A balloon that floats up 15 units in six to nine seconds, in a colour picked at
// random. A tap pops it: the picture goes, its first child (the pop burst) plays, and
// the pop sounds.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"

class BaloonEffect : public engine::Behaviour {
  BW_COMPONENT(BaloonEffect)
 public:
  std::vector<engine::SpriteRef> _baloonSprt;
  // The pop; optional (a balloon without it pops silently).
  engine::Ref<engine::AudioSource> popSound;

  void Start() override;
  // A copy of the template pops with its own sound, not the template's hidden one.
  void RemapRefs(const engine::CloneMap& m) override { m.Remap(popSound); }
  void OnClickBaloon();
  // A tap on the balloon's collider.
  void OnMouseDown() override;
  bool popped() const { return popped_; }

 private:
  bool popped_ = false;
};
