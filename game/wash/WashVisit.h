#pragma once
// The salon's side of a visit (game/shell/Visit.h): what the garage trade may ask of the
// wash controller and the staging. Served by the first of them made; harmless to repeat.
namespace wash {
void ServeVisit();
}
