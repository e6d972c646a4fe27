#pragma once
// Where a watched video's reward goes. The ad layer knows its rewards only by number (the
// table in RewardVideoAdCaller_Ume.h): it logs and toasts each and hands it here. What a
// reward does belongs to the screen that offered it, which takes its numbers when it is
// made (the garage takes its own and the gift boxes'). A reward nobody took pays nothing.
#include <functional>

namespace engine {
class GameObject;
}

namespace rewardsink {

// Pays one reward; `asker` is the button whose video it was (null when asked from code).
using Taker = std::function<void(engine::GameObject* asker)>;

// From now on reward `n` goes to `taker`, in place of any taker before it.
void Take(int n, Taker taker);
// Hands reward `n` to its taker; false when nobody takes it.
bool Deliver(int n, engine::GameObject* asker);

}  // namespace rewardsink
