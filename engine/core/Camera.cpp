/*
 * Lists the enabled cameras in the order they were enabled, for main() to pick from, and converts
 * between pixels and world units with one scale around the camera's position.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {
std::vector<Camera*> g_cameras;
}

BW_STATIC_RESET(Cameras) { g_cameras.clear(); }

int Screen::width = 1920;
int Screen::height = 1080;
float Screen::dpi = 160;
void Screen::Reset() {
  width = 1920;
  height = 1080;
  dpi = 160;
}

void Camera::OnEnable() { g_cameras.push_back(this); }
void Camera::OnDisable() { g_cameras.erase(std::remove(g_cameras.begin(), g_cameras.end(), this), g_cameras.end()); }

Camera* Camera::main() {
  for (Camera* c : g_cameras)
    if (c->gameObject() && c->gameObject()->tag == "MainCamera") return c;
  return g_cameras.empty() ? nullptr : g_cameras.front();
}

// With the default size a pixel is 10.8 / 1080 = 0.01 units, so x = 1060, 100 pixels right of the
// centre, gives camera x + 1.
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Vec3 c = transform()->position();
  float u = unitsPerPixel();
  return {c.x + (s.x - Screen::width * 0.5f) * u, c.y + (s.y - Screen::height * 0.5f) * u, c.z + s.z};
}

// Undoes ScreenToWorldPoint; it divides by the scale, so orthographicSize must not be 0.
Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 c = transform()->position();
  float u = unitsPerPixel();
  return {(w.x - c.x) / u + Screen::width * 0.5f, (w.y - c.y) / u + Screen::height * 0.5f, w.z - c.z};
}

}  // namespace engine
