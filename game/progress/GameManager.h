#pragma once
// The garage coins as the money texts show them right now. The balance itself is
// progress::GarageCoins(); this is only what the texts read, so a count-up can show the
// coins climbing towards the balance. The wash sets it to the balance when its scene
// starts, the garage's count-ups move it, and nothing decides anything by it.
class GameManager {
 public:
  static int _TotalEarnCoin;
};
