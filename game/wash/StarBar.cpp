/*
 * Builds a tool's star bar and keeps its fill and its five stars in step with a count. ShowCount
 * drives both, while SetCount and Light change one each, so a caller using those singly has to
 * keep the two matching. Whether a star counts as shown is read back from its enabled flag.
 */
#include "game/wash/StarBar.h"

#include "engine/tween/Tween.h"
#include "game/kit/SceneKit.h"

using namespace engine;
using namespace scenekit;

void StarBar::ShowCount(int counter) {
  SetCount(counter);
  for (int k = 1; k <= static_cast<int>(stars.size()); ++k) {
    if (k > counter) {
      if (stars[k - 1]) stars[k - 1]->SetEnabled(false);
    } else if (!StarShown(k)) {
      // Stars already on are skipped so their scale tween does not start again: going from 2 to 3
      // lights star 3 alone.
      Light(k);
    }
  }
}

void StarBar::SetCount(int counter) {
  if (fill) fill->fillAmount = counter * 0.2f;
}

void StarBar::Light(int s) {
  if (s < 1 || s > static_cast<int>(stars.size()) || !stars[s - 1]) return;
  Image* star = stars[s - 1].get();
  star->SetEnabled(true);
  DOScale(star->transform(), Vec3{0.4f, 0.4f, 0.4f}, 1);
}

void StarBar::ClearStars() {
  for (auto& s : stars)
    if (s) s->SetEnabled(false);
}

bool StarBar::StarShown(int s) const {
  return s >= 1 && s <= static_cast<int>(stars.size()) && stars[s - 1] && stars[s - 1]->enabled();
}

StarBar* StarBar::Of(GameObject* holder) { return holder ? holder->GetComponent<StarBar>() : nullptr; }

void StarBar::RemapRefs(const CloneMap& map) {
  // Maps the stored references through the clone map, part by part.
  map.Remap(fill);
  for (auto& s : stars) map.Remap(s);
}

GameObject* StarBar::Build(const std::string& name, GameObject* parent, const char* toolId) {
  GameObject* g = UiObject(name, parent, {0, 0}, {560, 150}, false);
  auto* bar = g->AddComponent<StarBar>();
  UiImage(UiObject("Card", g, {0, 0}, {560, 150}), "wash/ui_tool_bar.svg");
  Image* fill = UiImage(UiObject("Fill", g, {55, 17}, {370, 36}), "wash/ui_tool_bar_fill.svg");
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  fill->fillAmount = 0;
  bar->fill = fill;
  UiImage(UiObject("Icon", g, {-200, 0}, {130, 130}), std::string("wash/ui_tool_") + toolId + ".svg");
  GameObject* slots = UiObject("Slots", g, {55, -38}, {370, 60});
  GameObject* row = UiObject("Stars", g, {55, -38}, {370, 60});
  for (int k = 0; k < 5; ++k) {
    // Positions are centred on the row: k = 0 gives x = -148, k = 2 gives 0 and k = 4 gives 148.
    const Vec2 at{(k - 2) * 74.f, 0};
    UiImage(UiObject("Slot" + std::to_string(k + 1), slots, at, {56, 56}), "wash/ui_tool_star_off.svg");
    Image* s = UiImage(UiObject("Star" + std::to_string(k + 1), row, at, {56, 56}), "wash/ui_tool_star_on.svg");
    s->SetEnabled(false);
    bar->stars[k] = s;
  }
  return g;
}
