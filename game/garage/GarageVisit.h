#pragma once
// The trade's side of a visit (game/shell/Visit.h): what the wash tells the garage
// controller. Served when a garage controller is made; harmless to repeat.
namespace garage {
void ServeVisit();
}
