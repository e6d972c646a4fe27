#pragma once
// The 48 vehicles of the wash as templates: each builds the staged vehicle's tree from the
// art table (VehicleArt.h). The tree is UI (it sits on the salon's world canvas, laid out
// in body pixels with the origin at the bottom centre of the body):
//
//   V<i>                        Animator: bools bDrive, bDriveOut, bFlyOut, bTest
//     Body                      the body picture
//     Eyes/Open, Eyes/Closed    blinking eyes (their own small animator)
//     Wheel1..3                 one per wheel: Valwe (pump valve), psDirt (mud spray),
//       AnimationHolder/Mask/Wheel[/WheelDirt0k]   the turning wheel and its mud ring
//       AnimationHolder/FlatTire                   the squashed tyre under a flat wheel
//     Mask/Dirt/Dirt1..5, Mask/Stains/stain1..3, Mask/Wax/Wax1..5, Mask/FuelTank
//     Leaves/Leaves1..3         leaf heaps (particle systems with a drawn heap)
//     Branches/branch1..3       branches on the roof, each with its highlight "H1"
//     Bubbles                   foam anchors, tagged "ANCHOR" (image, trigger, animator)
//     MaskWater/Water           the rinse water sheet
//     Sparkles/sp1..5           polish sparkles
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

// "Vehicles/V7" for index 7.
std::string VehicleTemplatePath(int index);
// Builds the vehicle of garage index 0..47 under `parent` (a scene root without one).
// An index outside the garage is built as the nearest vehicle, with a warning.
engine::GameObject* BuildVehicle(int index, engine::GameObject* parent = nullptr);
// Registers the 48 templates with engine::Resources (harmless to call again).
void RegisterVehicleTemplates();

// The drive states of a vehicle (the first vehicle's wheels); the eyes blink with
// EyesController (VehicleEyes.h).
std::shared_ptr<engine::AnimatorController> VehicleController();

// Number of foam anchors on every vehicle: the rinse counts to 85, so there are more.
inline constexpr int kBubbleAnchorCount = 90;
