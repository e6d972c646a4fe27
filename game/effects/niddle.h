#pragma once
// A gauge needle that trembles five degrees either way, for ever.
#include "engine/core/Behaviour.h"

class niddle : public engine::Behaviour {
  BW_COMPONENT(niddle)
 public:
  void Start() override;
};
