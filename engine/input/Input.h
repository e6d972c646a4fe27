#pragma once
// Pointer and key state as behaviours poll it. One pointer (mouse or a single finger).
// The platform layer and the script driver feed events; they take effect at the start
// of the next frame, in the order fed, and the event system dispatches each of them in
// turn, so a press and a release fed in the same frame still make a click.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
};

class Input {
 public:
  // Reference pixels of the 1920x1080 frame, origin bottom-left.
  static Vec3 mousePosition();
  static bool GetMouseButton(int button);      // held (button 0 only)
  static bool GetMouseButtonDown(int button);  // went down during this frame
  static bool GetMouseButtonUp(int button);    // went up during this frame
  static int touchCount();
  static Touch GetTouch(int index);

  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool anyKey();
  static bool anyKeyDown();

  // Kept for the game's "multi-touch off" switch; there is only ever one pointer.
  static bool multiTouchEnabled;

  // ---- fed by the platform layer / script driver ----
  static void FeedPointerDown(Vec2 px);
  static void FeedPointerMove(Vec2 px);
  static void FeedPointerUp(Vec2 px);
  static void FeedKeyDown(KeyCode k);
  static void FeedKeyUp(KeyCode k);
  // A key pressed and released in the same frame (the script driver's "key back").
  static void FeedKeyPress(KeyCode k);
  static int pendingEvents();

  // Internal, for the event system: drops every state and queued event.
  static void ResetState();
};

}  // namespace engine
