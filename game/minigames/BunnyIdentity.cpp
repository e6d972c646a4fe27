#include "game/minigames/BunnyIdentity.h"
