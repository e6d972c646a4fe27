/*
 * Exempts its own object from being destroyed when another scene loads.
 */
#include "game/shell/MainMenuSoundController.h"

#include "engine/core/GameObject.h"

void MainMenuSoundController::Start() { engine::DontDestroyOnLoad(gameObject()); }
