#pragma once
// A small keyframed clip: float curves on properties of the animator's object or of its
// children, plus timed events that call named methods on the animator's object.
#include <any>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

// What a curve drives. Colour channels go to the Renderable of the target object
// (SpriteRenderer, Image, Text ...); Active switches the object on and off.
enum class AnimProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  LocalScale,  // uniform: sets x, y and z together
  LocalRotationX, LocalRotationY, LocalRotationZ,  // local Euler angles, degrees
  ColorR, ColorG, ColorB, ColorA,
  Active,  // step: on while the value is >= 0.5
};

struct Keyframe {
  float time = 0;
  float value = 0;
};

struct AnimationCurve {
  std::string path;  // relative child path; "" is the animator's own object
  AnimProperty property = AnimProperty::LocalPositionX;
  std::vector<Keyframe> keys;  // sorted by time

  // Linear between keys (step for Active), held flat before the first and after the last.
  float Evaluate(float t) const;
  bool stepped() const { return property == AnimProperty::Active; }
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::any argument;  // passed to the receiver; empty when the method takes none
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string n, float len = 0, bool looping = false)
      : name(std::move(n)), length(len), loop(looping) {}

  std::string name;
  // Seconds. Zero or less means "up to the last key or event".
  float length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // kept sorted by time

  // Builders; they return the clip so a controller can be written as one expression.
  AnimationClip& Curve(std::string path, AnimProperty prop, std::vector<Keyframe> keys);
  AnimationClip& Event(float time, std::string functionName, std::any argument = {});

  // The effective length (see `length`).
  float Length() const;
};

// std::fmod(t, len) for a looping clip's time, to the bit: t itself below one pass, t - len
// (exact there) below two, std::fmod beyond.
inline double TimeInPass(double t, double len) {
  if (t >= 0 && t < len) return t;
  if (t >= len && t < 2 * len) return t - len;
  return std::fmod(t, len);
}

}  // namespace engine
