#pragma once
// The carousel's vehicles: which garage vehicle each catalogue entry is drawn as (and
// washed as), and the display templates the carousel's panels and the loading screen
// put on show. A display vehicle is the garage vehicle's body, wheels and blinking eyes,
// without any of the wash layers:
//
//   Item<k>                 UI, 1200x600 body pixels, origin at the bottom centre
//     Body, Body/Eyes/Open, Body/Eyes/Closed
//     Wheel1..3             turn while the animator's bool "bDrive" is on
#include <string>

#include "engine/core/GameObject.h"

namespace carousel {

// The garage vehicle (index under "car_no", 0..47) that catalogue entry k is drawn as
// and that rolls into the salon when it is started. An index outside the catalogue
// gives the first entry's vehicle.
int GarageVehicleOf(int catalogueIndex);

// "CarouselItems/<k>" for catalogue entry k.
std::string TemplatePath(int catalogueIndex);
// Builds the display vehicle of catalogue entry k under `parent`.
engine::GameObject* BuildDisplayVehicle(int catalogueIndex, engine::GameObject* parent);
// Registers the display templates of the whole catalogue (harmless to call again).
void RegisterTemplates();

}  // namespace carousel
