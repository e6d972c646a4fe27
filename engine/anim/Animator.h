#pragma once
// Animator: plays the states of a shared AnimatorController on its object and children.
//
// Each frame (the engine's Update phase, after the behaviours' Update) an animator that
// is enabled and active in the hierarchy advances its state by the frame time, fires the
// clip events it crossed, takes at most one transition and writes its curves' values.
// Properties are bound to objects the first time the animator evaluates; the values they
// had then are restored by Rebind(). Re-enabling an animator (or its object) starts it
// from the default state with default parameters, unless keepStateOnDisable.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Renderable;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // grows past 1; the integer part counts finished passes
  float length = 0;          // seconds
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
  BW_COMPONENT(Animator)
 public:
  Animator() = default;
  Animator(const Animator& o);
  ~Animator() override;

  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;

  // Parameters. An unknown name (or a type that does not match) logs one warning per
  // animator and name and changes nothing; getters then return false / 0.
  void SetBool(std::string_view n, bool v);
  bool GetBool(std::string_view n);
  void SetTrigger(std::string_view n);
  void ResetTrigger(std::string_view n);
  void SetInteger(std::string_view n, int v);
  int GetInteger(std::string_view n);
  void SetFloat(std::string_view n, float v);
  float GetFloat(std::string_view n);
  bool HasParameter(std::string_view n) const;

  // Jumps to a state at once ("Base Layer.Open" is accepted too); the pose follows at the
  // next evaluation. Unknown states log a warning once.
  void Play(std::string_view stateName, float normalizedTime = 0);
  bool HasState(std::string_view stateName) const;
  // Puts every bound property back to the value captured when it was first bound, then
  // starts over: default state, default parameters, bindings made afresh.
  void Rebind();
  // Advances this animator by dt seconds as its system would (also usable in tests).
  void Step(float dt);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int = 0) const { return false; }  // switches are instant

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  struct Binding {
    std::string path;
    AnimProperty property;
    Ref<GameObject> target;
    Ref<Renderable> renderable;  // colour curves only
    float original = 0;
    bool valid = false;
  };

  bool EnsureBound();  // false without a controller (warned once)
  void Bind();
  void RestoreBindings();
  void ResetStateMachine();
  void EnterState(int index, float normalizedTime);
  void ApplyPose();
  // s is the current state (with a clip), len its clip's length.
  void ApplyPose(const AnimatorState& s, float len);
  bool TryTransition(const AnimatorState& cur, float prevNorm, float len);
  bool ConditionsHold(const AnimatorTransition& t, size_t ti) const;
  bool FireEvents(const AnimatorState& s, double from, double to, bool inclusiveStart);
  int Param(std::string_view n, AnimatorParameterType want, const char* op);
  void WarnOnce(const std::string& key, const std::string& text);
  float NormalizedTime() const;
  float NormalizedAt(float len) const;  // NormalizedTime for the current state's length

  // Bound state, rebuilt by Bind(); never copied to a clone (it points into our tree).
  const AnimatorController* bound_ = nullptr;
  std::shared_ptr<AnimatorController> keepAlive_;
  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> stateCurves_;      // [state][curve] -> binding index
  std::vector<std::vector<int>> transitionParams_;  // [transition][condition] -> parameter
  std::vector<int> anyStateTransitions_;             // transitions from any state, in order
  std::vector<std::vector<int>> stateTransitions_;   // [state] -> its transitions, in order
  std::vector<float> values_;
  int state_ = -1;
  double time_ = 0;  // seconds into the current state
  bool fresh_ = true;  // events at the very start of the state still due
  unsigned serial_ = 0;  // bumps on every state entry; events use it to notice a Play()
  std::unordered_set<std::string> warned_;
  int slot_ = -1;  // index in the system's list while enabled
};

// Steps every enabled animator in the Update phase.
class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& Instance();
  const char* SystemName() const override { return "Animator"; }
  int Order() const override { return 20; }  // after tweens, so animated values win
  void Update() override;
  void Reset() override;

  void Add(Animator* a);
  void Remove(Animator* a);
  size_t count() const { return live_; }

 private:
  AnimatorSystem();
  std::vector<Animator*> list_;
  size_t live_ = 0;
  bool holes_ = false;
};

}  // namespace engine
