/*
 * Builds the claw scenes' toys and coins in code and registers each builder under a resource path.
 * Toys vary through ToyKind, which decides the picture size and the collider's shape, while tag,
 * scripts and child objects are the same for every kind. Picture makes the sprite objects, and
 * SparkleBurst adds the coins' inactive particle bursts.
 */
#include "game/minigames/ClawTemplates.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "game/effects/ParticlePresets.h"
#include "game/minigames/ColliderScr.h"
#include "game/minigames/CoinMethod.h"

using namespace engine;

namespace clawtemplates {

std::string ToyPath(int machine, int k) {
  return "GiftPrefebs/G" + std::to_string(machine) + "/M_Bunny" + std::to_string(k);
}

std::string ToySprite(int machine, int k) {
  return "claw/toys/g" + std::to_string(machine) + "_" + std::to_string(k) + ".svg";
}

// Machines 2 to 4 hold one kind each. The default, reached by machine 5, mixes them: toys 1 to 4
// are kind 0, 5 to 7 kind 1 and 8 to 10 kind 2.
int ToyKind(int machine, int k) {
  switch (machine) {
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    default: return k <= 4 ? 0 : (k <= 7 ? 1 : 2);
  }
}

GameObject* SparkleBurst(const std::string& name, GameObject* parent, int order) {
  GameObject* g = GameObject::Create(name, parent, false);
  auto* ps = g->AddComponent<ParticleSystem>();
  ParticlePresets::Stars(*ps);
  ps->sortingLayerName = "UI";
  ps->sortingOrder = order;
  return g;
}

namespace {

GameObject* Picture(const std::string& name, GameObject* parent, const std::string& path, Vec2 px, Vec3 pos,
                    const std::string& layer, int order, bool active = true) {
  GameObject* g = GameObject::Create(name, parent, active);
  g->transform()->SetLocalPosition(pos);
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(path, px);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return g;
}

// Points on an ellipse around (0, cy), counter-clockwise from its right end. With n = 10 they lie
// 36 degrees apart; for rx 0.5 and cy -0.12 the first is (0.5, -0.12). The start is not repeated
// at the end.
std::vector<Vec2> RoundShape(float rx, float ry, float cy, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * i / n;
    pts.push_back({rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return pts;
}

GameObject* BuildToy(int machine, int k, GameObject* parent) {
  GameObject* toy = GameObject::Create("M_Bunny" + std::to_string(k), parent);
  // Gifts and candy carry this tag too: ClawTrigger catches nothing that is tagged otherwise.
  toy->tag = "Bunny";
  const int kind = ToyKind(machine, k);
  const Vec2 px = kind == 0 ? Vec2{110, 130} : (kind == 1 ? Vec2{110, 110} : Vec2{130, 96});
  auto* sr = toy->AddComponent<SpriteRenderer>();
  sr->sprite = MakeSprite(ToySprite(machine, k), px);
  sr->sortingLayerName = "Vehicle";
  // A machine's toys get orders 6 to 15, so k settles which overlaps which; badge, shine and
  // sparkle at 30 and 31 draw above them all.
  sr->sortingOrder = 5 + k;
  if (kind == 1) {
    auto* box = toy->AddComponent<BoxCollider2D>();
    box->size = {0.98f, 0.98f};
    box->sharedMaterial = {0.6f, 0.05f};
  } else {
    auto* poly = toy->AddComponent<PolygonCollider2D>();
    poly->SetPath(kind == 0 ? RoundShape(0.5f, 0.5f, -0.12f, 10) : RoundShape(0.62f, 0.4f, 0, 10));
    poly->sharedMaterial = {0.6f, 0.1f};
  }
  // This 3D trigger sits beside the 2D collider; the claw's grab sensor answers to 2D contacts.
  auto* sphere = toy->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 0.4f;
  toy->AddComponent<ColliderScr>();
  GameObject::Create("TagHolder", toy);
  Picture("Badge", toy, "claw/toy_badge.svg", {60, 60}, {0.32f, 0.36f, 0}, "Vehicle", 30, false);
  Picture("Shine", toy, "claw/toy_shine.svg", {40, 40}, {-0.22f, 0.18f, 0}, "Vehicle", 31);
  Picture("Sparkle", toy, "claw/toy_sparkle.svg", {34, 34}, {0.3f, -0.28f, 0}, "Vehicle", 31);
  return toy;
}

// Picture, box and CoinMethod sit on the body. The hand is the body's sibling, so moving or
// scaling the body does not carry it along.
GameObject* BuildStartCoin(GameObject* parent) {
  GameObject* coin = GameObject::Create("StartCoin", parent);
  GameObject* body = Picture("CoinBody", coin, "claw/coin_big.svg", {300, 300}, {0, 0, 0}, "UI", 62);
  auto* box = body->AddComponent<BoxCollider>();
  box->size = {3, 3, 1};
  box->isTrigger = true;
  auto* m = body->AddComponent<CoinMethod>();
  m->_CoinTrun = MakeSprite("claw/coin_edge.svg", {90, 300});
  SparkleBurst("Sparkle", body, 63);
  Picture("Hand", coin, "claw/hand.svg", {220, 220}, {0.9f, -1.0f, 0}, "UI", 64, false);
  return coin;
}

GameObject* BuildRewardCoin(GameObject* parent) {
  GameObject* coin = Picture("RewardCoin", parent, "claw/coin_big.svg", {190, 190}, {0, 0, 0}, "UI", 62);
  auto* box = coin->AddComponent<BoxCollider>();
  box->size = {1.9f, 1.9f, 1};
  auto* m = coin->AddComponent<CoinMethod>();
  m->tapToCollect = true;
  SparkleBurst("Sparkle", coin, 63);
  return coin;
}

GameObject* BuildFlyCoin(GameObject* parent) {
  return Picture("FlyCoin", parent, "claw/coin_small.svg", {90, 90}, {0, 0, 0}, "UI", 70);
}

}  // namespace

void Register() {
  for (int m = kFirstMachine; m <= kLastMachine; ++m)
    for (int k = 1; k <= kToysPerMachine; ++k) {
      const std::string path = ToyPath(m, k);
      // m and k are captured by value, because the loop variables are gone once a builder runs
      // later.
      if (!Resources::Has(path)) Resources::Register(path, [m, k](GameObject* parent) { return BuildToy(m, k, parent); });
    }
  if (!Resources::Has(kStartCoin)) Resources::Register(kStartCoin, BuildStartCoin);
  if (!Resources::Has(kRewardCoin)) Resources::Register(kRewardCoin, BuildRewardCoin);
  if (!Resources::Has(kFlyCoin)) Resources::Register(kFlyCoin, BuildFlyCoin);
}

}  // namespace clawtemplates
