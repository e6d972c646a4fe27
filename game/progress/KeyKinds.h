#pragma once
// The kind of value each of the game's keys holds, for what writes a key from outside
// the game (the command line's --set): a key the game reads as a number must be given
// one it can hold.
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"

namespace Keys {

// Int or Text for a key of the game (families such as "car"7 included); Absent for a
// name the game does not use.
engine::PlayerPrefs::Kind KindOf(std::string_view name);

}  // namespace Keys
