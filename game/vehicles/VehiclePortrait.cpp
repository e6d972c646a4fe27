/*
 * Builds the picture from the vehicle's art data, with wheels and eyes as children of the body.
 */
#include "game/vehicles/VehiclePortrait.h"

#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"
#include "game/vehicles/VehicleArt.h"

using namespace engine;
using namespace scenekit;

GameObject* VehiclePortrait(const std::string& name, GameObject* parent, Vec2 at, float width, int vehicle,
                            Color tint, bool eyes) {
  const VehicleArt& art = GetVehicleArt(vehicle);
  // At width 600 the factor is 0.5: the body is 600x300, and an art place (100, 40) lands at (50,
  // -130) from its middle.
  const float s = width / kVehicleBodySize.x;
  GameObject* pic = UiObject(name, parent, at, kVehicleBodySize * s);
  UiImage(pic, art.body, tint);
  // The art's places are measured from the body's bottom centre; the rect's from its middle.
  auto place = [&](Vec2 p) { return Vec2{p.x * s, (p.y - kVehicleBodySize.y / 2) * s}; };
  for (int w = 0; w < art.wheelCount; ++w) {
    // A wheel whose own radius is 0 takes the shared wheelRadius.
    const float d = 2 * (art.wheelRadii[w] > 0 ? art.wheelRadii[w] : art.wheelRadius) * s;
    UiImage(UiObject("Wheel" + std::to_string(w + 1), pic, place(art.wheels[w]), {d, d}), art.wheel, tint);
  }
  if (eyes) UiImage(UiObject("Eyes", pic, place(art.eyes), kEyesSize * s), "vehicles/eyes_open.svg", tint);
  return pic;
}
