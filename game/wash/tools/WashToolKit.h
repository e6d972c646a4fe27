#pragma once
// Small pieces every dragged wash tool shares (the dragging itself is game/kit/FingerDrag):
// the hit test under the finger, image switches on objects that may be missing, the
// comma-terminated "left to do" lists, and the hand's pause switches.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace washtool {

// The x-y distance between two points; depth never matters for a tool.
float Dist2D(engine::Vec3 a, engine::Vec3 b);
// The point lies within what the camera shows.
bool InView(engine::Vec3 p);
// Lerp between two points at fraction t (not clamped).
engine::Vec3 Between(engine::Vec3 a, engine::Vec3 b, float t);

// The first object under the screen point, front to back, whose name starts with
// `prefix`; null when there is none.
engine::GameObject* FirstHitStartingWith(engine::Vec2 screen, std::string_view prefix);
// Every object whose name starts with `prefix` under a tool's working face: under the
// finger first, then under the face's centre and across it (`face`, world units wide and
// high, around `centre`). Each object once, in the order found. A child watches the
// tool, not the fingertip: what the face covers is what it rubs.
std::vector<engine::GameObject*> HitsUnderFace(engine::Vec2 finger, engine::Vec3 centre, engine::Vec2 face,
                                               std::string_view prefix);

// Scene-wide lookup that also finds inactive objects (vehicle parts hidden by a plan).
engine::GameObject* Part(const std::string& path);
engine::Image* ImageAt(const std::string& path);
// Switches the Image of an object, skipping a missing object or image.
void SetImage(engine::GameObject* g, bool on);
void SetImage(const std::string& path, bool on);
// Sets an image's colour to white with the given alpha.
void SetAlpha(engine::Image* img, float alpha);

// Shows or hides an object that may be missing.
void Show(engine::GameObject* g, bool on);
// Active itself (its parents aside), false when missing.
bool Active(engine::GameObject* g);
// A guide's hand plays its pointing animation from the start.
void RestartHand(engine::GameObject* hand);

// Removes the first "name," from a comma-terminated list.
void RemoveEntry(std::string& list, std::string_view name);

// The tool's own audio source (if it has one) stays silent while effects are switched off.
void MuteOwnAudioWhenSoundOff(engine::GameObject* tool);

// The helping hand: hold it while the tool is in use, restart its wait when let go.
void HoldHelp();
void ReleaseHelp();
// Sends "HidePointer" to the object "Tutorial" (no receiver required).
void HidePointer();

}  // namespace washtool
