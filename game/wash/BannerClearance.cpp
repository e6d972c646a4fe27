#include "game/wash/BannerClearance.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void BannerClearance::Add(GameObject* row) {
  if (row) rows_.push_back({row, row->transform()->anchoredPosition().y});
}

void BannerClearance::Update() {
  // The banner lives across scenes and may come or go at any time (a loading screen asks
  // for it). Once found it is watched; until then it is looked for now and then, as the
  // walk over the whole scene is not free.
  if (!banner_) {
    searchIn_ -= Time::unscaledDeltaTime;
    if (searchIn_ <= 0) {
      searchIn_ = kSearchEvery;
      banner_ = GameObject::Find(std::string("/") + kBannerName, true);
    }
  }
  bool up = banner_ && banner_->activeInHierarchy();
  if (up == lifted_) return;
  lifted_ = up;
  for (Row& r : rows_) {
    if (!r.obj) continue;
    Vec2 p = r.obj->transform()->anchoredPosition();
    r.obj->transform()->SetAnchoredPosition({p.x, r.baseY + (up ? kLift : 0.0f)});
  }
}
