#pragma once
// The wash's calls into the game shell (sound manager, vibration switches, progress,
// popups) in one place. Every call is skipped quietly when its target is missing.
#include <string_view>

namespace WashShell {

void Play(std::string_view source);  // a named effect source of the sound manager
void Stop(std::string_view source);
void ButtonClick();
// The short buzz of every star earned (the in-game vibration switch).
void StarVibration();
// The fuel pump's buzz (the home scene's vibration switch).
void FuelVibration();
// Sound effects switched on.
bool SoundOn();
// The tutorial is over (the hand then helps less often).
bool TutorialOver();
// A panel is open over the scene (the sale offer, the vehicle choice).
bool PopupOpen();
// The garage coins in memory.
int GarageCoins();

}  // namespace WashShell
