#pragma once
// The coin drop that opens a claw visit: five coins fly out of the coin bar and spread
// over the screen, and the child drags each one into the machine's slot. Coins that are
// still out after a while drop in by themselves, so a visit never stalls here.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class GameStartCash : public engine::Behaviour {
  BW_COMPONENT(GameStartCash)
 public:
  static engine::Ref<GameStartCash> Instance;
  static constexpr int kCoins = 5;
  // Seconds after the last coin is out before the ones left drop in by themselves.
  static constexpr float kAutoInsertSeconds = 20;

  engine::Ref<engine::GameObject> _CoinPrefeb;
  std::vector<engine::Vec3> _GeneratePos;
  std::vector<int> _RendomPos = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Vec3 _CoinBar;
  engine::Vec3 _SlotPos{-3.64f, -0.33f, 0};  // where the coins go in (ours: for the drop-in)
  std::vector<engine::Ref<engine::GameObject>> _DisableCollider;

  GameStartCash();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  engine::Routine InstantiateCoin();
  engine::Routine ActiveHand(engine::GameObject* _CurentCoin);
  void DisableCollider();
  void EnableCollider();
  void Reshuffle(std::vector<int>& Num);
  void AutoInsertCoins();
  void _DisablePopUp() { CoinDropComplete(); }

  // The fifth coin is in: the start popup closes and the target board takes over.
  static void CoinDropComplete();

 private:
  bool complete_ = false;
};
