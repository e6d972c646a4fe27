/*
 * Registers its one method by name; that method loads the "Splash" scene directly.
 */
#include "game/shell/IntroLoading.h"

#include "engine/core/Scene.h"

IntroLoading::IntroLoading() { RegisterMethod("LoadSpashScreen", &IntroLoading::LoadSpashScreen); }

void IntroLoading::LoadSpashScreen() { engine::SceneManager::LoadScene("Splash"); }
