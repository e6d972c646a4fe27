/*
 * Runs timed sequences and delayed named calls for behaviours. Start stores a routine in g_states
 * and runs it to its first wait; SetWait records where and on what it waits, and Resume later
 * continues those that are due in the given phase. g_current is the sequence being run and also
 * protects the list: while it is set, stopping only marks a state, and Sweep frees it once the
 * outermost run is over. Named calls sit in a list of their own, which RunInvokes works through.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Slack in seconds, so a rounding error in the summed time does not hold a wait back for another
// frame.
constexpr double kEps = 1e-6;

// Held by pointer, so g_current and the list in Resume stay valid when a new sequence makes the
// vector grow.
std::vector<std::unique_ptr<SequenceState>> g_states;
SequenceState* g_current = nullptr;
uint64_t g_nextId = 1;

struct InvokeEntry {
  uint64_t id;
  Behaviour* owner;
  std::string name;
  double next;
  double rate;  // < 0: once
  bool cancelled = false;
};
std::vector<InvokeEntry> g_invokes;
uint64_t g_nextInvokeId = 1;

#if !BW_SYMMETRIC_TRANSFER
coro::coroutine_handle<> g_next;  // the sequence handed over to, resumed by RunState
#endif

void RunState(SequenceState* s) {
  if (s->done || s->stopped || !s->resumePoint) return;
  // A sequence may start another from its own body; putting the previous one back afterwards files
  // the outer sequence's next wait under its own state.
  SequenceState* prev = g_current;
  g_current = s;
  s->running = true;
  coro::coroutine_handle<> h = s->resumePoint;
  // Cleared before resuming, because the next wait sets it again during the run.
  s->resumePoint = {};
  h.resume();
#if !BW_SYMMETRIC_TRANSFER
  // Hand-overs (a nested sequence starting or ending) resume here, one after another.
  while (g_next) std::exchange(g_next, {}).resume();
#endif
  s->running = false;
  g_current = prev;
}

void Sweep() {
  // Frames go when their sequence has ended and is not on the call stack.
  auto it = std::remove_if(g_states.begin(), g_states.end(), [](const std::unique_ptr<SequenceState>& s) {
    if ((s->done || s->stopped) && !s->running) {
      if (s->root) s->root.destroy();
      s->root = {};
      return true;
    }
    return false;
  });
  g_states.erase(it, g_states.end());
}

// Timed and next-frame waits need a later frame than the one they were set in, so even a wait of 0
// seconds lasts until the next frame. A wait of 0.5 s set at 2.0 is due on the first later frame
// with time at or above 2.499999.
bool Due(const SequenceState& s, Scheduler::Phase phase) {
  if (s.done || s.stopped || s.running || !s.resumePoint) return false;
  switch (s.kind) {
    case WaitKind::NextFrame:
      return phase == Scheduler::Phase::Frame && Time::frameCount > s.frame;
    case WaitKind::Seconds:
      return phase == Scheduler::Phase::Frame && Time::frameCount > s.frame && Time::time + kEps >= s.target;
    case WaitKind::RealSeconds:
      return phase == Scheduler::Phase::Frame && Time::frameCount > s.frame &&
             Time::realtimeSinceStartup + kEps >= s.target;
    case WaitKind::FixedStep:
      return phase == Scheduler::Phase::Fixed && Time::fixedStepCount > s.fixedCount;
    case WaitKind::EndOfFrame:
      return phase == Scheduler::Phase::EndOfFrame;
    case WaitKind::Sequence:
      // Resume tests this before it runs anything, so when the awaited sequence ends during a
      // Frame pass, the waiter goes on in the following one.
      return phase == Scheduler::Phase::Frame && Scheduler::IsFinished(s.waitFor);
  }
  return false;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  // A sequence must never take the game down; report and end it.
  try {
    // Rethrown only to learn its type. Once this function returns, the routine ends as if it had
    // finished normally, so a caller waiting for a nested routine carries on.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Timed sequence failed: ") + e.what());
  } catch (...) {
    Log::Error("Timed sequence failed");
  }
}

#if BW_SYMMETRIC_TRANSFER
coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested routine returns control to the one that awaited it; only the outermost has no
  // continuation, and its end marks the whole sequence done.
  if (auto c = h.promise().continuation) return c;
  if (g_current) g_current->done = true;
  return coro::noop_coroutine();
}
#else
// Leaves the handle for the loop in RunState instead of resuming it here, so a long chain of
// nested routines does not deepen the call stack.
void ResumeNext(coro::coroutine_handle<> h) noexcept { g_next = h; }

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto c = h.promise().continuation) {
    g_next = c;
    return;
  }
  if (g_current) g_current->done = true;
}
#endif

bool Coroutine::await_ready() const noexcept { return Scheduler::IsFinished(id); }
void Coroutine::await_suspend(coro::coroutine_handle<> h) const noexcept {
  Scheduler::SetWait(WaitRequest{WaitKind::Sequence, 0, id}, h);
}
void WaitRequest::await_suspend(coro::coroutine_handle<> h) const noexcept { Scheduler::SetWait(*this, h); }

SequenceState* Scheduler::current() { return g_current; }

void Scheduler::SetWait(const WaitRequest& w, coro::coroutine_handle<> h) {
  SequenceState* s = g_current;
  if (!s) {
    Log::Error("A timed sequence waited outside the scheduler; it will not resume");
    return;
  }
  // The handle may belong to a nested routine; it is stored with the whole sequence, so Resume
  // continues at the innermost wait.
  s->resumePoint = h;
  s->kind = w.kind;
  s->frame = Time::frameCount;
  s->fixedCount = Time::fixedStepCount;
  s->waitFor = w.sequence;
  if (w.kind == WaitKind::Seconds) s->target = Time::time + w.seconds;
  else if (w.kind == WaitKind::RealSeconds) s->target = Time::realtimeSinceStartup + w.seconds;
}

Coroutine Scheduler::Start(Behaviour* owner, Routine r, std::string name) {
  if (!r.valid()) return {};
  auto st = std::make_unique<SequenceState>();
  st->id = g_nextId++;
  st->owner = owner;
  st->name = std::move(name);
  st->root = r.release();
  st->resumePoint = st->root;
  SequenceState* raw = st.get();
  g_states.push_back(std::move(st));
  // Runs at once up to its first wait, like the classic engines do.
  RunState(raw);
  // The id is read before Sweep, which frees the state if the routine already ended in its first
  // run.
  Coroutine c{raw->id};
  if (!g_current) Sweep();
  return c;
}

// A sequence that stops itself still runs on to its next wait; it is just not resumed after that.
void Scheduler::Stop(uint64_t id) {
  for (auto& s : g_states)
    if (s->id == id) s->stopped = true;
  if (!g_current) Sweep();
}

void Scheduler::StopAll(Behaviour* owner) {
  for (auto& s : g_states)
    if (s->owner == owner) s->stopped = true;
  if (!g_current) Sweep();
}

void Scheduler::StopNamed(Behaviour* owner, std::string_view name) {
  for (auto& s : g_states)
    if (s->owner == owner && s->name == name) s->stopped = true;
  if (!g_current) Sweep();
}

bool Scheduler::IsRunningNamed(const Behaviour* owner, std::string_view name) {
  for (auto& s : g_states)
    if (s->owner == owner && s->name == name && !s->done && !s->stopped) return true;
  return false;
}

bool Scheduler::IsFinished(uint64_t id) {
  for (auto& s : g_states)
    if (s->id == id) return s->done || s->stopped;
  // Ended states are swept from the list, so an unknown id counts as finished and awaiting it does
  // not suspend.
  return true;
}

void Scheduler::Resume(Phase phase) {
  // Sequences started while resuming already ran their first part; they wait for
  // their next turn, so only the ones present now are looked at.
  std::vector<SequenceState*> due;
  for (auto& s : g_states)
    if (Due(*s, phase)) due.push_back(s.get());
  // Until s is found in the list again only its address is compared, as the state behind it may be
  // gone.
  for (SequenceState* s : due) {
    // An earlier sequence may have stopped this one in the meantime.
    bool alive = std::any_of(g_states.begin(), g_states.end(), [s](auto& p) { return p.get() == s; });
    if (alive && !s->stopped) RunState(s);
  }
  if (!g_current) Sweep();
}

size_t Scheduler::runningCount() { return g_states.size(); }

void Scheduler::AddInvoke(Behaviour* owner, std::string_view name, double delay, double rate) {
  // A negative delay counts as 0. New entries go at the end, so ids rise along the list, which
  // RunInvokes relies on to stop at the first new one.
  g_invokes.push_back({g_nextInvokeId++, owner, std::string(name), Time::time + std::max(0.0, delay), rate});
}

void Scheduler::CancelInvoke(Behaviour* owner, std::string_view name) {
  // Only marks the entries: a method called by RunInvokes may cancel, and erasing here would shift
  // the list under its index.
  for (auto& e : g_invokes)
    if (e.owner == owner && (name.empty() || e.name == name)) e.cancelled = true;
}

size_t Scheduler::InvokeCount(const Behaviour* owner, std::string_view name) {
  size_t n = 0;
  for (auto& e : g_invokes)
    if (!e.cancelled && e.owner == owner && (name.empty() || e.name == name)) ++n;
  return n;
}

bool Scheduler::IsInvoking(const Behaviour* owner, std::string_view name) {
  for (auto& e : g_invokes)
    if (!e.cancelled && e.owner == owner && (name.empty() || e.name == name)) return true;
  return false;
}

void Scheduler::RunInvokes() {
  // Calls that come due several times within one long frame catch up (bounded), so a
  // 0.02 s repeating call keeps its cadence at 60 frames per second.
  const uint64_t lastId = g_nextInvokeId;
  for (size_t i = 0; i < g_invokes.size(); ++i) {
    if (g_invokes[i].id >= lastId) break;  // added during this pass: next frame
    // With rate 0.02, next 1.00 and time 1.05, the call is made for 1.00, 1.02 and 1.04, then next
    // is 1.06 and the loop ends. Beyond 16 calls the rest stays owed to later passes.
    for (int guard = 0; guard < 16; ++guard) {
      InvokeEntry& e = g_invokes[i];
      if (e.cancelled || Time::time + kEps < e.next) break;
      // Copied because the call may add entries and move the list, which leaves e dangling.
      Behaviour* owner = e.owner;
      std::string name = e.name;
      // Settled before the call, so inside its own method a single call no longer counts as
      // pending and can be invoked afresh.
      if (e.rate < 0) e.cancelled = true;
      else e.next += std::max(e.rate, 1e-4);
      if (!owner->CallMethod(name))
        Log::Warning("Invoke: no method \"" + name + "\" on " +
                     (owner->gameObject() ? owner->gameObject()->name : std::string("?")));
      // The call may have added entries (reallocation): re-read by index.
      if (i >= g_invokes.size()) break;
    }
  }
  g_invokes.erase(std::remove_if(g_invokes.begin(), g_invokes.end(), [](auto& e) { return e.cancelled; }),
                  g_invokes.end());
}

// The id counters are left running, so a Coroutine kept from before cannot match a sequence
// started later.
void Scheduler::Reset() {
  for (auto& s : g_states) s->stopped = true;
  g_current = nullptr;
  Sweep();
  g_states.clear();
  g_invokes.clear();
}

}  // namespace engine
