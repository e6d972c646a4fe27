#pragma once
// The toy shelf: a stored count per toy kind (each shelf slot's object name is its key),
// a shelf popup, toys traded back for five flying coins each, and the lock on the buttons
// behind the shelf. One per claw machine scene and in the shop scene.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/minigames/ButtonLock.h"

class ShelveManager : public engine::Behaviour {
  BW_COMPONENT(ShelveManager)
 public:
  static engine::Ref<ShelveManager> Instance;

  // Shelf slots, addressed 1-based; child 0 is the toy's picture, child 1 its count.
  std::vector<engine::Ref<engine::GameObject>> _ShelveBunny;
  engine::Ref<engine::GameObject> _ShelfObj;
  std::vector<engine::Ref<engine::GameObject>> _DisableBtn;

  ShelveManager();
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void SetBunnyValue();
  void AddBunnyToShelve(int bunnyNum);
  void GetBunnyFromShelve(int bunnyIndex);
  engine::Routine CoinEffectForGetBunny(int bunnyIndex);
  void OpenShop();
  void CloseShop();
  engine::Routine CloseShopRoutine();
  void DisableBtn();
  void EnableBtn();

  // The stored count of slot n (1-based); a damaged stored value reads as 0.
  int CountOf(int bunnyNum) const;
  const ButtonLock& lock() const { return lock_; }

 private:
  bool ValidSlot(int n, const char* what) const;
  ButtonLock lock_;
  bool open_ = false;
};
