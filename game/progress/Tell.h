#pragma once
// Inside the progress model: tells every watcher that a part changed.
#include "game/progress/Progress.h"

namespace progress::detail {
void Tell(Part part);
}
