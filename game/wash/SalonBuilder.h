#pragma once
// The salon of the wash scene: its walls and doors, the fans, the lift with the vehicle's
// holder and placeholder, the floor in front, the garage of the second stage and the
// road of the drive-out. The staging (MoveVehicle) moves all of it; WireStaging hands it
// the parts.
//
// Layout: the salon, the vehicle and the foreground are world canvases at 0.01 units per
// pixel, laid out in the pixels of the 1920x1080 reference frame with the origin at the
// centre. The floor line is at y = -210 px; the vehicle holder stands at (0, -180).
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class MoveVehicle;
class ScrollBackground;

struct SalonParts {
  engine::Image *bg = nullptr, *platform = nullptr, *fg = nullptr, *fg1 = nullptr;
  engine::Image *garageImg = nullptr, *garageImg1 = nullptr, *garageImgTumsk = nullptr;
  engine::Image *garageBG = nullptr, *garageTop = nullptr, *garageTopTumsk = nullptr, *garageBarMask = nullptr,
                *garageDoor = nullptr;
  engine::GameObject *liftPlatform = nullptr, *lift = nullptr, *holder = nullptr, *placeholder = nullptr;
  ScrollBackground* road = nullptr;
};

SalonParts BuildSalon();
// The staging's scene fields: the placeholder, the lift, the backgrounds, the road and the
// way points of the drive-in, the lowering and the drive-out.
void WireStaging(MoveVehicle& mv, const SalonParts& s);
