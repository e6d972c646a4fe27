#pragma once
// The claw of a machine: steered sideways with the pad, it opens, descends, closes on
// what its grab sensor touched first, rises, travels to the prize chute and lets go.
// Drops and shuffles are counted; more come from the popups.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class ClawMachineHandler : public engine::Behaviour {
  BW_COMPONENT(ClawMachineHandler)
 public:
  static engine::Ref<ClawMachineHandler> Instance;
  // Where the carriage may travel, and how far it moves a frame.
  static constexpr float kRightLimit = 4.71f;
  static constexpr float kLeftLimit = -0.71f;
  static constexpr float kStep = 0.04f;
  // The arms' hinge: they never swing further than this either way (degrees).
  static constexpr float kArmLimit = 30;
  static constexpr int kDropPrice = 40;

  engine::Ref<engine::GameObject> _ClawArm;
  float _R_ArmAngle = 20, _L_ArmAngle = -20;
  engine::Ref<engine::GameObject> _RightArm, _LeftArm;
  engine::Ref<engine::GameObject> _Handle;
  bool _TurnRight = false, _TurnLeft = false;
  std::vector<engine::Ref<engine::GameObject>> _Gifts = std::vector<engine::Ref<engine::GameObject>>(10);
  engine::Ref<engine::GameObject> _MoveDownBtn;
  engine::Ref<engine::TextMesh> _ClawMoveText, _ShuffleMoveText;
  int _ClawMoveCount = 15;
  int _ShuffleMoveCount = 12;
  std::vector<engine::Ref<engine::GameObject>> _ClawItem = std::vector<engine::Ref<engine::GameObject>>(3);
  int _SelectedMachine = 1;

  ClawMachineHandler();
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnMouseUp() override { ReleaseHandle(); }
  void RemapRefs(const engine::CloneMap& m) override;

  void OnClickPicToy();
  engine::Routine PicToy();
  void OnClickPlayBtn();
  engine::Routine PlayBtn();
  void ShuffleGift();
  engine::Routine Shuffle();
  void OnClickBtnRight();
  void OnClickBtnLeft();
  void ReleaseHandle();
  void AddClawMoveToGame();
  void AddShuffleMoveToGame();
  void GiveClaw2MoveWithCoin();
  void DisableClawItem();
  void EnableClawItem();
  void SetClaw_ShuffleText();
  void StopSound();

  bool dropping() const { return dropping_; }
  bool shuffling() const { return shuffling_; }
  int drops() const { return drops_; }  // drops finished in this visit

 private:
  void MoveCarriage(float dx);
  void SetShuffleButton(bool on);
  void SetMoveDownButton(bool on);
  void NoDropsLeft();
  bool dropping_ = false;
  bool shuffling_ = false;
  int drops_ = 0;
};
