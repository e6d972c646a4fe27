#pragma once
// Hash-parameter tweens: a request names its settings as key/value pairs.
//
//   iTween::MoveTo(obj, iTween::Hash("x", 2, "time", 0.5f, "easetype", "easeOutBounce",
//                                    "oncomplete", "Arrived", "oncompletetarget", owner));
//
// Keys are matched without regard to case ("easeType", "EASETYPE"). Whole numbers are
// accepted wherever decimals are meant. An unknown key, or a value of the wrong kind,
// is skipped with a warning; the rest of the request still runs.
//
// Common keys: "time" (seconds, default 1), "speed" (units, degrees ... per second;
// replaces "time"), "delay", "easetype" (a name such as "easeInOutBounce" or an Ease;
// default out-expo), "looptype" ("none", "loop", "pingPong" or iTween::LoopType),
// "ignoretimescale", "name", and the callbacks "onstart", "onupdate", "oncomplete" with
// their "...target" (an object; default the tweened one) and "...params" (any value).
// A callback is a method name delivered by SendMessage, or a std::function.
//
// Behaviour worth knowing:
// - Values missing from a request ("x" without "y") keep their current value, read
//   when the tween actually starts (after its delay).
// - The completion is called at the end of every cycle of a looping tween, as the
//   classic library did, and once for a tween that runs once.
// - When a tween starts, running tweens of the same kind and method on the object
//   (a MoveTo and a MoveTo, not a MoveTo and a ScaleTo) are stopped.
// - Tweens hold still while their object is inactive and resume when it is active.
// - Rotation angles are not wrapped: "z" -1080 from 0 turns three times.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// The ordered key/value list of a request.
class TweenArgs {
 public:
  TweenArgs() = default;
  // Key, value, key, value ...
  template <class... A>
    requires(sizeof...(A) >= 2 && sizeof...(A) % 2 == 0)
  explicit TweenArgs(A&&... kv) {
    AddPairs(std::forward<A>(kv)...);
  }

  template <class V>
  TweenArgs& Add(std::string_view key, V&& value) {
    items_.emplace_back(std::string(key), Box(std::forward<V>(value)));
    return *this;
  }
  // The value of a key, matched without case; the last one wins. Null when absent.
  const std::any* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const std::vector<std::pair<std::string, std::any>>& items() const { return items_; }

  // Stores text as std::string and lambdas as std::function, so readers know the type.
  template <class V>
  static std::any Box(V&& v) {
    using D = std::decay_t<V>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
                  std::is_same_v<D, std::string_view>) {
      return std::string(v);
    } else if constexpr (std::is_same_v<D, std::any>) {
      return std::any(std::forward<V>(v));
    } else if constexpr (std::is_class_v<D> && std::is_invocable_v<D, float> &&
                         !std::is_same_v<D, std::function<void(float)>>) {
      return std::function<void(float)>(std::forward<V>(v));
    } else if constexpr (std::is_class_v<D> && std::is_invocable_v<D> &&
                         !std::is_same_v<D, std::function<void()>>) {
      return std::function<void()>(std::forward<V>(v));
    } else {
      return D(std::forward<V>(v));
    }
  }

 private:
  void AddPairs() {}
  template <class K, class V, class... Rest>
  void AddPairs(K&& key, V&& value, Rest&&... rest) {
    static_assert(std::is_convertible_v<K, std::string_view>, "tween request keys are text");
    Add(std::string_view(key), std::forward<V>(value));
    AddPairs(std::forward<Rest>(rest)...);
  }
  std::vector<std::pair<std::string, std::any>> items_;
};

class iTween {
 public:
  enum class LoopType { none, loop, pingPong };
  using EaseType = Ease;

  template <class... A>
  static TweenArgs Hash(A&&... kv) {
    return TweenArgs(std::forward<A>(kv)...);
  }

  // Position: "position" (a Vec3, or an object to go to), "x", "y", "z", "islocal";
  // MoveTo also "path" (a list of Vec3 or a path name, see iTweenPath) and "movetopath"
  // (default true: the path starts where the object is). MoveBy/MoveAdd: "amount" or
  // "x"/"y"/"z", "space" ("self" default, or "world").
  static void MoveTo(GameObject* target, const TweenArgs& args);
  static void MoveTo(GameObject* target, Vec3 position, float time);
  static void MoveFrom(GameObject* target, const TweenArgs& args);
  static void MoveBy(GameObject* target, const TweenArgs& args);
  static void MoveAdd(GameObject* target, const TweenArgs& args);
  // Local scale: "scale" (or an object to match), "x", "y", "z". ScaleBy multiplies by
  // "amount" (missing axes 1), ScaleAdd adds it.
  static void ScaleTo(GameObject* target, const TweenArgs& args);
  static void ScaleTo(GameObject* target, Vec3 scale, float time);
  static void ScaleFrom(GameObject* target, const TweenArgs& args);
  static void ScaleBy(GameObject* target, const TweenArgs& args);
  static void ScaleAdd(GameObject* target, const TweenArgs& args);
  // Euler degrees: "rotation", "x", "y", "z", "islocal". RotateBy's "amount" is in whole
  // turns (0.5 = 180 degrees); RotateAdd's in degrees.
  static void RotateTo(GameObject* target, const TweenArgs& args);
  static void RotateFrom(GameObject* target, const TweenArgs& args);
  static void RotateBy(GameObject* target, const TweenArgs& args);
  static void RotateAdd(GameObject* target, const TweenArgs& args);
  // Colour of every renderable on the object and, unless "includechildren" is false,
  // below it: "color" or "r", "g", "b", "a". FadeTo: "alpha" (or "amount").
  static void ColorTo(GameObject* target, const TweenArgs& args);
  static void FadeTo(GameObject* target, const TweenArgs& args);
  // A number from "from" to "to"; "onupdate" receives it every frame (a
  // std::function<void(float)> or a method name given the float).
  static void ValueTo(GameObject* target, const TweenArgs& args);
  // Wobbles the scale by "amount" (or "x"/"y"/"z") and settles back on it exactly.
  static void PunchScale(GameObject* target, const TweenArgs& args);
  static void PunchScale(GameObject* target, Vec3 amount, float time);
  // Random offsets up to "amount" (or "x"/"y"/"z"), fading out; "islocal".
  static void ShakePosition(GameObject* target, const TweenArgs& args);

  // Every tween of the object (type: "move", "scale", "rotate", "color", "value",
  // "punch", "shake", or kind and method "moveto", "scaleby" ...).
  static void Stop();
  static void Stop(GameObject* target);
  static void Stop(GameObject* target, const char* type);
  static void Stop(GameObject* target, const std::string& type);
  static void Stop(GameObject* target, bool includeChildren);
  static void StopByName(std::string_view name);
  static void Pause();
  static void Pause(GameObject* target);
  static void Pause(GameObject* target, bool includeChildren);
  static void Resume();
  static void Resume(GameObject* target);
  static void Resume(GameObject* target, bool includeChildren);
  static int Count();
  static int Count(GameObject* target);
  static int Count(GameObject* target, const char* type);
};

// A named path of world points for "path". Place the component in a scene (its nodes
// are world positions) or register nodes in code.
class iTweenPath : public Component {
  BW_COMPONENT(iTweenPath)
 public:
  std::string pathName;
  std::vector<Vec3> nodes;

  static void Register(const std::string& name, std::vector<Vec3> nodes);
  // Registered paths first, then components in the loaded scenes (inactive ones too);
  // names match without case. Empty when unknown.
  static std::vector<Vec3> GetPath(std::string_view name);
};

}  // namespace engine
