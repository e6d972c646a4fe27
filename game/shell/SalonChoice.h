#pragma once
// Whether the salon stands between two visits with the garage's vehicle choice open: the
// one moment of the wash screen that is not a wash in hand. Screens beside the wash ask it
// (the play-time keeper starts a rest then, never in the middle of a wash); the wash
// answers once its controller is up. With no answer there is no choice open.
#include <functional>

namespace salonchoice {

// The wash's answer, kept for the whole program (it finds its controller when asked).
void Answer(std::function<bool()> isOpen);
bool IsOpen();

}  // namespace salonchoice
