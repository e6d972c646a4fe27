#pragma once
// Ready-made decorations built from the motion behaviours, one call per scene: drifting
// clouds, roadside bushes, balloons to pop, twinkling stars. World pieces take world
// units (the usual camera shows -9.6..9.6 by -5.4..5.4); UI pieces take reference pixels.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace decor {

// `count` clouds with Cloud, spread over the loop they drift round (x -13 to 23) at
// heights between yLow and yHigh, on the "Background" layer at `order`.
std::vector<engine::GameObject*> DriftingClouds(int count, float yLow, float yHigh, int order, float scale = 1,
                                                engine::GameObject* parent = nullptr);
// `count` bushes with Bush along the ground at y (they rush past a driving vehicle).
std::vector<engine::GameObject*> RoadBushes(int count, float y, const std::string& layer, int order,
                                            engine::GameObject* parent = nullptr);
// A balloon template (BaloonEffect, a tap collider, a pop burst and sound) and the
// BalloonRelease that lets copies go from below the view, on "Background" at `order`.
engine::GameObject* Balloons(float xMin, float xMax, int order, float every = 3.5f);
// Stars that twinkle (DodedStars) on a canvas at the given reference-pixel spots.
std::vector<engine::GameObject*> TwinkleStars(engine::GameObject* canvasParent, const std::vector<engine::Vec2>& at,
                                              float size = 70);
// Soft sun rays turning slowly (Rotation) behind a UI element (a prize, a gift).
engine::GameObject* TurningRays(engine::GameObject* canvasParent, engine::Vec2 at, float size);

}  // namespace decor
