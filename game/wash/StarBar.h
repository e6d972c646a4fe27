#pragma once
// The star bar of a tool, shown over the salon while the tool is in hand: a card with the
// tool's picture, a fill that grows a fifth per star, and five stars that pop in one by
// one. The controller's bar fields are the bars' objects; this behaviour on each holds
// its parts.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class StarBar : public engine::Behaviour {
  BW_COMPONENT(StarBar)
 public:
  engine::Ref<engine::Image> fill;
  std::array<engine::Ref<engine::Image>, 5> stars;  // the k-th star at k - 1

  // Shows a tool's star count: the fill, the earned stars (one not shown yet pops in) and
  // no star above the count.
  void ShowCount(int counter);
  // The fill for a star counter (a fifth per star, full at five).
  void SetCount(int counter);
  // Star s (1..5) pops in; other values change nothing.
  void Light(int s);
  void ClearStars();
  bool StarShown(int s) const;

  // The bar on a bar object, or nullptr.
  static StarBar* Of(engine::GameObject* holder);
  // A bar "name" under parent with the tool's picture ("ui_tool_<id>.svg"), hidden.
  static engine::GameObject* Build(const std::string& name, engine::GameObject* parent, const char* toolId);

  void RemapRefs(const engine::CloneMap& map) override;
};
