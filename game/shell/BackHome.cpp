/*
 * Exposes LoadHome by name, so a button can call it.
 */
#include "game/shell/BackHome.h"

#include "engine/core/Scene.h"

BackHome::BackHome() { RegisterMethod("LoadHome", &BackHome::LoadHome); }

void BackHome::LoadHome() { engine::SceneManager::LoadScene(0); }
