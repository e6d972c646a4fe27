#pragma once
// The bunny shop: a candy stall whose item list slides into view, three bunnies coming
// to it one after another, a cotton candy shown big on a darkened screen when tapped, a
// larger shop panel that slides in, and play (through the balloons to the claw machines).
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class BunnyShopScene : public engine::Behaviour {
  BW_COMPONENT(BunnyShopScene)

 public:
  BunnyShopScene();

  std::vector<engine::SpriteRef> _CottonSprt;  // addressed 1-based by the candy buttons
  engine::Ref<engine::Image> _CottonCandyImg;  // child 0 the candy, child 1 a sparkle burst
  engine::Ref<engine::GameObject> _BlackScreen;
  engine::Ref<engine::GameObject> _StopScrolling;
  engine::Ref<engine::GameObject> _Content;
  engine::Ref<engine::GameObject> _Scrollbar;
  std::array<engine::Ref<engine::GameObject>, 3> _bunny;
  engine::Ref<engine::GameObject> _BigShop;
  engine::Ref<engine::GameObject> _BScrollContent;
  engine::Ref<engine::Button> _PlayBtn;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void OnClickCandy(int index);
  void CandyClick();
  engine::Routine OnClickCandy();
  void OnClickPlayBtn();
  engine::Routine OpenBigShop();
  void CloseBigShop();
  void CloseBunnyInidi();
  engine::Routine StartScroll();
  engine::Routine RandomBunny();
  // The back key and the home button: back to the mini-games.
  void btnBackClick();

  bool candyShown() const { return candyShown_; }

 private:
  bool candyShown_ = false;
  bool leaving_ = false;
};
