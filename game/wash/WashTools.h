#pragma once
// The wash's tools and the vehicles' tool plans, written down once. Staging, the
// controller's stars and guides, the next button, the rinse, the scene's buttons and bars,
// the autoplay and the tests all read these tables instead of spelling ids, names and
// plans out again.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/progress/Keys.h"

class Gameplay;

namespace wash {

// Tool ids as the game stores them ("01" .. "11").
enum class Tool : int {
  LeafBlower = 1,
  Shears,
  WaterHose,
  WaterGun,
  WheelBrush,
  Sponge,
  RotatingBrush,
  WaxCloth,
  Polisher,
  TyrePump,
  FuelPump,
};
inline constexpr int kToolCount = 11;
inline constexpr int kMaxStars = 5;
inline constexpr int kVehicleCount = Keys::kVehicleCount;
// The biplane flies instead of driving, and has no wheels to brush.
inline constexpr int kFlier = 24;

// What the controller does once a tool's job is done.
enum class AfterFive {
  Highlight,   // guide to the next tool by the highlight search
  NextGuide,   // show the guide of the next tool of the visit (after the sponge: the hose takes over)
  Offer,       // the visit's first stage is over: open the sale offer
};

struct ToolInfo {
  Tool tool;
  const char* id;             // "01"
  const char* name;           // for people: logs, autoplay lines
  const char* button;         // the tool button in the row
  const char* object;         // where the tool object lives (what a finger takes)
  const char* tutorialState;  // what the helping hand demonstrates while it is in hand
  int step;                   // the guide's numbering (steps 3, 4 and 6 differ from the ids)
  const char* barName;        // the star bar's object
  const char* dirt;           // the vehicle part the tool cleans ("" when it has none of its own)
  const char* guideName;      // the guide over its button ("" for none)
  // Counts of covered parts that earn a star, for the tools that count (the sponge's foam,
  // the rinse's bubbles; zeros for the rest). Covering the whole vehicle earns one more and
  // is what finishes such a tool, whatever its stars; every other tool is done at five.
  int starAt[4];
  // The controller's fields of this tool (its stars and its bar are
  // Gameplay::StarsOf and BarOf).
  engine::Ref<engine::GameObject> Gameplay::*toolObject;  // nullptr: the hose and the gun
  engine::Ref<engine::GameObject> Gameplay::*guide;  // nullptr: no guide
  engine::Ref<engine::GameObject> Gameplay::*hand;   // the hand its guide restarts
  void (Gameplay::*select)();
  // Star rules: the next button shows from the third star on (or at exactly three) and
  // goes when the job is done; what happens then: every tool is put away with a chime
  // (not for the tools that put themselves away), the completion sound, a finished task
  // counted, and where the visit goes on.
  bool nextFromThree;
  bool nextOnlyAtThree;
  bool putAwayAtFive;
  bool completionSoundAtFive;
  bool taskAtFive;
  AfterFive afterFive;
};

// A tool that counts what it covers, finished by covering the whole vehicle.
inline bool CountsCover(const ToolInfo& t) { return t.starAt[0] > 0; }

const std::vector<ToolInfo>& Tools();
const ToolInfo& Info(Tool t);
// nullptr for an unknown id or step.
const ToolInfo* InfoById(const std::string& id);
const ToolInfo* InfoByStep(int step);
inline const char* Id(Tool t) { return Info(t).id; }

// Lists of ids are "01,06,03,": every id is two digits and a comma.
bool Listed(const std::string& list, Tool t);
void Append(std::string& list, Tool t);

struct ToolPlan {
  int refVal;
  std::vector<Tool> removed;   // ids the plan drops from the visit
  std::vector<Tool> noButton;  // tools whose buttons the plan takes away (the removed ones and more)
  const char* log;
};

// The plan of vehicle v (v modulo 3); nullptr outside the garage's vehicles.
const ToolPlan* PlanFor(int vehicle);
const ToolPlan& Plan(int refVal);
// Whether a visit offers a tool's button (the biplane also loses its wheel brush).
bool HasButton(const ToolPlan& plan, bool flier, Tool t);
// The tools a child uses in a visit, in the order the guides lead through them.
std::vector<Tool> VisitOrder(const ToolPlan& plan, bool flier);

// Hides the vehicle's dirt of a tool that the visit does not offer, so nothing is left
// that no button can clean.
void HideDirtOf(engine::GameObject* car, Tool t);

// The vehicle stored under "car_no". One that is not a garage vehicle (out of range, or
// not a number) reads as absent, vehicle 0, with a warning in the log.
int StoredVehicle();

}  // namespace wash
