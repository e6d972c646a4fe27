#pragma once
// The machine shop of the claw games: the toy, gift and candy machines stay locked until
// bought with claw coins ("Coins"). A tap on a locked machine asks (price, yes, no); yes
// with enough coins unlocks it for good, no gives the screen back.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MachineShop : public engine::Behaviour {
  BW_COMPONENT(MachineShop)

 public:
  MachineShop();

  static engine::Ref<MachineShop> Instance;

  engine::Ref<engine::GameObject> _MachinePopUp;
  engine::Ref<engine::GameObject> _AskPopUp;
  std::array<engine::Ref<engine::GameObject>, 3> _LockMachine;  // child 0: the lock picture
  // The coin prices of machines 2, 3 and 4 (the toy shop shows them too).
  static constexpr int kPrices[3] = {20, 35, 50};
  int _ToyMachineTotalCoin = kPrices[0];
  int _GiftMachineTotalCoin = kPrices[1];
  int _CandyMachineTotalCoin = kPrices[2];
  engine::Ref<engine::GameObject> _PopUpCoinText;  // child 0 holds the price text
  engine::Ref<engine::GameObject> _PopUpToy_BtnText, _PopUpGift_BtnText, _CandyGift_BtnText;
  int _SceneIndex = 0;
  // Indexed like the machines: entry 2, 3, 4 are the toy, gift and candy machine buttons.
  std::vector<engine::Ref<engine::Button>> _CloseBtnForOpenShop;
  std::array<bool, 7> _CheckBtnDisable{};
  std::vector<engine::Ref<engine::Button>> _CloseBtnForAskPopUp;
  std::array<bool, 5> _CheckBtnDisable_AskPopUp{};
  bool _PopUpOpend = false;
  engine::Ref<engine::GameObject> _ScrollContent;
  engine::Ref<engine::GameObject> _HomeBtn;
  // Ours: the wallet counter, and the machine picture of the ask popup (one per machine).
  engine::Ref<engine::Text> _CoinText;
  std::array<engine::Ref<engine::GameObject>, 3> _AskPicture;

  void Start() override;
  void OnDestroy() override;
  // The locks and the wallet number follow the progress model while the shop is open.
  int storeWatch_ = 0;
  void RemapRefs(const engine::CloneMap& m) override;

  void OnClickMachine(int index);
  void OpenRequest_PopUp(int index);
  void OnClick_UnlockByCoin();
  void CloseShopBtn();
  void CloseAskBtn();
  void DisablePopUp();
  void OpenMachineShop();
  void CloseMachineShop();
  void CheckLock();
  void LoadScene();
  void ActiveScroll();
  void DisableBtnForShop();
  void EnableBtnForShop();
  void DisableBtnForAskPopUp();
  void EnableBtnForAskPopUp();

  // Machines 2, 3, 4 are locked until their key holds 1; 5 is always open.
  static bool IsLocked(int machine);
  int PriceOf(int machine) const;

 private:
  void HideMachinePopUp();
  int shopLocks_ = 0;  // depth of DisableBtnForShop calls not yet given back
  int askLocks_ = 0;
  bool askClosing_ = false;
};
