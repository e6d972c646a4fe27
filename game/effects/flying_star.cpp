/*
 * One endless coroutine drives the star: a short pause, a random path, then a wait as long as the
 * flight.
 */
#include "game/effects/flying_star.h"

#include "engine/tween/iTween.h"
#include "game/kit/DecorDice.h"

using namespace engine;

flying_star::flying_star() {
  RegisterCoroutine("strt", &flying_star::strt);
  RegisterMethod("stop", &flying_star::stop);
}

void flying_star::Start() { StartCoroutine("strt"); }

Routine flying_star::strt() {
  for (;;) {
    co_await WaitForSeconds(0.1f);
    // No path to pick from: skip the flight rather than ask for "box-1".
    if (!paths.empty()) {
      // Only the number of entries counts, not their text: three of them give "box0", "box1" or
      // "box2".
      std::string name = "box" + std::to_string(DecorDice::Range(0, static_cast<int>(paths.size())));
      iTween::MoveTo(gameObject(), iTween::Hash("path", name, "time", 1.0f, "easetype", "linear"));
    }
    // Matches the tween's one second, so a new flight does not cut into the last.
    co_await WaitForSeconds(1.0f);
  }
}

void flying_star::stop() { iTween::Stop(gameObject()); }
