/*
 * Builds the toy shelf and the coin bar in code and wires them to their managers. BuildShelf
 * filters the machine list, derives a grid from the number of toys, then fills the popup with
 * slots whose order matches the manager's 1-based numbering. BuildCoinBar makes the bar and wallet
 * label and hands both to a new CoinHandler. Both register the claw templates first and return raw
 * pointers to what they made.
 */
#include "game/minigames/ShelfBuilder.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/minigames/ClawKit.h"
#include "game/minigames/ClawTemplates.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/ShelveManager.h"
#include "game/shell/BackKeyButton.h"

using namespace engine;
using clawkit::kPopupOrder;
using clawkit::kPopupTopOrder;

// Machine 3, toy 2 gives "Shelf_G3_2". Stored counts are looked up by this text, so changing the
// format would cut shelves off from the counts already saved.
std::string ShelfSlotName(int machine, int k) {
  return "Shelf_G" + std::to_string(machine) + "_" + std::to_string(k);
}

ShelfParts BuildShelf(const std::vector<int>& machines, Vec3 buttonPos, const std::string& buttonName) {
  clawtemplates::Register();
  ShelfParts out;
  GameObject* root = GameObject::Create("Shelf");
  out.manager = root->AddComponent<ShelveManager>();
  ShelveManager* mgr = out.manager;

  std::vector<int> valid;
  for (int m : machines)
    if (m >= clawtemplates::kFirstMachine && m <= clawtemplates::kLastMachine) valid.push_back(m);
  // The grid is rounded up to whole rows: 8 slots use 5 columns and (8 + 4) / 5 = 2 rows, 12 slots
  // use 10 columns and (12 + 9) / 10 = 2 rows. With no valid machine the panel still gets one row.
  const int slots = static_cast<int>(valid.size()) * clawtemplates::kToysPerMachine;
  const bool big = slots <= 10;
  const int columns = big ? 5 : 10;
  const int rows = std::max(1, (slots + columns - 1) / columns);
  const float cell = big ? 2.3f : 1.45f;  // world units per slot (230 or 145 reference pixels)

  GameObject* popup = GameObject::Create("ShelfPopUp", root, false);
  // CloseShopRoutine shrinks the popup back to this same 0.01 height, so the first opening grows
  // like later ones.
  popup->transform()->SetLocalScale({1, 0.01f, 1});  // a flat box still has an area
  clawkit::Veil(popup, clawkit::kVeilOrder);
  GameObject* panel = GameObject::Create("ShelfPanel", popup);
  auto* sr = panel->AddComponent<SpriteRenderer>();
  // Sizes are in pixels at 100 per world unit, so dividing by 200 below gives half the panel, the
  // distance from its centre to an edge.
  const Vec2 panelPx{columns * cell * 100 + 160, rows * cell * 100 + 300};
  sr->sprite = MakeSprite("claw/shelf_panel.svg", panelPx);
  sr->sortingLayerName = "UI";
  sr->sortingOrder = kPopupOrder;
  clawkit::Label("ShelfTitle", popup, "", 60, {0, panelPx.y / 200 - 0.75f, 0}, "UI", kPopupTopOrder);
  // Centres the grid, lowered by 0.35 to leave room for the title. For 8 slots, top is 0.8 and
  // left is -4.6, so slot 7 lands in the second column and row at (-2.3, -1.5).
  const float top = (rows - 1) * cell / 2 - 0.35f;
  const float left = -(columns - 1) * cell / 2;
  int index = 0;
  for (int m : valid)
    for (int k = 1; k <= clawtemplates::kToysPerMachine; ++k) {
      const int n = ++index;
      const Vec3 at{left + ((n - 1) % columns) * cell, top - ((n - 1) / columns) * cell, 0};
      const Vec2 px{cell * 100 - 12, cell * 100 - 12};
      // The callback keeps the raw manager pointer, so the manager must live as long as its
      // buttons. It passes n, which matches the push_back order below.
      GameObject* slot = clawkit::WorldButton(ShelfSlotName(m, k), popup, "claw/shelf_slot.svg", px, at, "UI",
                                              kPopupOrder + 2, [mgr, n] { mgr->GetBunnyFromShelve(n); });
      // The toy is created before the count label because SetBunnyValue reads them as child 0 and
      // child 1.
      GameObject* pic = GameObject::Create("Toy", slot);
      pic->transform()->SetLocalPosition({0, 0.08f, 0});
      auto* p = pic->AddComponent<SpriteRenderer>();
      p->sprite = MakeSprite(clawtemplates::ToySprite(m, k), {px.x * 0.62f, px.y * 0.62f});
      p->sortingLayerName = "UI";
      p->sortingOrder = kPopupOrder + 3;
      // The count sits on the tile's own band under the toy, well inside its edge.
      clawkit::Label("Count", slot, "", big ? 40 : 26, {0, -cell * 0.31f, 0}, "UI", kPopupOrder + 4);
      mgr->_ShelveBunny.push_back(slot);
    }
  // Back closes the shelf, as its cross does.
  BackKeyButton::Mark(clawkit::WorldButton("ShelfClose", popup, "claw/close.svg", {150, 150},
                                           {panelPx.x / 200 - 0.35f, panelPx.y / 200 - 0.35f, 0}, "UI",
                                           kPopupTopOrder, [mgr] { mgr->CloseShop(); }));
  mgr->_ShelfObj = popup;
  out.popup = popup;
  // Made outside the popup, so it stays visible while the shelf is hidden.
  out.button = clawkit::WorldButton(buttonName, nullptr, "claw/shelf_button.svg", {180, 180}, buttonPos, "UI",
                                    clawkit::kHudOrder, [mgr] { mgr->OpenShop(); });
  return out;
}

CoinBarParts BuildCoinBar(Vec3 barPos) {
  clawtemplates::Register();
  CoinBarParts out;
  GameObject* bar = GameObject::Create("CoinBar");
  bar->transform()->SetPosition(barPos);
  auto* sr = bar->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite("claw/coin_bar.svg", {380, 130});
  sr->sortingLayerName = "UI";
  sr->sortingOrder = clawkit::kHudOrder;
  TextMesh* wallet = clawkit::Label("WalletText", bar, "0", 64, {0.45f, 0.02f, 0}, "UI", clawkit::kHudOrder + 1,
                                    Color::Hex(0xffffff));
  GameObject* g = GameObject::Create("CoinHandler");
  out.handler = g->AddComponent<CoinHandler>();
  out.handler->_CoinBar = bar;
  out.handler->_WalletText = wallet;
  // These loads go by template name, which is why Register runs at the top.
  out.handler->_CoinPrefeb = Resources::Load(clawtemplates::kFlyCoin);
  out.handler->_LevelCompleteCoinPrefeb = Resources::Load(clawtemplates::kRewardCoin);
  clawkit::SoundObject("DropCoinSnd", g, "coin", 0.5f);
  clawkit::SoundObject("CountCoinSnd", g, "count_tick", 0.45f, true);
  clawkit::SoundObject("CoinTapSnd", g, "coin", 0.7f);
  out.bar = bar;
  return out;
}
