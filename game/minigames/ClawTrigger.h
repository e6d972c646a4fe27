#pragma once
// The claw's grab sensor: armed when a counted drop starts, it catches the first toy it
// touches on the way down, stops the descent and settles the toy under the claw.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider2D;
}

class ClawTrigger : public engine::Behaviour {
  BW_COMPONENT(ClawTrigger)
 public:
  static engine::Ref<ClawTrigger> Instance;
  static bool StartTrigger;
  // A slid toy counts as under the sensor within this distance.
  static constexpr float kTolerance = 0.01f;

  bool _isTrigger = true;
  bool isAssignPos = false;
  engine::Ref<engine::GameObject> _Temp, _TempObj;
  float speed = 3;

  ClawTrigger();
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void AddTrigger();
  void AssignPos();

  // A drop starts: nothing caught yet. A drop ends: a toy still held is not this drop's
  // business any more.
  void BeginDrop();
  void EndDrop();
};
