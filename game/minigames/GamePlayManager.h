#pragma once
// The gift target board of a claw machine: it fills the cabinet (four copies of the
// target toy and six others, on shuffled positions), shows the target on the board,
// presents the board once the coins are in and lets the toys drop into the cabinet.
// It also owns the shuffle button and the spawn positions every shuffle uses, and it
// decides what a toy in the prize chute means for the visit.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"

class GamePlayManager : public engine::Behaviour {
  BW_COMPONENT(GamePlayManager)
 public:
  static engine::Ref<GamePlayManager> Instance;

  std::vector<engine::Vec3> _GiftSpawnPos;
  std::vector<engine::Ref<engine::GameObject>> _SpawnObj;
  engine::Ref<engine::GameObject> _SpawnObj_Pos;
  std::vector<engine::Ref<engine::GameObject>> _Machine;
  int _ActiveMachine = 1;
  engine::Ref<engine::GameObject> _ShuffleBtn;
  std::vector<engine::SpriteRef> _ShuffleBtnSprt;  // 0 busy, 1 ready
  engine::Ref<engine::GameObject> _TargetBoard;
  std::vector<engine::Ref<engine::GameObject>> _TagetBoardObj;
  engine::SpriteRef _TargetSprt;
  int _TargetObjIndex = 0;
  std::vector<int> _Shuffle_IntArray = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<int> _Shuffle_PosArray = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  engine::Ref<engine::GameObject> _GameStartPopUp;
  int countCoin = 0;
  int _SelectedMachine = 1;
  engine::Ref<engine::GameObject> _TutorialObj;
  engine::Vec3 _TargetObj[5];

  GamePlayManager();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void Reshuffle(std::vector<int>& Num);
  void SpawnGifts();
  void SpawnSpecialGifts();
  void SetTargetBoard();
  engine::Routine ShowTargetBoard();
  engine::Routine AttachRigidBody();
  engine::Routine ShuffleGift();
  void EnableHomeBtn();
  void PlaySound();

  // A toy reached the bottom of the prize chute: it goes onto the shelf, and when it is
  // the board's target the visit's reward opens.
  void OnToyInChute(engine::GameObject* toy);
  bool targetWon() const { return targetWon_; }
  bool toysIn() const { return toysIn_; }
  // The machine number of a scene name ("Machine3" gives 3); 0 when it has none.
  static int MachineNumberOf(const std::string& sceneName);
  // The toy number k of a copy named "M_Bunny<k>"; 0 when it is not one.
  static int ToyNumberOf(const std::string& name);

 private:
  bool ArraysUsable() const;
  engine::GameObject* SpawnCopy(int templateNo, int posNo, const char* childTag);
  bool targetWon_ = false;
  bool toysIn_ = false;
};
