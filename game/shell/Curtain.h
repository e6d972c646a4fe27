#pragma once
// The curtain object of the scene transitions: a top-most canvas with two drawn curtain
// halves and a pelmet, an Animator driven by "tClose" / "tOpen", and LevelTransition.
//
// States: "Open" (default, drawn back) -> "Close" on tClose (closes in 0.8 s and stays
// shut) -> "Opening" on tOpen, or by itself 3.6 s after closing, which covers the 2.5 s
// wait plus the background load of the next scene -> "Open".
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

std::shared_ptr<engine::AnimatorController> CurtainController();
// Builds the curtain in the scene being built. A scene entered with a live curtain
// still builds one: LevelTransition removes the copy and the first curtain stays.
engine::GameObject* CreateCurtain();
