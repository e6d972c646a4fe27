#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// Lists kept for reuse by a pass that may run inside itself (a callback steps the world
// again, a system ticks the engine): one list per depth, so a nested pass never touches
// the list of the pass around it, and once the lists have grown a pass allocates nothing.
//
//   static NestedScratch<Foo*> scratch;
//   NestedScratch<Foo*>::Use list(scratch);  // empty, this depth's own until it goes
template <class T>
class NestedScratch {
 public:
  class Use {
   public:
    explicit Use(NestedScratch& s) : s_(s) {
      if (s_.lists_.size() <= s_.depth_) s_.lists_.resize(s_.depth_ + 1);  // a deque: growing never moves a list
      list_ = &s_.lists_[s_.depth_++];
      list_->clear();
    }
    ~Use() { --s_.depth_; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    std::vector<T>& operator*() const { return *list_; }
    std::vector<T>* operator->() const { return list_; }

   private:
    NestedScratch& s_;
    std::vector<T>* list_;
  };

 private:
  std::deque<std::vector<T>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace engine
