#pragma once
// A star that twinkles: it fades in to white over two seconds, out again over two, for
// ever, from the moment it shows. Showing it again restarts the one twinkle; it never
// piles a second one on the first.
#include "engine/core/Behaviour.h"

class DodedStars : public engine::Behaviour {
  BW_COMPONENT(DodedStars)
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FadeIn();
  void FadeOut();
};
