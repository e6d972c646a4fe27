/*
 * Finds an object by name and turns the arguments into an iTween move.
 */
#include "game/effects/MoveTo.h"

#include "engine/core/Log.h"
#include "engine/tween/iTween.h"

using namespace engine;

void MoveTo::Moveto(const std::string& gameobjectname, float X, float Y, float time, float delaytime,
                    const std::string& easingEffect, const std::string& oncompltefunction, GameObject* obj) {
  GameObject* target = GameObject::Find(gameobjectname);
  if (!target) {
    Log::Info("MoveTo: no object called " + gameobjectname);
    return;
  }
  // Only x and y are passed, so the request names no depth.
  auto args = iTween::Hash("x", X, "y", Y, "time", time, "delay", delaytime, "easetype", easingEffect);
  if (!oncompltefunction.empty()) {
    args.Add("oncomplete", oncompltefunction);
    // The target matters only with a completion function, so an obj given without one is ignored.
    if (obj) args.Add("oncompletetarget", obj);
  }
  iTween::MoveTo(target, args);
}
