/*
 * Raises wheel speed and engine pitch in timed steps from one coroutine, skipping wheels or sound
 * that are not set.
 */
#include "game/shell/Loading.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Progress.h"

using namespace engine;

void Loading::Start() {
  progress::MarkLoadingSounds();
  SetSpinners(200);
  StartCoroutine(RevUp());
}

void Loading::SetSpinners(float multiple) {
  for (auto& s : z)
    if (s) s->multiple = multiple;
}

void Loading::SetPitch(float pitch) {
  if (enginesound) enginesound->pitch = pitch;
}

Routine Loading::RevUp() {
  // With SceneLoadTime 1 the pitch becomes 1.3 at 1 s, 1.5 at 2 s, 2.0 at 3.7 s and 2.5 at 6.7 s.
  co_await WaitForSeconds(SceneLoadTime);
  SetSpinners(500);
  SetPitch(1.3f);
  co_await WaitForSeconds(1.0);
  SetPitch(1.5f);
  co_await WaitForSeconds(1.7);
  SetPitch(2.0f);
  co_await WaitForSeconds(3.0);
  SetPitch(2.5f);
  SetSpinners(700);
}

void Loading::RemapRefs(const CloneMap& map) {
  for (auto& s : z) map.Remap(s);
  map.Remap(enginesound);
}
