#pragma once
// A star that flies along one of the scene's paths ("box0", "box1" ... one per entry of
// `paths`), picked at random each second, for ever. With no paths it waits in place.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class flying_star : public engine::Behaviour {
  BW_COMPONENT(flying_star)
 public:
  std::vector<std::string> paths;

  flying_star();
  void Start() override;
  // Stops every tween on the star.
  void stop();

 private:
  engine::Routine strt();
};
