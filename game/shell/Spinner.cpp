#include "game/shell/Spinner.h"

#include <cmath>

#include "engine/core/Time.h"

using namespace engine;

void Spinner::Start() { angle_ = speed; }

void Spinner::Update() {
  // Wrapped so a fan left running for hours keeps its precision.
  angle_ = std::fmod(angle_ - multiple * Time::deltaTime, 360.0f);
  Vec3 e = transform()->localEulerAngles();
  if (axis == Axis::X) e.x = angle_;
  else if (axis == Axis::Y) e.y = angle_;
  else e.z = angle_;
  transform()->SetLocalEulerAngles(e);
}
