#pragma once
// Game time. The main loop advances it by the frame time it is given, so tests and
// scripts step exact frames; nothing here reads the wall clock.
namespace engine {

class Time {
 public:
  static float deltaTime;          // scaled frame time (fixedDeltaTime inside FixedUpdate)
  static float unscaledDeltaTime;
  static double time;              // scaled seconds since the program started
  static double unscaledTime;
  static double realtimeSinceStartup;
  static float fixedDeltaTime;     // 0.02 s of scaled time
  static double fixedTime;
  static float timeScale;
  static long frameCount;
  static long fixedStepCount;
  static bool inFixedStep;

  static void Reset();
};

}  // namespace engine
