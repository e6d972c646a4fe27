#pragma once
// Builders of the wash tools' object trees, called by the wash scene. Each makes the
// objects, art, colliders, animators and effects its tool's behaviour looks for, and
// leaves the tool inactive: the wash controller brings tools out and puts them away.
//
//   GameObject* tools = GameObject::Create("Tools");
//   BuildLeafBlowerTool(tools);  // "Tools/LeafBlower"
//   ...
//   AttachToolParts(car);        // behaviours and effects on the vehicle's own parts
#include "engine/core/GameObject.h"
#include <string>
#include <vector>

#include "engine/core/Math.h"

// "<parent>/CleaningCloth" and "<parent>/Polisher" (the cloth is wired to the polisher
// when both are built; build the polisher first or wire CleaningCloth::polisher later).
engine::GameObject* BuildPolisherTool(engine::GameObject* parent);
engine::GameObject* BuildCleaningClothTool(engine::GameObject* parent);
// "<parent>/TirePump" with its tip "PumpTip".
engine::GameObject* BuildTirePumpTool(engine::GameObject* parent);
// "<parent>/GasPumpCanvas/GasPump" with "NozzleMask", "NozzleMask/Nozzle",
// "NozzleMask/NozzleTip" and "NozzleEnd". The pump rests at `restPosition` (world).
engine::GameObject* BuildGasPumpTool(engine::GameObject* parent, engine::Vec3 restPosition);
// "<parent>/WheelBrush" and the wheel arrows "Arrow1".."Arrow3" (hidden until the brush
// first comes out and puts them on the muddy wheels).
engine::GameObject* BuildWheelBrushTool(engine::GameObject* parent);
// "<parent>/LeafBlower" with "Air" and "Target".
engine::GameObject* BuildLeafBlowerTool(engine::GameObject* parent);
// "<parent>/Shears".
engine::GameObject* BuildShearsTool(engine::GameObject* parent);
// "<tools2>/Compressor/WaterGun" with "splash2", the hose chain ("Seg3" ... "Seg33")
// hanging from the compressor at `compressorPosition` (world) and its end "GunEnd".
// Returns the gun object.
engine::GameObject* BuildWaterGunTool(engine::GameObject* tools2, engine::Vec3 compressorPosition);
// "<parent>/RotatingBrush2": the gantry brush the wash controller sweeps over the vehicle
// (child 0 "rod1" carries the Animator with bool "bClean"; the sweep point is
// "rod1/rod2/part1Holder/CleaningPosition").
engine::GameObject* BuildRotatingBrushTool(engine::GameObject* parent);

// Where the fuel pump rests and the water gun's compressor stands in the salon.
inline constexpr engine::Vec3 kGasPumpRest{6.6f, -0.6f, 0};
inline constexpr engine::Vec3 kCompressorAt{8.2f, -3.6f, 0};
// Every tool of the wash where the controller looks for it ("Tools/Sponge",
// "Tools2/WaterHose/Nozzle", "GasPump", "RotatingBrush2" ...), put away, and the helping
// hand's start marks. Returns the roots all of the tools hang from ("Tools",
// "GasPumpCanvas", "Tools2", "RotatingBrush2"): the salon's furniture that stays behind
// when the vehicle leaves it.
std::vector<engine::GameObject*> BuildWashTools();

// The first segment of a hose chain at `at` (world), under `parent`: dynamic body, hinge
// to the world at its tap end, a rope-like distance joint (off until cloned), LimitRotation
// (off) and SegmentDistanceScale, a trigger collider for its turning weight, and its
// picture tagged `tag`. The water gun's hose can be built from it as well.
engine::GameObject* BuildHoseStartSegment(engine::GameObject* parent, const std::string& name, engine::Vec3 at,
                                          const std::string& tag, const std::string& sprite);

// The water hose tool under `tools2` (the scene's "Tools2"): "WaterHose" with the tap,
// the first segment "Seg3", and "Nozzle" (WaterHose, circle trigger, animator, picture
// tagged "T2") carrying "EndSegment", the water jet, the spray drops and "splash" (circle
// trigger, bubblesChang, child "testPos"). Returns the "WaterHose" object.
engine::GameObject* BuildWaterHoseTool(engine::GameObject* tools2);

// The water sheet "MaskWater/Water" under the vehicle object, in the vehicle's own units
// (the body picture's pixels, origin at its bottom centre): clear until the hose sprays.
engine::GameObject* BuildWaterSheet(engine::GameObject* vehicleCar);

// The sponge tool under `toolsParent` (the scene's "Tools"): object "Sponge" with its
// picture, foam, box trigger, animator, squish source, Sponge and SopeControler.
// Starts inactive; the wash controller shows it.
engine::GameObject* BuildSpongeTool(engine::GameObject* toolsParent);

// On a staged vehicle ("CAR"), adds what the tools need on the vehicle's own parts when
// those parts exist (missing ones are skipped; calling twice adds nothing twice):
//   Leaves/Leaves1..5          leaf-burst ParticleSystem        (leaf blower)
//   Branches/branch1..5        Branch, BoxCollider2D, "H1" glow  (shears)
//   Sparkles/sp1..5            sparkle ParticleSystem            (polisher)
//   Wheel1..3/psDirt           mud-spray ParticleSystem          (wheel brush)
//   Wheel1/Valwe, Wheel2/Valwe markers "np1", "np2"              (tyre pump)
//   Mask/Stains/stain1..5      markers "StainNew1".."StainNew5"  (water gun)
// `pixelsPerUnit` is how many of the vehicle's local units make one world unit (100 when
// the vehicle is laid out in pixels on a 0.01-scaled canvas).
void AttachToolParts(engine::GameObject* car, float pixelsPerUnit = 100);
