#pragma once
// A list of callbacks a UI element calls when something happens to it (a click, a
// scroll). Scenes wire buttons to behaviours with AddListener.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener f) {
    if (!f) return 0;
    listeners_.emplace_back(++lastId_, std::move(f));
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener in the order added. A listener may add or remove listeners:
  // this call still runs the list as it was when it started.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& l : snapshot) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace engine
