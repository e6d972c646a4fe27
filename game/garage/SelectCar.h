#pragma once
// The selection scene's controller: takes the star balance when the scene opens and
// shows it, keeps the balance texts where the carousel can reach them, opens the
// scene's panels from their buttons, leads back home, and starts the coin count-up when
// the child comes back from a wash with stars.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/Progress.h"

class MenuManager;

class SelectCar : public engine::Behaviour {
  BW_COMPONENT(SelectCar)

 public:
  SelectCar();

  static engine::Ref<SelectCar> instance;
  // The first balance text (the count-up on arrival counts in it).
  static engine::Ref<engine::Text> t;
  // The highest balance the screen takes as real: a larger stored balance is damage.
  static constexpr int kMaxStars = progress::kMostStars;

  // ---- scene data ----
  std::vector<engine::Ref<engine::Text>> txtDispalyStars;
  engine::Ref<engine::Text> total_coins;
  engine::Ref<engine::GameObject> PopUpRate;
  engine::Ref<engine::GameObject> SettingPanle;
  engine::Ref<engine::GameObject> PrivacyPolicy_panle;
  engine::Ref<engine::GameObject> watch_vedio_panle;
  engine::Ref<engine::GameObject> BlockAll;
  engine::Ref<MenuManager> menuManager;
  // Where the back button and the back key lead.
  std::string homeScene = "MainScene";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void btnBackClick();
  void PopShowSoundPlay();
  void btnSettingsClicked();
  void Activate_setting_panal();
  void privacyPolicy();
  void WatchVedioPanle();
  // Finds "BlockAll" when missing, waits `time` seconds, then sets its ray blocking.
  engine::Routine SetBlockAll(float time, bool blockRays);

  // Writes the balance into every balance text; the texts follow every later change.
  void ShowBalance(int stars);
  // True once the scene is being left (home or into the wash): nothing starts twice.
  bool leaving() const { return leaving_; }
  void MarkLeaving() { leaving_ = true; }

 private:
  void OpenPanel(engine::GameObject* panel);
  void StartCountUp();
  bool leaving_ = false;
  bool leavingHome_ = false;
  bool rewardOnArrival_ = false;
  float arrivalWait_ = 0;
  int starsWatch_ = 0;
};
