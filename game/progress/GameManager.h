#pragma once
// The in-memory copy of the garage coins ("TotalEarnCoins"): the wash sets it when its
// scene starts, the garage after every trade, and the money texts count towards it.
class GameManager {
 public:
  static int _TotalEarnCoin;
};
