#pragma once
// The orthographic camera and the screen. The reference frame is 1920x1080 pixels; the
// camera shows orthographicSize world units above and below its centre.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Screen {
 public:
  static int width;   // reference pixels (the game always sees 1920x1080)
  static int height;
  static float dpi;   // physical dots per inch of the device (drag threshold)
  static void Reset();
};

class Camera : public Component {
  BW_COMPONENT(Camera)
 public:
  float orthographicSize = 5.4f;
  Color backgroundColor = Color::Hex(0x9fd8f0);
  int depth = 0;

  static Camera* main();  // the first enabled camera tagged "MainCamera", else any
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels (origin bottom-left, like the engine's input) <-> world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the result: camera z + screen.z
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float unitsPerPixel() const { return orthographicSize * 2.0f / static_cast<float>(Screen::height); }
};

}  // namespace engine
