#pragma once
// Autoplay: the game plays wash visits by itself through the same input path a finger
// uses (presses, drags and releases fed to the event system). Headless it is a test of
// every tool plan; in a window it is an attract mode a parent can watch, until a touch
// hands control back.
#include <string>
#include <vector>

#include "app/AdCloser.h"
#include "engine/core/Math.h"
#include "game/wash/WashTools.h"

namespace engine {
class GameObject;
}

namespace app {

struct VisitReport {
  int vehicle = 0;
  std::string stars;  // "01=5 06=5 03=5 05=5"
  double seconds = 0;
  bool reachedOffer = false;
  int money = 0;  // garage coins after the visit's sale
  std::string failure;  // why it did not, when it did not
};

class Autoplay {
 public:
  // Plays `visits` visits, vehicles firstVehicle, firstVehicle + 1, ... (round the garage).
  Autoplay(int visits, int firstVehicle = 0);

  // Called once before every frame; feeds input for that frame.
  void BeforeFrame(double frameDt);
  bool finished() const { return finished_; }
  // Leave the sale offer open at the end of a visit instead of selling.
  bool holdAtOffer = false;
  const std::vector<VisitReport>& reports() const { return reports_; }
  // In a window: a real touch stops the autoplay.
  void Interrupt();
  // Per-visit time limit in game seconds.
  double visitLimit = 420;

 private:
  struct Step {
    wash::Tool which;
    const char* id;       // tool id, as the controller marks it ("01" ...)
    const char* button;   // tool button to tap first (nullptr: the tool comes by itself)
    const char* tool;     // object the finger grabs
  };
  void StartVisit();
  void EndVisit(bool ok, const std::string& why);
  void Plan();
  bool StepDone(const Step& s) const;
  std::vector<engine::GameObject*> Targets(const Step& s) const;
  engine::Vec2 ScreenOf(engine::Vec3 world) const;
  engine::Vec3 WorldOf(engine::Vec2 screen) const;
  engine::GameObject* Tip(engine::GameObject* tool) const;
  std::string StarLine() const;

  int visits_;
  int next_;
  int done_ = 0;
  bool finished_ = false;
  std::vector<VisitReport> reports_;

  // The visit in progress.
  enum class Phase { Load, Choose, Enter, TapButton, Grab, Work, Next, Release, Offer, Sell, Leave } phase_ = Phase::Load;
  // Presses and releases on an object through the input path; true once released.
  bool TapObject(engine::GameObject* g);
  int money_ = 0;
  engine::Ref<engine::GameObject> oldScene_;  // the salon a purchase is reloading
  bool reloading_ = false;
  std::vector<Step> steps_;
  size_t step_ = 0;
  double visitTime_ = 0;
  double phaseTime_ = 0;
  double stepTime_ = 0;
  engine::Vec2 pointer_;
  AdCloser ads_;  // ad cards are closed as a child would
  bool pressed_ = false;
  bool nextPressed_ = false;
  size_t target_ = 0;
  double dwell_ = 0;
  double wiggle_ = 0;
  double stuck_ = 0;
  int offerTaps_ = 0;
  engine::Vec3 lastTip_;
  int vehicle_ = 0;
};

}  // namespace app
