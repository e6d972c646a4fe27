#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);
//     ...
//     co_await OtherSequence();   // runs another sequence to its end
//   }
//   StartCoroutine(Blink());
//
// A sequence belongs to the behaviour that started it. It stops, and its frame is
// freed, when that behaviour is destroyed, its object is deactivated, or it is stopped
// by handle or by name. A stopped sequence never resumes.
// Write sequences as member functions or free functions taking values: never as
// capturing lambdas, and never with reference parameters that outlive the first wait.
#include "engine/core/CoroutineTypes.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Behaviour;
struct SequenceState;

#if !BW_SYMMETRIC_TRANSFER
// Hands over to h: the scheduler resumes it as soon as the running sequence suspends.
void ResumeNext(coro::coroutine_handle<> h) noexcept;
#endif

// The return type of every timed sequence.
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
#if BW_SYMMETRIC_TRANSFER
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
#else
    void await_suspend(Handle h) noexcept;
#endif
    void await_resume() noexcept {}
  };

  struct promise_type {
    coro::coroutine_handle<> continuation;  // the sequence waiting for this one
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a Routine runs it nested, inside the awaiting sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
#if BW_SYMMETRIC_TRANSFER
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
#else
  void await_suspend(coro::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    ResumeNext(h_);
  }
#endif
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// A started sequence, as returned by StartCoroutine. Awaiting it waits for its end.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool await_ready() const noexcept;
  void await_suspend(coro::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

enum class WaitKind { NextFrame, Seconds, RealSeconds, FixedStep, EndOfFrame, Sequence };

// What a suspended sequence waits for.
struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  uint64_t sequence = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

// Scaled game time.
inline WaitRequest WaitForSeconds(double s) { return {WaitKind::Seconds, s, 0}; }
// Unscaled real time (keeps running while the game is paused with timeScale 0).
inline WaitRequest WaitForSecondsRealtime(double s) { return {WaitKind::RealSeconds, s, 0}; }
inline WaitRequest NextFrame() { return {WaitKind::NextFrame, 0, 0}; }
inline WaitRequest FixedStep() { return {WaitKind::FixedStep, 0, 0}; }
inline WaitRequest EndOfFrame() { return {WaitKind::EndOfFrame, 0, 0}; }

}  // namespace engine
