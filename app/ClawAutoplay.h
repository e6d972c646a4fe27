#pragma once
// Claw autoplay: plays claw machine visits through the same input path a finger uses.
// Each visit drags the five start coins into the slot, steers the claw over a toy of
// the board's kind, drops until that toy reaches the chute (or the drops run out), taps
// the coin rain and leaves with next. Headless it prints a line per visit.
#include <string>
#include <vector>

#include "app/AdCloser.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace app {

struct ClawVisitReport {
  int machine = 0;
  int drops = 0;
  bool target = false;     // the board's toy reached the chute
  int winnings = 0;        // coins won in the visit
  int wallet = 0;          // "Coins" after it
  double seconds = 0;
  bool completed = false;  // reached the counter and left with next
  std::string failure;
};

class ClawAutoplay {
 public:
  explicit ClawAutoplay(int visits) : visits_(visits) {}
  void BeforeFrame(double frameDt);
  bool finished() const { return finished_; }
  void Interrupt();
  const std::vector<ClawVisitReport>& reports() const { return reports_; }
  double visitLimit = 240;

 private:
  enum class Phase { Load, Coins, Wait, Aim, Drop, Dropping, Rain, Counter, Leave };
  void StartVisit();
  void EndVisit(bool ok, const std::string& why);
  void Press(engine::Vec2 px);
  void Release();
  engine::GameObject* PickTarget() const;

  int visits_;
  int done_ = 0;
  bool finished_ = false;
  std::vector<ClawVisitReport> reports_;
  ClawVisitReport cur_;
  Phase phase_ = Phase::Load;
  double visitTime_ = 0, phaseTime_ = 0;
  bool pressed_ = false;
  engine::Vec2 pointer_;
  AdCloser ads_;  // ad cards are closed as a child would
  engine::Vec2 dragFrom_, dragTo_;
  double dragTime_ = 0;
  int coinIndex_ = 0;
  int rainIndex_ = 0;
};

}  // namespace app
