#pragma once
// Vehicle staging of the wash scene: puts the visit's vehicle on the lift in place of the
// placeholder, chooses its tool plan (which tools the vehicle needs), removes the buttons
// and the dirt of the tools the plan drops, rolls the vehicle in while the fans spin down
// and out again after the sale, runs the lowering to the second stage and the test drive
// with its gas pedal, and unlocks the first affordable carousel vehicle after a drive.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/progress/GameData.h"

class ScrollBackground;

class MoveVehicle : public engine::Behaviour {
  BW_COMPONENT(MoveVehicle)
 public:
  MoveVehicle();

  static engine::Ref<MoveVehicle> instance;
  static int SelectedVehicle;
  static int SelectedCar;
  // The visit's tool plan: 0, 1 or 2 (vehicle index modulo 3).
  static int ref_val;
  // Wheels the wheel-brush and tyre reports are filtered by.
  static int wheelsCount;
  static bool bMoveDown;
  static bool bTestDrive;
  static float MoveDownTime;
  static int counter;
  static int count_unlock;

  // ---- scene data ----
  // Resource paths of the vehicle templates, one per vehicle index.
  std::vector<std::string> VEHICLES;
  engine::Ref<engine::GameObject> CAR;
  engine::Ref<engine::GameObject> _car_holder;
  // The eleven tool buttons in tool-id order ("01" first); plans remove them by index.
  std::vector<engine::Ref<engine::GameObject>> buttons;
  engine::Ref<engine::GameObject> NextLevelPlatform;
  engine::Ref<engine::Image> SalonBG, SalonBGPlateFormTumsk, SalonFG, SalonFG1;
  engine::Ref<engine::Image> GrageImg, GrageImage1, GrageImgTumsk;
  engine::Ref<engine::Image> GarargeBG, GarargeBGTop, GarargeBGTop_Tumsk, GarargeBarMask, GarargeDoor;
  engine::Ref<engine::GameObject> IndicatorArrow;
  engine::Ref<ScrollBackground> TestDriveBG;
  // The roots of the wash's tools (the hose and its reel, the compressor, the pumps, the
  // tool objects): they stay behind in the salon when the road shows.
  std::vector<engine::Ref<engine::GameObject>> salonTools;
  engine::Vec3 startPos, carDownPos, carUpPos, exitGaragePos, drivePos, platformStartPos, platformDownPos,
      platformUpPos;
  std::vector<int> VehicleWheelsCount = std::vector<int>(22, 2);

  // ---- state ----
  engine::Ref<engine::GameObject> newVehicle;
  engine::Ref<engine::Animator> newVehicleAnim;
  engine::Vec3 carPos;
  bool vosk = false;
  float timeA = -0.5f;
  float timeDown = 0;
  float timeTestDrive = 0;
  float drivingTime = 30;
  bool bShowHide = false, bSpeedUpTime = false, bSlowDown = false;
  bool breakloop = true;
  int mystars = 0;
  // The staging's copy of the catalogue, taken when the scene has settled.
  std::vector<VehicleData> CarsData;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetGameTools();
  void MoveVehicleUp();
  void MoveVehicleBack();
  void OffFan();
  void OnFan();
  void OnClider();
  void CheckedLastLock();
  void btnGasPedalPressed();
  void btnGasPedalReleased();
  void Accelerate();
  void Decelerate();
  void Flase_time();

 private:
  engine::Routine SettleBackgrounds();
  void RemoveButton(size_t index);
  void TurnNeedle();
  void SetDriveBool(const char* name, bool on);
  void Descent(float dt);
  void TestDrive();
  void DriveIn(float dt);
  engine::GameObject* VehicleParent();

  bool curtainRun_ = false;
  bool garageShown_ = false;
  bool driveStarted_ = false;
  bool driveCurtain_ = false;
  bool roadShown_ = false;
  bool driveInLogged_ = false;
};
