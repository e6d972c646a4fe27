#include "game/wash/BannerClearance.h"

#include "engine/core/Transform.h"
#include "game/ads/HouseAdProvider.h"

using namespace engine;

void BannerClearance::Add(GameObject* row) {
  if (row) rows_.push_back({row, row->transform()->anchoredPosition().y});
}

void BannerClearance::Update() {
  // The banner lives across scenes and may come or go at any time (a loading screen asks
  // for it), so it is looked at every frame.
  GameObject* banner = HouseAdProvider::BannerRoot();
  bool up = banner && banner->activeInHierarchy();
  if (up == lifted_) return;
  lifted_ = up;
  for (Row& r : rows_) {
    if (!r.obj) continue;
    Vec2 p = r.obj->transform()->anchoredPosition();
    r.obj->transform()->SetAnchoredPosition({p.x, r.baseY + (up ? kLift : 0.0f)});
  }
}
