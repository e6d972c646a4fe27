#pragma once
// Shows what another text shows: a popup repeats a counter that lives elsewhere on the
// screen (the gift's countdown beside its button), without a second clock to keep in step.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class TextMirror : public engine::Behaviour {
  BW_COMPONENT(TextMirror)
 public:
  engine::Ref<engine::Text> source;

  void OnEnable() override { Copy(); }
  void LateUpdate() override { Copy(); }

 private:
  void Copy();
};
