#pragma once
// The popups of a claw machine scene: the shop for more drops, the shop for more
// shuffles (only one of the two at a time), the reward popup with its coin rain and the
// counter of the visit's winnings. The buttons behind an open popup are locked.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/minigames/ButtonLock.h"

class PopUpManager : public engine::Behaviour {
  BW_COMPONENT(PopUpManager)
 public:
  static engine::Ref<PopUpManager> Instance;

  std::vector<engine::Ref<engine::GameObject>> _DisableBtn;
  engine::Ref<engine::GameObject> _RewardedPopup;
  engine::Ref<engine::GameObject> _RewardedCounter_Popup;
  engine::Ref<engine::GameObject> _ClawMovePopUp;
  engine::Ref<engine::GameObject> _ShufflePopUp;
  bool _StopOverLap = true;

  PopUpManager();
  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void OpenClawMoveShop_PopUp();
  void OpenShuffleMoveShop_PopUp();
  void ClosePopUp();
  engine::Routine OnClickClosePopUp();
  void GetClawMoveWith40Coin();
  void Disablebtn();
  void OpenRewardedPopUp();
  engine::Routine OpenRewardedCounter_PopUp();
  void OnClickNextBtn();
  void DisableBtn();
  void EnableBtn();

  bool rewardOpen() const { return rewardOpen_; }
  const ButtonLock& lock() const { return lock_; }

 private:
  void OpenMoveShop(engine::GameObject* popup);
  ButtonLock lock_;
  bool closing_ = false;
  bool rewardOpen_ = false;
  bool counterOpen_ = false;
  bool leaving_ = false;
};
