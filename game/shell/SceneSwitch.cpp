/*
 * Stores "sounds" as 1 at start, then loads scene 1 through a delayed call to LoadNext by name.
 */
#include "game/shell/SceneSwitch.h"

#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

SceneSwitch::SceneSwitch() { RegisterMethod("LoadNext", &SceneSwitch::LoadNext); }

void SceneSwitch::Start() {
  PlayerPrefs::SetInt("sounds", 1);
  Invoke("LoadNext", time);
}

void SceneSwitch::LoadNext() { SceneManager::LoadScene(1); }
