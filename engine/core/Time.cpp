/*
 * Holds the shared clock values; Reset gives each one the same value as its definition, so a new
 * run starts like the first. A new field needs its start value in both places.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::time = 0;
double Time::unscaledTime = 0;
double Time::realtimeSinceStartup = 0;
float Time::fixedDeltaTime = 0.02f;
double Time::fixedTime = 0;
float Time::timeScale = 1;
long Time::frameCount = 0;
long Time::fixedStepCount = 0;
bool Time::inFixedStep = false;

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
  fixedDeltaTime = 0.02f;
  timeScale = 1;
  frameCount = fixedStepCount = 0;
  inFixedStep = false;
}

}  // namespace engine
