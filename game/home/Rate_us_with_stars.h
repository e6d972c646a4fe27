#pragma once
// The stars of the home's "rate us" panel: a press lights the stars up to it; a low
// rating (three stars or fewer) shows the thank-you box with its send button, a high one
// the store button (or the thank-you when no store address is set).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class Rate_us_with_stars : public engine::Behaviour {
  BW_COMPONENT(Rate_us_with_stars)

 public:
  Rate_us_with_stars();

  std::vector<engine::Ref<engine::Image>> Drak_Stars;  // the lit star of each place, 0..4
  engine::Ref<engine::GameObject> Comment_Box;
  engine::Ref<engine::GameObject> Post_btn;
  engine::Ref<engine::GameObject> main_panal;
  // Shown for a high rating when a store address is set.
  engine::Ref<engine::GameObject> storeButton;

  void Start() override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& m) override;

  // l is the index of the pressed star, 0..4.
  void Rate_us_star_cont_fun(int l);
  void Post();
};
