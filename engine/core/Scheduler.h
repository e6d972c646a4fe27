#pragma once
// Engine-internal bookkeeping of running sequences and named calls. Behaviours use the
// methods on Behaviour; the main loop calls the Resume/Run functions.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Behaviour;

struct SequenceState {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  std::string name;
  Routine::Handle root;                // owned; destroyed when the state ends
  coro::coroutine_handle<> resumePoint;  // innermost suspended frame
  WaitKind kind = WaitKind::NextFrame;
  double target = 0;
  long frame = 0;
  long fixedCount = 0;
  uint64_t waitFor = 0;
  bool done = false;
  bool stopped = false;
  bool running = false;
};

class Scheduler {
 public:
  static Coroutine Start(Behaviour* owner, Routine r, std::string name);
  static void Stop(uint64_t id);
  static void StopAll(Behaviour* owner);
  static void StopNamed(Behaviour* owner, std::string_view name);
  static bool IsRunningNamed(const Behaviour* owner, std::string_view name);
  static bool IsFinished(uint64_t id);  // true when unknown
  static SequenceState* current();
  static void SetWait(const WaitRequest& w, coro::coroutine_handle<> h);

  enum class Phase { Frame, Fixed, EndOfFrame };
  static void Resume(Phase phase);
  static size_t runningCount();

  // Named calls.
  static void AddInvoke(Behaviour* owner, std::string_view name, double delay, double rate);
  static void CancelInvoke(Behaviour* owner, std::string_view name);  // empty name: all
  static bool IsInvoking(const Behaviour* owner, std::string_view name);
  // Calls still pending for the owner under the name (empty: all of them).
  static size_t InvokeCount(const Behaviour* owner, std::string_view name);
  static void RunInvokes();

  static void Reset();
};

}  // namespace engine
