/*
 * Holds the fixed table of the wash tools and the three plans that say which of them a vehicle's
 * visit offers, and answers questions about both. Info, InfoById and InfoByStep look up rows;
 * PlanFor or Plan gives a plan, which HasButton and VisitOrder turn into the tools of a visit in
 * step order. HideDirtOf puts a car's parts in the state a finished tool leaves. StoredVehicle
 * reads the saved vehicle index and always returns one inside the garage. The tables are constant,
 * so the pointers and references handed out stay valid.
 */
#include "game/wash/WashTools.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/wash/Gameplay.h"

using namespace engine;

namespace wash {

namespace {

using G = Gameplay;
using A = AfterFive;

// clang-format off
const std::vector<ToolInfo> kTools = {
  // tool                 id    name              button              object                          tutorial state   step bar                 dirt            guide
  //   star counts, fields, select; next from three, only at three, put away, sound, task, after five
  {Tool::LeafBlower,    "01", "leaf blower",    "btnCleanLeaves",   "Tools/LeafBlower",             "clean_leaves",  1,  "LeafBlowerBar",    "Leaves",       "leves_tool",
   {0, 0, 0, 0}, &G::leafBlower, &G::leves_tool, &G::hand, &G::CleanLeaves,
   true, false, true, true, true, A::NextGuide},
  {Tool::Shears,        "02", "shears",         "btnCutBranches",   "Tools/Shears",                 "cut_branches",  2,  "ShearsBar",        "Branches",     "branches_tool",
   {0, 0, 0, 0}, &G::shears, &G::branches_tool, &G::hand, &G::CutBranches,
   true, false, true, false, true, A::Highlight},
  {Tool::WaterHose,     "03", "water hose",     "btnCleanDirt",     "Tools2/WaterHose/Nozzle",      "clean_dirt",    4,  "WaterHoseBar",     "Mask/Dirt",    "dirt_tool",
   {20, 40, 80, 85}, nullptr, &G::dirt_tool, &G::hand, &G::CleanDirt,
   true, true, false, false, true, A::NextGuide},
  {Tool::WaterGun,      "04", "water gun",      "btnCleanStains",   "Tools2/Compressor/WaterGun",   "clean_stains",  6,  "WaterGunBar",      "Mask/Stains",  "starins_tool",
   {0, 0, 0, 0}, nullptr, &G::starins_tool, &G::hand, &G::CleanStains,
   false, false, true, true, true, A::Highlight},
  {Tool::WheelBrush,    "05", "wheel brush",    "btnWheelBrush",    "Tools/WheelBrush",             "wheel_brush",   5,  "WheelBrushBar",    "",             "wheelDist_remover",
   {0, 0, 0, 0}, &G::wheelBrush, &G::wheelDist_remover, &G::wheelhand, &G::WheelBrush,
   true, false, true, false, true, A::Offer},
  {Tool::Sponge,        "06", "sponge",         "btnBubbles",       "Tools/Sponge",                 "bubbles",       3,  "SpongeBar",        "Bubbles",      "sope",
   {20, 40, 60, 70}, &G::sponge, &G::sope, &G::hand, &G::Bubbles,
   true, true, false, true, true, A::NextGuide},
  {Tool::RotatingBrush, "07", "rotating brush", "btnRotatingBrush", "RotatingBrush2",               "rotating_brush", 7, "RotatingBrushBar", "Bubbles",      "RotationBubble_removes_tool",
   {0, 0, 0, 0}, &G::rotatingBrush, &G::RotationBubble_removes_tool, &G::hand, &G::ClearBubbles,
   false, false, false, false, false, A::Highlight},
  {Tool::WaxCloth,      "08", "wax cloth",      "btnWaxCar",        "Tools/CleaningCloth",          "wax_car",       8,  "ClothBar",         "Mask/Wax",     "wex_tool",
   {0, 0, 0, 0}, &G::cleaningCloth, &G::wex_tool, &G::hand, &G::WaxCar,
   true, true, true, false, false, A::NextGuide},
  {Tool::Polisher,      "09", "polisher",       "btnPolishCar",     "Tools/Polisher",               "polisher",      9,  "PolisherBar",      "Mask/Wax",     "polish_tool",
   {0, 0, 0, 0}, &G::polisher, &G::polish_tool, &G::hand, &G::PolishCar,
   true, true, true, false, true, A::Offer},
  {Tool::TyrePump,      "10", "tyre pump",      "btnInflateTires",  "Tools/TirePump",               "inflate_tires", 10, "TirePumpBar",      "",             "pomp_tool",
   {0, 0, 0, 0}, &G::tirePump, &G::pomp_tool, &G::wheelhand, &G::InflateTyres,
   true, false, true, false, true, A::Offer},
  {Tool::FuelPump,      "11", "fuel pump",      "btnFuel",          "GasPump",                      "fuel",          11, "FuelTankBar",      "Mask/FuelTank", "",
   {0, 0, 0, 0}, &G::gasPump, nullptr, &G::hand, &G::Fuel,
   false, false, true, false, false, A::Highlight},
};

// Vehicles take these in turn by index modulo 3, so the order of the rows decides which vehicle
// gets which tools.
const ToolPlan kPlans[3] = {
  {0, {Tool::Shears, Tool::WaterGun, Tool::WaxCloth, Tool::TyrePump, Tool::FuelPump},
      {Tool::Shears, Tool::WaterGun, Tool::RotatingBrush, Tool::WaxCloth, Tool::Polisher, Tool::TyrePump, Tool::FuelPump},
      "101"},
  {1, {Tool::LeafBlower, Tool::Shears, Tool::WaterGun, Tool::WheelBrush, Tool::RotatingBrush},
      {Tool::LeafBlower, Tool::Shears, Tool::WaterGun, Tool::WheelBrush, Tool::RotatingBrush, Tool::TyrePump, Tool::FuelPump},
      "102"},
  {2, {Tool::LeafBlower, Tool::WaterGun, Tool::WheelBrush, Tool::RotatingBrush, Tool::WaxCloth, Tool::Polisher},
      {Tool::LeafBlower, Tool::WaterGun, Tool::WheelBrush, Tool::RotatingBrush, Tool::WaxCloth, Tool::Polisher, Tool::FuelPump},
      "103"},
};
// clang-format on

bool Contains(const std::vector<Tool>& list, Tool t) { return std::find(list.begin(), list.end(), t) != list.end(); }

void Hide(GameObject* g) {
  if (g) g->SetActive(false);
}

}  // namespace

const std::vector<ToolInfo>& Tools() { return kTools; }

// Relies on the rows of kTools standing in Tool order with the first tool numbered 1, and the
// index is not checked: a row moved or left out would hand back the wrong tool's data.
const ToolInfo& Info(Tool t) { return kTools[static_cast<size_t>(t) - 1]; }

const ToolInfo* InfoById(const std::string& id) {
  for (const ToolInfo& t : kTools)
    if (id == t.id) return &t;
  return nullptr;
}

// Steps and ids number the tools differently: step 3 is the sponge, whose id is "06".
const ToolInfo* InfoByStep(int step) {
  for (const ToolInfo& t : kTools)
    if (t.step == step) return &t;
  return nullptr;
}

// The list is text with a comma after every id, as in "01,05,". The search includes the comma, so
// an id at the end without one does not count as listed.
bool Listed(const std::string& list, Tool t) { return list.find(std::string(Id(t)) + ",") != std::string::npos; }

void Append(std::string& list, Tool t) {
  if (!Listed(list, t)) list += std::string(Id(t)) + ",";
}

const ToolPlan* PlanFor(int vehicle) {
  // Null for an index outside the garage, so callers must test it, unlike Plan, which clamps.
  // Vehicle 7 gives 7 % 3 = 1, the second plan.
  if (vehicle < 0 || vehicle >= kVehicleCount) return nullptr;
  return &kPlans[vehicle % 3];
}

const ToolPlan& Plan(int refVal) { return kPlans[std::clamp(refVal, 0, 2)]; }

bool HasButton(const ToolPlan& plan, bool flier, Tool t) {
  // Fliers go without the wheel brush whatever the plan says.
  if (flier && t == Tool::WheelBrush) return false;
  return !Contains(plan.noButton, t);
}

std::vector<Tool> VisitOrder(const ToolPlan& plan, bool flier) {
  std::vector<const ToolInfo*> kept;
  for (const ToolInfo& t : kTools)
    if (HasButton(plan, flier, t.tool)) kept.push_back(&t);
  // Visits run by step, not by table order: the sponge (step 3) comes before the water hose (step
  // 4) although its row stands later. Equal steps would keep their table order.
  std::stable_sort(kept.begin(), kept.end(), [](const ToolInfo* a, const ToolInfo* b) { return a->step < b->step; });
  std::vector<Tool> order;
  for (const ToolInfo* t : kept) order.push_back(t->tool);
  return order;
}

void HideDirtOf(GameObject* car, Tool t) {
  // A null car is allowed: the child lookups then hide nothing. The wheel cases ignore `car` and
  // search by GameObject::Find instead.
  auto child = [car](const char* path) { Hide(car ? car->FindChild(path) : nullptr); };
  switch (t) {
    case Tool::WheelBrush:
      for (const char* p : {"Mask/Wheel/WheelDirt01", "Mask/Wheel/WheelDirt02", "Mask/Wheel/WheelDirt03"})
        Hide(GameObject::Find(p, true));
      return;
    case Tool::WaxCloth:
      child("Mask/Wax");
      child("Sparkles");
      return;
    case Tool::TyrePump:
      // A full tyre: the flat bulge goes and the wheel sits at its axle.
      for (int w = 1; w <= 3; ++w) {
        std::string wheel = "Wheel" + std::to_string(w) + "/AnimationHolder/";
        GameObject* flat = GameObject::Find(wheel + "FlatTire", true);
        GameObject* img = GameObject::Find(wheel + "Mask/Wheel", true);
        // Vehicles with fewer than three wheels lack some of these objects; a wheel is changed
        // only if both are found.
        if (!flat || !img) continue;
        flat->SetActive(false);
        // Clears the drop of 0.12 of the radius that AddWheel gives the picture.
        img->transform()->SetAnchoredPosition({0, 0});
      }
      return;
    case Tool::RotatingBrush:
    case Tool::Polisher:
      return;  // they work on what other tools leave
    default:
      // For the rest the table names the layer to hide: "Leaves" for the leaf blower, "Mask/Dirt"
      // for the water hose.
      if (*Info(t).dirt) child(Info(t).dirt);
  }
}

int StoredVehicle() {
  if (!Keys::car_no.Has()) return 0;
  // An int read with two different defaults gives both back only when the stored value
  // is not an int.
  int v = Keys::car_no.Get(-1);
  // A stored word gives -1 and then 0, so it is caught here. A stored -1 gives -1 both times and
  // falls through to the range check, which reports it as no garage vehicle.
  if (v == -1 && Keys::car_no.Get(0) == 0) {
    Log::Warning("car_no is not a number: staging vehicle 0");
    return 0;
  }
  if (v >= 0 && v < kVehicleCount) return v;
  Log::Warning("car_no " + std::to_string(v) + " is not a garage vehicle: staging vehicle 0");
  return 0;
}

}  // namespace wash
