/*
 * Holds the carousel's position and sets it back to 1 on a static reset.
 */
#include "game/shell/CarouselPlace.h"

#include "engine/core/Statics.h"

namespace carouselplace {

int position = 1;

}  // namespace carouselplace

BW_STATIC_RESET(CarouselPlace) { carouselplace::position = 1; }
