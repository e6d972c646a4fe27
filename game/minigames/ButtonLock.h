#pragma once
// The lock on the buttons behind a popup: each button's collider (a "3D" box, else a 2D
// box) is switched off and its state recorded; the last release gives every one back the
// state it had before the first lock. Locks nest (a popup over a popup), so a second lock
// never records the locked state and no popup can leave every button dead.
#include <vector>

#include "engine/core/GameObject.h"

class ButtonLock {
 public:
  // At most this many buttons are recorded (the size of the scenes' records).
  static constexpr int kCapacity = 10;

  void Lock(const std::vector<engine::Ref<engine::GameObject>>& buttons);
  // Releases one lock; the last one restores. A release without a lock restores the
  // last record again (harmless: nothing is switched on that was off before).
  void Unlock(const std::vector<engine::Ref<engine::GameObject>>& buttons);
  int depth() const { return depth_; }
  // Which buttons were on when the first lock was taken.
  const std::vector<bool>& record() const { return record_; }

 private:
  std::vector<bool> record_ = std::vector<bool>(kCapacity, false);
  int depth_ = 0;
};
