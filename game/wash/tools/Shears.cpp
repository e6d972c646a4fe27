/*
 * Moves the shears after the finger and turns contact with a branch into a timed cut. Update does
 * the trailing; a trigger overlap starts CutBranch, which snaps the shears over, marks the branch
 * as cut and reports it to Gameplay. bEnableCut gates new cuts: it is cleared as one starts and
 * set again at its end. BranchLeft then decides whether the job is complete.
 */
#include "game/wash/tools/Shears.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/wash/Gameplay.h"
#include "game/wash/WashShell.h"
#include "game/wash/tools/Branch.h"
#include "game/wash/tools/WashToolKit.h"

using namespace engine;

bool Shears::BranchLeft() const {
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "branch" + std::to_string(i);
    if (BranchesToCut.find(name + ",") == std::string::npos) continue;
    GameObject* g = washtool::Part("CAR/Branches/" + name);
    // The list starts with all five names whatever the vehicle has, so a listed branch counts only
    // if its object is also there and active.
    Branch* b = g && g->activeInHierarchy() ? g->GetComponent<Branch>() : nullptr;
    if (b && !b->bCut) return true;
  }
  return false;
}

// They trail the finger themselves (Update), held within y [-6, 6]; let go, they are pulled
// into y [-3, 3] where they are.
FingerDrag& Shears::drag() {
  return *FingerDrag::Of(gameObject(), {.moves = FingerDrag::Moves::ByTool,
                                        .keepGrab = false,
                                        .hold = {.yLo = -6, .yHi = 6},
                                        .rest = {.yLo = -3, .yHi = 3},
                                        .settles = FingerDrag::Settles::WhereItIs});
}

void Shears::Awake() { drag(); }

void Shears::Start() { anim = gameObject()->GetComponent<Animator>(); }

void Shears::Highlights(bool on) {
  for (int i = 1; i <= 5; ++i) washtool::SetImage("CAR/Branches/branch" + std::to_string(i) + "/H1", on);
}

void Shears::Update() {
  FingerDrag& d = drag();
  if (!d.enabled || !d.held) return;
  // Covers a share of the remaining gap each frame: at 0.02 s that is a tenth, so the shears lag
  // and ease in.
  const Vec3 p = washtool::Between(transform()->position(), d.Aim() - offPos, Time::deltaTime * 5);
  transform()->SetPosition(d.Bound(p));
  Highlights(true);
}

bool Shears::OnTake(FingerDrag&) {
  washtool::HoldHelp();
  return true;
}

void Shears::OnLetGo(FingerDrag&, std::optional<Vec3> settle) {
  if (settle) transform()->SetPosition(*settle);
  washtool::ReleaseHelp();
  Highlights(false);
}

// Stay, not Enter: a branch already touched when the previous cut ends can still be cut without
// leaving it first.
void Shears::OnTriggerStay2D(Collider2D* other) {
  if (!other || !bEnableCut || !drag().held) return;
  Branch* branch = other->gameObject()->GetComponent<Branch>();
  if (!branch) return;
  WashShell::Play("Shears");
  if (anim) anim->SetTrigger("Cut");
  bEnableCut = false;  // at once: a second overlap in the same step waits its turn
  StartCoroutine(CutBranch(Ref<Branch>(branch)));
}

Routine Shears::CutBranch(Ref<Branch> branch) {
  bEnableCut = false;
  const Vec3 a = transform()->position();
  const Vec3 b = branch ? branch->transform()->position() : a;
  if (branch)
    if (auto* c = branch->gameObject()->GetComponent<Collider2D>()) c->SetEnabled(false);
  // Ten snap steps, stopping one tenth short of the branch.
  for (float j = 0; j <= 1; j += 0.1f) {
    // Summed in float, ten additions of 0.1f come to slightly over 1, so j ends near 0.9.
    transform()->SetPosition(washtool::Between(a, b, j));
    co_await FixedStep();
  }
  co_await WaitForSeconds(0.2);
  WashShell::Stop("Shears");
  WashShell::Play("Shears");
  // Checked again, since the branch may have gone during the waits.
  if (branch) {
    // The mark and the list entry must change before BranchLeft is asked, or this branch could
    // still count as left.
    branch->bCut = true;
    washtool::RemoveEntry(BranchesToCut, branch->gameObject()->name);
    if (Gameplay::Instance) Gameplay::Instance->AddStarBranch();
    // The last branch this vehicle has: the job is done, however many it was drawn with.
    if (!BranchLeft() && Gameplay::Instance) Gameplay::Instance->CompleteStars(wash::Tool::Shears);
  }
  co_await WaitForSeconds(0.3);
  bEnableCut = true;
  drag().enabled = true;
}
