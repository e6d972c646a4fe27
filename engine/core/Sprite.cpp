/*
 * Maps sorting layer names to draw orders in one shared table, which renderers query by name.
 * Defining a name again replaces its order, and the registered static reset leaves only "Default"
 * at 0.
 */
#include "engine/core/Sprite.h"

#include <unordered_map>

#include "engine/core/Statics.h"

namespace engine {
namespace {
std::unordered_map<std::string, int>& Layers() {
  static std::unordered_map<std::string, int> l{{"Default", 0}};
  return l;
}
}  // namespace

BW_STATIC_RESET(SortingLayers) { SortingLayers::Reset(); }

void SortingLayers::Define(const std::string& name, int order) { Layers()[name] = order; }
int SortingLayers::Order(const std::string& name) {
  auto it = Layers().find(name);
  return it == Layers().end() ? 0 : it->second;
}
void SortingLayers::Reset() {
  Layers().clear();
  Layers()["Default"] = 0;
}

}  // namespace engine
