#include "game/garage/GaragePanels.h"

#include <string>

#include "engine/ui/Mask.h"
#include "game/scenes/SceneKit.h"
#include "game/wash/Gameplay.h"

using namespace engine;
using namespace scenekit;

namespace {
constexpr int kGarages = 10;
}

GaragePanels BuildGaragePanels(Gameplay& gp) {
  GaragePanels out;
  Ref<Gameplay> gpRef = &gp;

  GameObject* offer = HudCanvas("OfferPanleCanvce", 40);
  offer->SetActive(false);
  Shade(offer);
  WashPic(offer, "Panel", "ui_tool_panel.svg", {0, 0}, {1000, 640});
  WashPic(offer, "Coins", "ui_tool_sold.svg", {0, 60}, {420, 300});
  out.sell = UiObject("btnSell", offer, {0, -210}, {190, 190});
  UiImage(out.sell, "wash/ui_tool_ok.svg")->raycastTarget = true;
  gp.OfferPanleCanvce = offer;
  out.offer = offer;

  GameObject* choice = HudCanvas("carSelectionpanle", 45);
  choice->SetActive(false);
  Shade(choice);
  GameObject* strip = UiObject("Garages", choice, {0, 40}, {1000, 640});
  strip->AddComponent<RectMask2D>();
  for (int i = 0; i < kGarages; ++i) {
    GameObject* panel = UiObject("GaragePanel" + std::to_string(i + 1), strip, {i == 0 ? 0.f : 1000.f, 0}, {1000, 640});
    WashPic(panel, "Card", "ui_tool_panel.svg", {0, 0}, {1000, 640});
    WashPic(panel, "Door", "garage_door_closed.svg", {0, -20}, {300, 460});
    gp.garage_panles.push_back(panel);
  }
  GameObject* prev = UiObject("btnPreviousGarage", choice, {-640, 40}, {150, 150});
  UiImage(prev, "wash/ui_tool_next.svg")->raycastTarget = true;
  prev->transform()->SetLocalScale({-1, 1, 1});
  OnClick(prev, [gpRef] {
    if (gpRef) gpRef->privious_panle();
  });
  GameObject* fwd = UiObject("btnNextGarage", choice, {640, 40}, {150, 150});
  UiImage(fwd, "wash/ui_tool_next.svg")->raycastTarget = true;
  OnClick(fwd, [gpRef] {
    if (gpRef) gpRef->Next_panle();
  });
  out.take = UiObject("btnTakeVehicle", choice, {0, -380}, {170, 170});
  UiImage(out.take, "wash/ui_tool_ok.svg")->raycastTarget = true;
  gp.carSelectionpanle = choice;
  out.choice = choice;
  return out;
}
