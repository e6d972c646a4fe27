#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenRect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "game/garage/Cars_controler_scritp.h"
#include "game/garage/Star_Controller.h"
#include "game/garage/GarageTable.h"
#include "game/progress/Progress.h"
#include "game/wash/Gameplay.h"
#include "game/wash/MoveVehicle.h"
#include "game/wash/WashTools.h"
#include "game/wash/tools/TirePump.h"

namespace app {
using namespace engine;

namespace {
constexpr double kTapGap = 0.5;         // seconds between a tap and the next action
constexpr double kDwell = 1.6;          // seconds spent working one target before the next
constexpr double kStepLimit = 75;       // seconds one tool may take
constexpr float kFingerSpeed = 1400;    // reference pixels per second, a brisk toddler

GameObject* Car() {
  if (GameObject* c = GameObject::Find("VehicleHolder/CAR")) return c;
  return GameObject::Find("CAR");
}

// Where a finger presses an object: its own rect, else the first part of it that has
// one (a tool's grip is often a child), else its position.
bool OnScreenCentre(GameObject* g, Vec2& out) {
  if (!g) return false;
  Rect r;
  bool found = ScreenRectOf(g, r);
  std::vector<GameObject*> queue{g};
  for (size_t i = 0; !found && i < queue.size(); ++i) {
    for (auto& c : queue[i]->children())
      if (c->activeInHierarchy()) {
        if (ScreenRectOf(c.get(), r) && r.width > 0) {
          found = true;
          break;
        }
        queue.push_back(c.get());
      }
  }
  out = found ? r.center() : RectUtility::WorldToScreen(g->transform()->position());
  return out.x >= 0 && out.x <= Screen::width && out.y >= 0 && out.y <= Screen::height;
}

void ActiveChildren(GameObject* parent, std::vector<GameObject*>& out) {
  if (!parent || !parent->activeInHierarchy()) return;
  for (auto& c : parent->children())
    if (c->activeInHierarchy() && !c->IsDestroyPending()) out.push_back(c.get());
}
}  // namespace

Autoplay::Autoplay(int visits, int firstVehicle) : visits_(visits), next_(firstVehicle) {}

void Autoplay::Interrupt() {
  // The player's own finger takes over: let go of whatever the autoplay held.
  if (pressed_) Input::FeedPointerUp(pointer_);
  pressed_ = false;
  finished_ = true;
}

Vec2 Autoplay::ScreenOf(Vec3 world) const { return RectUtility::WorldToScreen(world); }
Vec3 Autoplay::WorldOf(Vec2 screen) const { return RectUtility::ScreenToWorld(screen); }

GameObject* Autoplay::Tip(GameObject* tool) const {
  // The point of a tool that does the work, where the tool has one.
  for (const char* name : {"splash/testPos", "Target", "NozzleTip", "PumpTip", "Tip", "testPos"})
    if (GameObject* t = tool->FindChild(name)) return t;
  return tool;
}

void Autoplay::Plan() {
  steps_.clear();
  Gameplay* g = Gameplay::Instance;
  if (!g) return;
  // The visit's tools in the guides' order; a button the scene lost leaves nothing to do.
  for (wash::Tool t : wash::VisitOrder(wash::Plan(MoveVehicle::ref_val), MoveVehicle::SelectedCar == wash::kFlier)) {
    const wash::ToolInfo& info = wash::Info(t);
    if (wash::Listed(g->RemovedToolsList, t) || !GameObject::Find(info.button, true)) continue;
    steps_.push_back({t, info.id, info.button, info.object});
  }
}

namespace {
int StarsOf(wash::Tool t) {
  Gameplay* g = Gameplay::Instance;
  return g ? g->StarsOf(t) : 0;
}
}  // namespace

// A tool is done when it has earned its five stars.
bool Autoplay::StepDone(const Step& s) const { return StarsOf(s.which) >= wash::kMaxStars; }

std::vector<GameObject*> Autoplay::Targets(const Step& s) const {
  std::vector<GameObject*> out;
  GameObject* car = Car();
  if (!car) return out;
  using wash::Tool;
  // Most tools work on their own part of the vehicle; the hose also rinses the foam.
  const char* dirt = wash::Info(s.which).dirt;
  if (*dirt) ActiveChildren(car->FindChild(dirt), out);
  if (s.which == Tool::WaterHose) {
    // Mud stays a target until the hose has washed it away; foam only while it shows.
    std::vector<GameObject*> bubbles;
    ActiveChildren(car->FindChild("Bubbles"), bubbles);
    for (GameObject* b : bubbles)
      if (auto* img = b->GetComponent<Image>())
        if (img->isActiveAndEnabled() && img->color.a > 0.05f) out.push_back(b);
  }
  if (s.which == Tool::WheelBrush)
    for (const char* w : {"Wheel1", "Wheel2", "Wheel3"})
      if (GameObject* wheel = car->FindChild(w))
        if (wheel->activeInHierarchy()) out.push_back(wheel);
  if (s.which == Tool::TyrePump) {
    // The pump takes the first wheel at its valve and the others at their centre;
    // a full tyre is done.
    TirePump* pump = FindObjectOfType<TirePump>();
    int inflated[3] = {pump ? pump->Wheel1Inflated : 0, pump ? pump->Wheel2Inflated : 0,
                       pump ? pump->Wheel3Inflated : 0};
    for (int n = 1; n <= 3; ++n) {
      GameObject* wheel = car->FindChild("Wheel" + std::to_string(n));
      if (!wheel || !wheel->activeInHierarchy() || inflated[n - 1] > 7) continue;
      GameObject* valve = wheel->FindChild("Valwe");
      out.push_back(n == 1 && valve ? valve : wheel);
    }
  }
  return out;
}

std::string Autoplay::StarLine() const {
  std::string line;
  for (const Step& s : steps_) line += std::string(line.empty() ? "" : " ") + s.id + "=" + std::to_string(StarsOf(s.which));
  return line;
}

bool Autoplay::TapObject(GameObject* g) {
  if (pressed_) {
    Input::FeedPointerUp(pointer_);
    pressed_ = false;
    return true;
  }
  Vec2 p;
  if (!g || !OnScreenCentre(g, p)) return false;
  Input::FeedPointerDown(p);
  pointer_ = p;
  pressed_ = true;
  return false;
}

void Autoplay::StartVisit() {
  vehicle_ = ((next_ % wash::kVehicleCount) + wash::kVehicleCount) % wash::kVehicleCount;
  ++next_;
  // After a sale the garage's choice is open: buy the next vehicle there when its garage is
  // open and the coins reach it. Otherwise it is handed over as a waiting vehicle (a
  // closed garage, or the free vehicle of the first visit).
  Cars_controler_scritp* trade = Cars_controler_scritp::ins;
  Gameplay* g = Gameplay::Instance;
  if (trade && g && g->carSelectionpanle && g->carSelectionpanle->activeInHierarchy() &&
      vehicle_ < static_cast<int>(trade->CarControl.size()) && !trade->Traded(vehicle_) &&
      vehicle_ / garage::kPerGarage <= trade->Garage() && trade->Money() >= trade->CarControl[vehicle_].buy_price) {
    // Page to the vehicle's garage first.
    while (g->count < vehicle_ / garage::kPerGarage) g->Next_panle();
    while (g->count > vehicle_ / garage::kPerGarage) g->privious_panle();
    phase_ = Phase::Choose;
    offerTaps_ = 0;
    visitTime_ = phaseTime_ = 0;
    step_ = 0;
    steps_.clear();
    return;
  }
  // A vehicle bought before the run started waits for its wash: take that one first.
  if (done_ == 0 && PlayerPrefs::GetInt("isPerchesed", 1) == 1 && PlayerPrefs::GetInt("firstTimeEnter") == 1 &&
      PlayerPrefs::HasKey("car_no")) {
    vehicle_ = std::clamp(PlayerPrefs::GetInt("car_no"), 0, wash::kVehicleCount - 1);
    next_ = vehicle_ + 1;
  }
  progress::StageVehicle(vehicle_);
  SceneManager::LoadScene("Gameplay");
  phase_ = Phase::Enter;
  offerTaps_ = 0;
  visitTime_ = phaseTime_ = 0;
  step_ = 0;
  steps_.clear();
}

void Autoplay::EndVisit(bool ok, const std::string& why) {
  if (pressed_) {
    Input::FeedPointerUp(pointer_);
    pressed_ = false;
  }
  VisitReport r;
  r.vehicle = vehicle_;
  r.stars = StarLine();
  r.seconds = visitTime_;
  r.reachedOffer = ok;
  r.failure = why;
  reports_.push_back(r);
  r.money = Cars_controler_scritp::ins ? Cars_controler_scritp::ins->Money() : PlayerPrefs::GetInt("TotalEarnCoins");
  std::printf("visit %d: vehicle %d plan %d: %s, %.1f s%s%s, money %d\n", done_ + 1, vehicle_, MoveVehicle::ref_val,
              r.stars.c_str(), r.seconds, ok ? (holdAtOffer ? ", sale offer open" : ", sold") : ", FAILED: ", ok ? "" : why.c_str(), r.money);
  std::fflush(stdout);
  ++done_;
  if (done_ >= visits_) finished_ = true;
  else phase_ = Phase::Load;
}

void Autoplay::BeforeFrame(double dt) {
  if (finished_) return;
  // An ad card over the game: close it first; the visit's clocks wait meanwhile.
  if (ads_.Busy(pressed_, pointer_)) return;
  visitTime_ += dt;
  phaseTime_ += dt;
  if (phase_ != Phase::Load && visitTime_ > visitLimit) {
    EndVisit(false, "the visit took longer than " + std::to_string(static_cast<int>(visitLimit)) + " s");
    return;
  }
  switch (phase_) {
    case Phase::Load:
      StartVisit();
      return;
    case Phase::Choose: {
      // Tap the vehicle's card once its garage has slid in; the garage reloads the salon.
      if (phaseTime_ < 0.6) return;
      GameObject* card = GameObject::Find("Car" + std::to_string(vehicle_));
      if (!card || TapObject(card)) {
        oldScene_ = Gameplay::Instance ? Gameplay::Instance->gameObject() : nullptr;
        reloading_ = true;
        phase_ = Phase::Enter;
        phaseTime_ = 0;
        return;
      }
      return;
    }
    case Phase::Enter: {
      // The vehicle rolls in and the tool row appears; the scene blocks touches meanwhile.
      Gameplay* g = Gameplay::Instance;
      if (reloading_ && oldScene_) {
        phaseTime_ = 0;
        return;
      }
      reloading_ = false;
      if (!g || SceneManager::GetActiveScene()->name() != "Gameplay" || phaseTime_ < 3.5) return;
      Plan();
      if (steps_.empty()) {
        EndVisit(false, "no tool of the plan is on screen");
        return;
      }
      phase_ = Phase::TapButton;
      phaseTime_ = 0;
      return;
    }
    case Phase::TapButton: {
      if (step_ >= steps_.size()) {
        phase_ = Phase::Offer;
        phaseTime_ = 0;
        return;
      }
      const Step& s = steps_[step_];
      stepTime_ = 0;
      if (StepDone(s)) {
        ++step_;
        return;
      }
      if (phaseTime_ < kTapGap) return;
      GameObject* b = GameObject::Find(s.button);
      Vec2 p;
      if (b && OnScreenCentre(b, p)) {
        if (!pressed_) {
          Input::FeedPointerDown(p);
          pointer_ = p;
          pressed_ = true;
          return;
        }
        Input::FeedPointerUp(p);
        pressed_ = false;
      }
      phase_ = Phase::Grab;
      phaseTime_ = 0;
      return;
    }
    case Phase::Grab: {
      if (phaseTime_ < kTapGap) return;
      const Step& s = steps_[step_];
      GameObject* tool = GameObject::Find(s.tool);
      Vec2 p;
      if (!tool || !OnScreenCentre(tool, p)) {
        if (phaseTime_ > 5) EndVisit(false, std::string("the tool ") + s.tool + " never appeared");
        return;
      }
      Input::FeedPointerDown(p);
      pointer_ = p;
      pressed_ = true;
      target_ = 0;
      dwell_ = wiggle_ = 0;
      phase_ = Phase::Work;
      phaseTime_ = 0;
      return;
    }
    case Phase::Work: {
      const Step& s = steps_[step_];
      stepTime_ += dt;
      if (StepDone(s)) {
        phase_ = Phase::Release;
        phaseTime_ = 0;
        return;
      }
      if (stepTime_ > kStepLimit) {
        EndVisit(false, std::string("tool ") + s.id + " did not finish (" + StarLine() + ")");
        return;
      }
      GameObject* tool = GameObject::Find(s.tool);
      auto targets = Targets(s);
      // A vehicle with fewer than five things to clean offers the next button once the
      // tool has a few stars; a child taps it to move on.
      Gameplay* g = Gameplay::Instance;
      if (targets.empty() && g && g->ButtonNext && g->ButtonNext->activeInHierarchy()) {
        phase_ = Phase::Next;
        phaseTime_ = 0;
        return;
      }
      if (targets.empty())
        if (GameObject* car = Car()) targets.push_back(car);
      if (!tool || targets.empty()) return;
      if (target_ >= targets.size()) target_ = 0;
      // Steer the finger so the tool's working point lands on the target, circling it
      // a little: tools count rubs, hits and strokes while they move.
      wiggle_ += dt * 7.0;
      Vec3 t = targets[target_]->transform()->position() +
               Vec3{0.35f * static_cast<float>(std::cos(wiggle_)), 0.25f * static_cast<float>(std::sin(wiggle_ * 1.3)), 0};
      Vec3 w = Tip(tool)->transform()->position();
      Vec2 want = pointer_ + (ScreenOf(t) - ScreenOf(w));
      want.x = mathf::Clamp(want.x, 10, Screen::width - 10.0f);
      want.y = mathf::Clamp(want.y, 10, Screen::height - 10.0f);
      Vec2 d = want - pointer_;
      float maxStep = kFingerSpeed * static_cast<float>(dt);
      if (d.Length() > maxStep) d = d.Normalized() * maxStep;
      pointer_ += d;
      Input::FeedPointerMove(pointer_);
      Vec3 gap = t - w;
      gap.z = 0;
      // A tool that has let go (a pump after a full tyre) does not follow any more: lift
      // the finger and take it again, as a child would.
      if (gap.Length() > 1.0f && Vec3::Distance(w, lastTip_) < 0.02f) stuck_ += dt;
      else stuck_ = 0;
      lastTip_ = w;
      if (stuck_ > 1.5) {
        stuck_ = 0;
        Input::FeedPointerUp(pointer_);
        pressed_ = false;
        phase_ = Phase::Grab;
        phaseTime_ = 0;
        return;
      }
      if (gap.Length() < 0.6f) dwell_ += dt;
      bool foam = s.which == wash::Tool::WaterHose && targets[target_]->parent() &&
                  targets[target_]->parent()->name == "Bubbles";
      if (dwell_ > (foam ? kDwell / 4 : kDwell)) {
        dwell_ = 0;
        ++target_;
      }
      return;
    }
    case Phase::Next: {
      if (pressed_ && !nextPressed_) {
        Input::FeedPointerUp(pointer_);  // put the tool down first
        pressed_ = false;
        return;
      }
      if (phaseTime_ < kTapGap) return;
      Gameplay* g = Gameplay::Instance;
      Vec2 p;
      if (!nextPressed_ && g && g->ButtonNext && OnScreenCentre(g->ButtonNext, p)) {
        Input::FeedPointerDown(p);
        pointer_ = p;
        pressed_ = nextPressed_ = true;
        return;
      }
      nextPressed_ = false;
      phase_ = Phase::Release;  // releases the press on the button
      phaseTime_ = 0;
      return;
    }
    case Phase::Release:
      if (pressed_) {
        Input::FeedPointerUp(pointer_);
        pressed_ = false;
      }
      ++step_;
      phase_ = Phase::TapButton;
      phaseTime_ = 0;
      return;
    case Phase::Offer: {
      Gameplay* g = Gameplay::Instance;
      if (g && g->OfferPanleCanvce && g->OfferPanleCanvce->activeInHierarchy()) {
        if (holdAtOffer) {
          EndVisit(true, "");
          return;
        }
        phase_ = Phase::Sell;
        phaseTime_ = 0;
        return;
      }
      // Where the plan's last tool is missing (the biplane has no wheel brush) the child
      // moves on with the Next button.
      Vec2 p;
      if (g && g->ButtonNext && g->ButtonNext->activeInHierarchy() && phaseTime_ > 1.0 && OnScreenCentre(g->ButtonNext, p)) {
        if (!pressed_) {
          Input::FeedPointerDown(p);
          pointer_ = p;
          pressed_ = true;
        } else {
          Input::FeedPointerUp(p);
          pressed_ = false;
          phaseTime_ = 0.2;  // look again in a moment
          ++offerTaps_;
        }
        return;
      }
      if (phaseTime_ > 15 || offerTaps_ > 5) EndVisit(false, "the sale offer did not open");
      return;
    }
    case Phase::Sell: {
      // The first buyer has slid in: take the offer.
      if (phaseTime_ < 1.0) return;
      Cars_controler_scritp* trade = Cars_controler_scritp::ins;
      if (!trade) {
        EndVisit(false, "the garage is missing");
        return;
      }
      if (trade->Sold() || !trade->Sellable()) {
        phase_ = Phase::Leave;
        phaseTime_ = 0;
        return;
      }
      GameObject* panel = trade->AllOfferPanles.empty() ? nullptr : trade->AllOfferPanles[0].get();
      GameObject* sell = panel ? panel->FindChild("btnSell") : nullptr;
      if (!sell) {
        EndVisit(false, "no buyer to sell to");
        return;
      }
      TapObject(sell);
      if (phaseTime_ > 5) EndVisit(false, "the sale did not go through");
      return;
    }
    case Phase::Leave: {
      // "No thanks" (or "Continue") closes the offer and the garage's choice opens.
      Gameplay* g = Gameplay::Instance;
      Cars_controler_scritp* trade = Cars_controler_scritp::ins;
      if (g && g->carSelectionpanle && g->carSelectionpanle->activeInHierarchy() && !pressed_) {
        EndVisit(true, "");
        return;
      }
      GameObject* out = nullptr;
      if (trade && trade->Continue && trade->Continue->activeInHierarchy()) out = trade->Continue.get();
      else if (trade && trade->NoThanksBtn && trade->NoThanksBtn->activeInHierarchy()) out = trade->NoThanksBtn.get();
      else if (auto* stars = trade && trade->starPanle && trade->starPanle->activeInHierarchy()
                                 ? trade->starPanle->GetComponent<Star_Controller>()
                                 : nullptr;
               stars && stars->next && stars->next->activeInHierarchy())
        out = stars->next.get();  // the visit's stars: play on
      if (out || pressed_) TapObject(out);
      if (phaseTime_ > 20) EndVisit(false, "the offer did not close");
      return;
    }
  }
}

}  // namespace app
