#pragma once
// The vehicle carousel of the selection scene: three panels side by side (previous,
// chosen, next) that the child drags sideways (with inertia and snapping) or steps with
// the next and previous buttons. A tap on the centre vehicle starts the wash with it
// when it is unlocked, or buys it with the star balance when it is locked.
//
// The panels are world objects (the scene puts them on a world-space canvas); each has
// the children "Item" (holds the display vehicle), "Text" (price), "Lock" and "TextBG"
// (images shown while the vehicle is locked). The carousel's own object is the touch
// area: it receives the drags and taps, and its position pins the row's y and z.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class LoadingHandeler_Ume;

class ItemsSlider : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerClickHandler {
  BW_COMPONENT(ItemsSlider)

 public:
  ItemsSlider();

  // 1-based carousel position of the chosen vehicle (catalogue index + 1); the place
  // itself is the shell's (CarouselPlace.h), so the home can send it back to the start.
  static int& ActiveItemNo;
  static constexpr float inchToCm = 2.54f;
  // Screens that report no density are taken as this many dots per inch.
  static constexpr float kFallbackDpi = 160.0f;

  // ---- scene data ----
  // Left, centre, right; rotated in place so [1] is always the panel in the centre.
  std::array<engine::Ref<engine::GameObject>, 3> ItemPanels;
  // Resource paths of the display vehicles, one per catalogue entry.
  std::vector<std::string> ItemTemplates;
  engine::Ref<engine::Button> Next, Prev;
  float dragThresholdCM = 0.5f;
  engine::Ref<engine::GameObject> loading_screen;
  engine::Ref<LoadingHandeler_Ume> loadingHandeler_Ume;
  engine::Ref<engine::AudioSource> levelSound;
  engine::Ref<engine::GameObject> unlockpanle;
  engine::Ref<engine::GameObject> run_effect;
  engine::Ref<engine::GameObject> BlockAll;
  // The play button under the centre vehicle: shown while the centre vehicle is unlocked
  // and the row stands still.
  engine::Ref<engine::GameObject> playButton;
  // A celebration played where the centre vehicle stands when it is bought.
  engine::Ref<engine::GameObject> unlock_effect;

  // ---- motion state (public for the tests) ----
  bool bEnableDrag = true;
  bool bDrag = false;
  bool bInertia = false;
  float x = 0, y = 0;
  float speedX = 0;
  float speedLimit = 2;
  float prevX = 0;
  engine::Vec3 diffPos{0, 0, 0};
  engine::Vec3 startPos{0, 0, 0};
  engine::Vec3 dist1{0, 0, 0};
  engine::Vec3 dist3{0, 0, 0};
  float nextItemTresholdX = 1;
  engine::Vec3 ActiveItemPosition{0, 0, 0};
  float itemDistanceX = 0;
  // The drag threshold applied at start, in pixels.
  int dragThresholdPixels = 0;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void SetCarPanels();
  void ChangeNextCar();
  void ChangePreviousCar();
  void ChangeCar();
  void SwitchPlace();
  void btnNextCar();
  void btnPreviousCar();
  void LoadingBar_activate();
  // Waits `time` seconds, then sets the "BlockAll" layer's ray blocking to `blockRays`.
  engine::Routine SetBlockAll(float time, bool blockRays);
  // The tap on the carousel (the play button calls it too).
  void TapCentre();

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  // The number of browsable vehicles: the templates, never more than the catalogue.
  int ItemCount() const;
  // pixels = cm x dpi / 2.54, truncated; a screen reporting no dpi counts as 160.
  static int DragThresholdPixels(float cm, float dpi);
  // The text under a locked vehicle: balance "/" price.
  static std::string PriceText(int balance, int price);

 private:
  engine::Routine SnapToPosition();
  void StartSnap();
  void FillPanel(engine::GameObject* panel, int k);
  void ClearPanel(engine::GameObject* panel);
  void EmptyItem(engine::GameObject* panel);
  void PlacePanels(float centreX);
  bool Locked(int k) const;
  void PauseTutorialFor(int k);
  static void RestartTutorialWait();
  bool BlocksRays();
  void SetBlock(bool on);
  void DriveOff();
  void ShowUnlockPanel();
  bool PopupOpen() const;
  engine::Vec3 PointerWorld(const engine::PointerEventData& e) const;
  bool started_ = false;
  bool leaving_ = false;
};
