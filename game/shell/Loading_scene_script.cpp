/*
 * Start runs the screen-sleep hook, then a coroutine that waits one second before requesting the
 * asynchronous load.
 */
#include "game/shell/Loading_scene_script.h"

#include "engine/core/Scene.h"
#include "game/shell/LoadingHooks.h"

using namespace engine;

void Loading_scene_script::Start() {
  ScreenSleep::CallNeverSleep();
  StartCoroutine(LoadGameplay());
}

Routine Loading_scene_script::LoadGameplay() {
  co_await WaitForSeconds(1.0);
  SceneManager::LoadSceneAsync("Gameplay");
}
