/*
 * Lets a button start the asynchronous load of "SelectCar" through the method name registered
 * here.
 */
#include "game/shell/Goto_Selection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

Goto_Selection::Goto_Selection() { RegisterMethod("GoToSelection", &Goto_Selection::GoToSelection); }

void Goto_Selection::GoToSelection() { SceneManager::LoadSceneAsync("SelectCar"); }
