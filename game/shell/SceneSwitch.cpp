/*
 * Start schedules LoadNext by name, so the string passed to Invoke must match the one registered
 * in the constructor.
 */
#include "game/shell/SceneSwitch.h"

#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Progress.h"

using namespace engine;

SceneSwitch::SceneSwitch() { RegisterMethod("LoadNext", &SceneSwitch::LoadNext); }

void SceneSwitch::Start() {
  progress::SetShellSounds(true);
  Invoke("LoadNext", time);
}

void SceneSwitch::LoadNext() { SceneManager::LoadScene(1); }
