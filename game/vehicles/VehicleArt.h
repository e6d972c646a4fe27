#pragma once
// Where everything sits on each of the 48 garage vehicles: the body picture, its wheels,
// and the spots the wash layers (dirt, wax, stains, fuel cap, leaves, branches, eyes) go.
// Pure data, no engine objects; the staging builds the vehicle from it.
//
// Positions are in the body's pixel space: the body is a 1200x600 picture, the origin is
// the bottom centre of that picture, x runs -600..600 and y 0..600 upward. The ground line
// is at y = 40. Each position is the centre of the overlay drawn there.
#include <vector>

#include "engine/core/Math.h"
#include "game/progress/Keys.h"



// Sizes in body pixels each picture is shown at on the vehicle (the mud and wax are drawn
// larger than they are shown, so they stay crisp when a tool scales them up).
inline constexpr engine::Vec2 kVehicleBodySize{1200, 600};
inline constexpr engine::Vec2 kEyesSize{180, 90};         // vehicles/eyes_open.svg, eyes_closed.svg
inline constexpr engine::Vec2 kDirtSize{210, 154};        // wash/dirt_1..5.svg (drawn 300x220)
inline constexpr engine::Vec2 kStainSize{180, 140};       // wash/stain_1..3.svg
inline constexpr engine::Vec2 kWaxSize{208, 144};         // wash/wax_1..5.svg (drawn 260x180)
inline constexpr engine::Vec2 kLeafClusterSize{220, 140}; // wash/leaf_cluster_1..3.svg
inline constexpr engine::Vec2 kBranchSize{480, 204};      // wash/branch_1..3.svg
inline constexpr engine::Vec2 kFuelTankSize{120, 120};    // wash/fuel_tank.svg
inline constexpr engine::Vec2 kSparkleSize{120, 120};     // wash/sparkle.svg
inline constexpr engine::Vec2 kWaterSheetSize{1200, 500}; // wash/water_sheet.svg
inline constexpr engine::Vec2 kFoamBubbleSize{160, 140};  // wash/foam_bubble.svg
inline constexpr engine::Vec2 kBubbleAnchorSize{80, 80};  // wash/bubble_anchor.svg
inline constexpr engine::Vec2 kFlatTireSize{240, 100};    // wash/flat_tire.svg, bottom of a 220-wide wheel; scale with it
// A wheel picture (vehicles/wheel_a..c.svg) is a 220x220 square whose tyre fills it: draw it
// 2 * radius wide. The mud ring wash/wheel_dirt.svg is drawn 240/220 of the wheel's size.
inline constexpr float kWheelDirtScale = 240.0f / 220.0f;

struct VehicleArt {
  const char* body;   // under assets/, e.g. "vehicles/vehicle_00.svg"
  const char* wheel;  // "vehicles/wheel_a.svg" ...
  int wheelCount;     // 2 or 3; unused wheels[] entries are zero
  engine::Vec2 wheels[3];  // wheel centres, inside the wheel wells
  engine::Vec2 dirt[5];
  engine::Vec2 wax[5];
  engine::Vec2 stains[3];
  engine::Vec2 fuelTank;
  engine::Vec2 leaves[3];
  engine::Vec2 branches[3];
  engine::Vec2 eyes;
  float wheelRadius;  // of the largest wheel
  const char* displayName;
  float wheelRadii[3];  // per wheel: a tractor's front wheel is smaller than its back one
};

// The vehicle of garage index 0..47; out-of-range indices are clamped (with a warning).
const VehicleArt& GetVehicleArt(int index);

// Every picture of the vehicles and their wash layers with the size it is drawn at, for
// preloading: the 48 bodies, the wheels, the eyes and the overlays.
struct VehicleArtFile {
  const char* path;
  engine::Vec2 size;
};
const std::vector<VehicleArtFile>& VehicleArtFiles();

// "Family Car", "Police Car" ... for logs and the garage, by garage index.
extern const char* const kVehicleDisplayNames[Keys::kVehicleCount];
