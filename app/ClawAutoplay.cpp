/*
 * Plays claw machine visits as a state machine stepped once per frame, acting on the game through
 * pointer events. BeforeFrame reads the machine's handlers, moves the current phase on and calls
 * Press and Release, which share one finger's state in pressed_ and pointer_. Load, Coins and Wait
 * lead to a loop of Aim, Drop and Dropping; once the reward opens, Rain, Counter and Leave follow.
 * EndVisit files the report, then loads the next machine or sets finished_.
 */
#include "app/ClawAutoplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectUtility.h"
#include "game/minigames/ClawMachineHandler.h"
#include "game/minigames/CoinHandler.h"
#include "game/minigames/CoinMethod.h"
#include "game/minigames/GamePlayManager.h"
#include "game/minigames/PopUpManager.h"
#include "game/progress/Keys.h"

namespace app {
using namespace engine;

namespace {
Vec2 ScreenOf(GameObject* g) { return RectUtility::WorldToScreen(g->transform()->position()); }
// Travel time of one coin; the finger then rests on the slot a little over 0.1 s more before it
// lifts.
constexpr double kDragSeconds = 0.6;
}  // namespace

// Lifts the finger first so that no press stays behind in the input system. The visit under way
// gets no report.
void ClawAutoplay::Interrupt() {
  Release();
  finished_ = true;
}

// The first call puts the finger down and later ones move it, so calling this every frame holds or
// drags. The last point is kept because Release lifts there.
void ClawAutoplay::Press(Vec2 px) {
  if (pressed_) Input::FeedPointerMove(px);
  else Input::FeedPointerDown(px);
  pressed_ = true;
  pointer_ = px;
}

void ClawAutoplay::Release() {
  if (pressed_) Input::FeedPointerUp(pointer_);
  pressed_ = false;
}

void ClawAutoplay::StartVisit() {
  cur_ = {};
  // Cycles through Machine2 to Machine5: done_ 0 gives 2, 3 gives 5, 4 gives 2 again.
  cur_.machine = 2 + done_ % 4;
  phase_ = Phase::Load;
  visitTime_ = phaseTime_ = 0;
  coinIndex_ = rainIndex_ = 0;
  SceneManager::LoadScene("Machine" + std::to_string(cur_.machine));
}

// May start the next visit before it returns, which resets cur_, phase_ and the clocks, so a
// caller must not go on with the old visit's state afterwards.
void ClawAutoplay::EndVisit(bool ok, const std::string& why) {
  Release();
  cur_.completed = ok;
  cur_.failure = why;
  cur_.seconds = visitTime_;
  cur_.wallet = Keys::Coins.Get();
  reports_.push_back(cur_);
  char line[256];
  std::snprintf(line, sizeof line, "claw visit %d: Machine%d, %d drop%s, %s, won %d coins, wallet %d, %.1f s%s%s",
                done_ + 1, cur_.machine, cur_.drops, cur_.drops == 1 ? "" : "s",
                cur_.target ? "target caught" : "no target", cur_.winnings, cur_.wallet, cur_.seconds,
                ok ? "" : " -- FAILED: ", ok ? "" : why.c_str());
  // On standard output beside the wash visits' lines; the log keeps it too.
  std::printf("%s\n", line);
  std::fflush(stdout);
  Log::Info(line);
  ++done_;
  if (done_ >= visits_) finished_ = true;
  else StartVisit();
}

GameObject* ClawAutoplay::PickTarget() const {
  // The board's toy still in the cabinet, nearest the carriage.
  ClawMachineHandler* c = ClawMachineHandler::Instance.get();
  const float cx = c && c->_ClawArm ? c->_ClawArm->transform()->position().x : 2;
  GameObject* best = nullptr;
  float bestD = 1e9f;
  for (GameObject* t : GameObject::FindGameObjectsWithTag("Target")) {
    GameObject* toy = t->parent();
    if (!toy || !toy->CompareTag("Bunny")) continue;
    Vec3 p = toy->transform()->position();
    if (p.x < 0.4f || p.y > 1.2f) continue;  // in the chute, or still falling
    // The lowest score wins. With the carriage at 2, a toy at x 3, y 1 scores 1 - 0.3 = 0.7 and
    // beats one at x 2.8, y 0, which scores 0.8.
    const float d = std::fabs(p.x - cx) - 0.3f * p.y;  // nearer and higher is better
    if (d < bestD) bestD = d, best = toy;
  }
  return best;
}

void ClawAutoplay::BeforeFrame(double dt) {
  if (finished_) return;
  // True only before the first visit: StartVisit sets the machine to at least 2, so later Load
  // phases skip this.
  if (done_ == 0 && phase_ == Phase::Load && visitTime_ == 0 && phaseTime_ == 0 && cur_.machine == 0) {
    StartVisit();
    return;
  }
  // An ad card over the game: close it first; the visit's clocks wait meanwhile.
  if (ads_.Busy(pressed_, pointer_)) return;
  visitTime_ += dt;
  phaseTime_ += dt;
  if (visitTime_ > visitLimit) {
    EndVisit(false, "took longer than " + std::to_string(static_cast<int>(visitLimit)) + " s");
    return;
  }
  // Zeroes phaseTime_ with each change, so the waits below count from entry to the phase, while
  // visitTime_ runs on.
  auto go = [&](Phase p) {
    phase_ = p;
    phaseTime_ = 0;
  };
  GamePlayManager* gm = GamePlayManager::Instance.get();
  ClawMachineHandler* claw = ClawMachineHandler::Instance.get();
  PopUpManager* pm = PopUpManager::Instance.get();
  // Copied every frame while the handlers exist; once they are null, the last values stay for the
  // report.
  if (claw) cur_.drops = claw->drops();
  if (CoinHandler* h = CoinHandler::Instance.get()) cur_.winnings = h->visitWinnings();
  if (gm) cur_.target = gm->targetWon();
  // Out of drops with coins to spare: the shop for more drops is declined, and the visit
  // ends with its reward.
  if ((phase_ == Phase::Aim || phase_ == Phase::Dropping || phase_ == Phase::Drop) && GameObject::Find("CloseMoves")) {
    // A finger still holding a handle is lifted first, and the tap on CloseMoves follows 1.5 s
    // later: down in one frame, up in the next.
    if (!pressed_) {
      if (phaseTime_ > 1.5) Press(ScreenOf(GameObject::Find("CloseMoves")));
    } else {
      Release();
      phase_ = Phase::Dropping;
      phaseTime_ = 0;
    }
    return;
  }
  switch (phase_) {
    case Phase::Load:
      if (SceneManager::GetActiveScene()->name() == "Machine" + std::to_string(cur_.machine) && gm && claw &&
          phaseTime_ > 2.6)
        go(Phase::Coins);
      break;
    case Phase::Coins: {
      // One coin at a time: press on it, carry it to the slot, let go.
      if (pressed_) {
        dragTime_ += dt;
        const double u = std::min(1.0, dragTime_ / kDragSeconds);
        Press(dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(u));
        if (u >= 1 && dragTime_ > kDragSeconds + 0.1) Release();
        break;
      }
      if (gm && gm->countCoin >= 5) {
        go(Phase::Wait);
        break;
      }
      if (phaseTime_ < 0.3) break;
      GameObject* slot = GameObject::Find("CoinTrigger");
      GameObject* coin = nullptr;
      // Chosen by counted() and not by number, so a coin that missed the slot is picked up again.
      for (GameObject* c : GameObject::FindGameObjectsWithTag("dropCoin"))
        if (auto* m = c->GetComponent<CoinMethod>(); m && !m->counted()) {
          coin = c;
          break;
        }
      if (!coin || !slot) break;
      dragFrom_ = ScreenOf(coin);
      dragTo_ = ScreenOf(slot);
      dragTime_ = 0;
      phaseTime_ = 0;
      Press(dragFrom_);
      break;
    }
    case Phase::Wait:
      if (gm && gm->toysIn() && phaseTime_ > 1.5) go(Phase::Aim);
      break;
    case Phase::Aim: {
      if (pm && pm->rewardOpen()) {
        Release();
        go(Phase::Rain);
        break;
      }
      if (!claw || claw->dropping()) break;
      GameObject* toy = PickTarget();
      const float cx = claw->_ClawArm->transform()->position().x;
      // The clamp keeps the goal within the carriage's limits, so a toy close to the wall does not
      // leave the finger holding a handle for a place out of reach.
      const float want = toy ? std::clamp(toy->transform()->position().x, ClawMachineHandler::kLeftLimit + 0.1f,
                                          ClawMachineHandler::kRightLimit - 0.05f)
                             : 2.5f;
      // The 0.05 dead band keeps the claw from hunting back and forth: from cx 2.0, a want of 2.6
      // holds handle1, while 2.03 holds neither and goes on to Drop. After 12 s it drops wherever
      // it is.
      const char* zone = want > cx + 0.05f ? "handle1" : (want < cx - 0.05f ? "handle2" : nullptr);
      if (zone && phaseTime_ < 12) {
        if (GameObject* z = GameObject::Find(zone)) Press(ScreenOf(z));
        break;
      }
      Release();
      go(Phase::Drop);
      break;
    }
    case Phase::Drop:
      if (phaseTime_ < 0.3) break;
      if (!pressed_) {
        if (GameObject* b = GameObject::Find("MoveDownBtn")) Press(ScreenOf(b));
      } else {
        Release();
        go(Phase::Dropping);
      }
      break;
    case Phase::Dropping:
      if (pm && pm->rewardOpen()) {
        go(Phase::Rain);
        break;
      }
      // phaseTime_ counts from the release of the drop button, so the next Aim starts more than
      // 2.5 s after it, even if the claw is back sooner.
      if (claw && !claw->dropping() && phaseTime_ > 1.0) {
        // Some more time for a released toy to reach the chute.
        if (phaseTime_ > 2.5) go(Phase::Aim);
      }
      break;
    case Phase::Rain: {
      if (GameObject::Find("RewardedCounter_Popup") && GameObject::Find("NextBtn")) {
        go(Phase::Counter);
        break;
      }
      if (pressed_) {
        Release();
        break;
      }
      if (phaseTime_ < 2.0) break;
      for (int i = 1; i <= 7; ++i) {
        GameObject* c = GameObject::Find("RewardCoin" + std::to_string(i));
        auto* m = c ? c->GetComponent<CoinMethod>() : nullptr;
        if (m && !m->counted() && c->transform()->position().y < 3) {
          Press(ScreenOf(c));
          break;
        }
      }
      break;
    }
    case Phase::Counter:
      if (phaseTime_ < 1.0) break;
      if (!pressed_) {
        if (GameObject* b = GameObject::Find("NextBtn")) Press(ScreenOf(b));
      } else {
        Release();
        go(Phase::Leave);
      }
      break;
    case Phase::Leave:
      if (SceneManager::GetActiveScene()->name() == "Mini_Games") EndVisit(true, "");
      else if (phaseTime_ > 10) EndVisit(false, "next did not lead to Mini_Games");
      break;
  }
}

}  // namespace app
