#pragma once
// The garage's rewarded videos: what rows 0, 1 and 3 to 7 of the video reward table do
// (see RewardVideoAdCaller_Ume.h). The trade controller and the gift boxes take them when
// they are made; each reward finds the garage of the scene and the box its button sits in
// when it is paid, so taking them again changes nothing.

namespace engine {
class GameObject;
}

namespace garage {

// Takes the garage's rewards from the ad layer.
void TakeVideoRewards();
// Pays reward n for the button `asker` as the garage does; other numbers pay nothing.
void PayVideoReward(int n, engine::GameObject* asker);

}  // namespace garage
