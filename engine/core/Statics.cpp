/*
 * Collects reset functions and runs them in the order they were registered. The list is created on
 * first use, so it exists whichever file registers first.
 */
#include "engine/core/Statics.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
  static std::vector<std::pair<std::string, std::function<void()>>> r;
  return r;
}
}  // namespace

void RegisterStaticReset(const char* name, std::function<void()> reset) {
  Resets().emplace_back(name, std::move(reset));
}

void RunStaticResets() {
  for (auto& [name, fn] : Resets()) fn();
}

}  // namespace engine
