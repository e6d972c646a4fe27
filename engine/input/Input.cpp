/*
 * Keeps the pointer and key state that behaviours poll in one file-local struct, fed through a
 * queue. The Feed functions only append to that queue, so nothing a caller polls changes until
 * ProcessFrame runs. ProcessFrame first clears the per-frame flags, then applies the queued events
 * in order. For pointer events it updates the state before calling the event system, so a handler
 * that polls Input sees the pointer as of its own event and not of the later ones. Key events only
 * set flags and are not passed on.
 */
#include "engine/input/Input.h"

#include <array>
#include <deque>

#include "engine/core/Statics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputQueue.h"

namespace engine {

namespace {

struct PendingEvent {
  enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
  Vec2 pos;
  KeyCode key = KeyCode::None;
};

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct State {
  std::deque<PendingEvent> queue;
  Vec2 position{960, 540};
  Vec2 frameStartPosition{960, 540};
  bool held = false;
  bool downThisFrame = false;
  bool upThisFrame = false;
  std::array<bool, kKeys> keyHeld{};
  std::array<bool, kKeys> keyDown{};
  std::array<bool, kKeys> keyUp{};
  bool anyDown = false;
};
State g;

// Codes outside the enum fall back to slot 0, the slot of None. ProcessFrame never sets that slot,
// so an unknown key reads as not pressed instead of indexing past the arrays.
size_t Index(KeyCode k) {
  size_t i = static_cast<size_t>(k);
  return i < kKeys ? i : 0;
}

void Push(PendingEvent e) {
  EventSystem::current();  // make sure someone will deliver it
  g.queue.push_back(e);
}

}  // namespace

bool Input::multiTouchEnabled = false;

BW_STATIC_RESET(Input) { Input::ResetState(); }

void Input::ResetState() {
  g = State{};
  multiTouchEnabled = false;
}

Vec3 Input::mousePosition() { return {g.position.x, g.position.y, 0}; }
bool Input::GetMouseButton(int b) { return b == 0 && g.held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && g.downThisFrame; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g.upThisFrame; }
// The frame of the release still counts one touch, so that a poller can see its Ended phase.
int Input::touchCount() { return (g.held || g.upThisFrame) ? 1 : 0; }

Touch Input::GetTouch(int index) {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  t.position = g.position;
  // Measured from where the pointer stood before this frame's events: starting at (100, 100),
  // moves to (110, 100) and (130, 100) give a delta of (30, 0).
  t.deltaPosition = g.position - g.frameStartPosition;
  // Began is tested first, so a press and release within one frame reads as Began, with no Ended
  // phase to follow.
  if (g.downThisFrame) t.phase = Touch::Phase::Began;
  else if (g.upThisFrame) t.phase = Touch::Phase::Ended;
  else if (t.deltaPosition.SqrLength() > 0) t.phase = Touch::Phase::Moved;
  else t.phase = Touch::Phase::Stationary;
  return t;
}

bool Input::GetKey(KeyCode k) { return k != KeyCode::None && g.keyHeld[Index(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::None && g.keyDown[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::None && g.keyUp[Index(k)]; }
bool Input::anyKeyDown() { return g.anyDown; }
bool Input::anyKey() {
  if (g.held) return true;
  for (bool b : g.keyHeld)
    if (b) return true;
  return false;
}

void Input::FeedPointerDown(Vec2 px) { Push({PendingEvent::Kind::Down, px}); }
void Input::FeedPointerMove(Vec2 px) { Push({PendingEvent::Kind::Move, px}); }
void Input::FeedPointerUp(Vec2 px) { Push({PendingEvent::Kind::Up, px}); }
void Input::FeedKeyDown(KeyCode k) { Push({PendingEvent::Kind::KeyDown, {}, k}); }
void Input::FeedKeyUp(KeyCode k) { Push({PendingEvent::Kind::KeyUp, {}, k}); }
void Input::FeedKeyPress(KeyCode k) {
  FeedKeyDown(k);
  FeedKeyUp(k);
}
int Input::pendingEvents() { return static_cast<int>(g.queue.size()); }

namespace input_detail {

void ProcessFrame(EventSystem& es) {
  g.downThisFrame = g.upThisFrame = g.anyDown = false;
  g.keyDown.fill(false);
  g.keyUp.fill(false);
  g.frameStartPosition = g.position;
  // Events fed by handlers during delivery wait for the next frame.
  std::deque<PendingEvent> events;
  events.swap(g.queue);
  for (const PendingEvent& e : events) {
    switch (e.kind) {
      case PendingEvent::Kind::Down:
        if (g.held) {  // one pointer only: a second finger just moves it
          g.position = e.pos;
          es.HandlePointerMove(e.pos);
          break;
        }
        g.position = e.pos;
        g.held = true;
        g.downThisFrame = true;
        g.anyDown = true;
        es.HandlePointerDown(e.pos);
        break;
      case PendingEvent::Kind::Move:
        g.position = e.pos;
        es.HandlePointerMove(e.pos);
        break;
      case PendingEvent::Kind::Up:
        // A second finger's Down became a move above, so the first Up ends the press and the other
        // finger's Up is dropped here.
        if (!g.held) break;
        g.position = e.pos;
        g.held = false;
        g.upThisFrame = true;
        es.HandlePointerUp(e.pos);
        break;
      case PendingEvent::Kind::KeyDown: {
        size_t i = Index(e.key);
        if (i == 0) break;
        // A repeated KeyDown for a key already held does not count as a new press.
        if (!g.keyHeld[i]) {
          g.keyDown[i] = true;
          g.anyDown = true;
        }
        g.keyHeld[i] = true;
        break;
      }
      case PendingEvent::Kind::KeyUp: {
        size_t i = Index(e.key);
        // A press and release fed together leave keyDown and keyUp both true for the frame while
        // keyHeld is false again.
        if (i == 0 || !g.keyHeld[i]) break;
        g.keyHeld[i] = false;
        g.keyUp[i] = true;
        break;
      }
    }
  }
}

}  // namespace input_detail

}  // namespace engine
