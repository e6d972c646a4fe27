#pragma once
// The templates of the claw scenes, by resource path: the ten toys of every machine
// ("GiftPrefebs/G<machine>/M_Bunny<k>": bunnies, gifts and candy), the start coin, the
// reward coin and the small flying coin. Registering twice is harmless.
#include <string>

#include "engine/core/GameObject.h"

namespace clawtemplates {

inline constexpr int kFirstMachine = 2;
inline constexpr int kLastMachine = 5;
inline constexpr int kToysPerMachine = 10;

void Register();
std::string ToyPath(int machine, int k);
// The toy's picture (also the shelf's picture of it).
std::string ToySprite(int machine, int k);
// What a toy is: 0 bunny, 1 gift, 2 candy.
int ToyKind(int machine, int k);

inline constexpr const char* kStartCoin = "ClawCoins/StartCoin";
inline constexpr const char* kRewardCoin = "ClawCoins/RewardCoin";
inline constexpr const char* kFlyCoin = "ClawCoins/FlyCoin";

// A one-off sparkle burst child "name" on `parent` (inactive until played).
engine::GameObject* SparkleBurst(const std::string& name, engine::GameObject* parent, int order);

}  // namespace clawtemplates
