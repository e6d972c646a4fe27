// One physics step of a busy wash scene: two 33-segment hoses being dragged, 100 loose
// dynamic toys in a box and 150 trigger anchors with a tool sweeping over them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// Builds a chain of 33 jointed segments behind a kinematic head and returns the head, so the
// caller can drag the whole hose by moving that one object. dir is 1 or -1 and picks the side the
// chain extends to.
GameObject* Hose(Vec2 at, float dir) {
  GameObject* root = GameObject::Create("Hose");
  GameObject* first = GameObject::Create("Seg3", root);
  first->transform()->SetPosition({at.x, at.y, 0});
  first->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  first->AddComponent<BoxCollider2D>()->size = {0.08f, 0.04f};
  // The head's joints stay disabled, as it has nothing to hang from. They exist so that the copies
  // made below start out with both joints.
  first->AddComponent<HingeJoint2D>()->SetEnabled(false);
  first->AddComponent<DistanceJoint2D>()->SetEnabled(false);
  GameObject* prev = first;
  for (int i = 4; i <= 36; ++i) {
    GameObject* seg = Instantiate(prev, root);
    seg->name = "Seg" + std::to_string(i);
    auto* rb = seg->GetComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Dynamic;
    rb->SetMass(10);
    rb->drag = rb->angularDrag = 1;
    // Segments are spaced by exactly their own length, 0.08.
    seg->transform()->SetPosition(prev->transform()->position() + Vec3{0.08f * dir, 0, 0});
    auto* hinge = seg->GetComponent<HingeJoint2D>();
    hinge->SetConnectedBody(prev->GetComponent<Rigidbody2D>());
    // Half a segment back is the edge shared with the previous one. With dir 1 and the head at x =
    // -4, the next segment sits at -3.92 and its hinge at -3.96.
    hinge->anchor = {-0.04f * dir, 0};
    hinge->SetEnabled(true);
    auto* rope = seg->GetComponent<DistanceJoint2D>();
    rope->SetConnectedBody(prev->GetComponent<Rigidbody2D>());
    rope->maxDistanceOnly = true;
    rope->SetEnabled(true);
    prev = seg;
  }
  return first;
}

void BM_PhysicsStep(benchmark::State& state) {
  ProgramStart();
  GameObject* hoseA = Hose({-4, 2}, 1);
  GameObject* hoseB = Hose({4, 2}, -1);

  // A box of toys.
  GameObject* box = GameObject::Create("Cabinet");
  auto* walls = box->AddComponent<EdgeCollider2D>();
  // Three edges form the left wall, floor and right wall; the top stays open.
  walls->SetPoints({{-3, 3}, {-3, -4}, {3, -4}, {3, 3}});
  for (int i = 0; i < 100; ++i) {
    GameObject* toy = GameObject::Create("Toy" + std::to_string(i));
    // Ten columns by ten rows: toy 37 is in column 7, row 3, at (1.0, -1.7).
    toy->transform()->SetPosition({-2.5f + (i % 10) * 0.5f, -3.5f + (i / 10) * 0.6f, 0});
    toy->AddComponent<Rigidbody2D>();
    if (i % 2) toy->AddComponent<CircleCollider2D>()->radius = 0.2f;
    else toy->AddComponent<BoxCollider2D>()->size = {0.35f, 0.35f};
  }

  // Bubble anchors over the vehicle and a sponge sweeping across them.
  GameObject* car = GameObject::Create("CAR");
  car->transform()->SetPosition({0, 6, 0});
  for (int i = 0; i < 150; ++i) {
    GameObject* a = GameObject::Create("Anchor", car);
    a->tag = "ANCHOR";
    // Fifteen columns by ten rows, spanning x -7 to 7 and y 6 to 9.6 in the world.
    a->transform()->SetLocalPosition({-7 + (i % 15) * 1.0f, (i / 15) * 0.4f, 0});
    auto* c = a->AddComponent<CircleCollider2D>();
    c->radius = 0.25f;
    c->isTrigger = true;
  }
  GameObject* sponge = GameObject::Create("Sponge");
  sponge->AddComponent<BoxCollider2D>()->size = {1, 0.6f};

  PhysicsSystem& physics = PhysicsSystem::Instance();
  for (int i = 0; i < 50; ++i) physics.Simulate(0.02f);  // let the toys settle

  long step = 0;
  for (auto _ : state) {
    // Simulated time advances 0.02 per iteration, matching the step length, so the paths don't
    // depend on how fast the machine runs.
    float t = static_cast<float>(step++) * 0.02f;
    hoseA->transform()->SetPosition({-4 + std::cos(t * 2), 2 + std::sin(t * 2), 0});
    hoseB->transform()->SetPosition({4 + std::cos(t * 3), 2 + std::sin(t * 3), 0});
    // Sweeps x between -7 and 7 and y between 6 and 9, so the set of overlapped anchors keeps
    // changing.
    sponge->transform()->SetPosition({7 * std::sin(t), 6 + 1.5f * std::sin(t * 0.7f) + 1.5f, 0});
    physics.Simulate(0.02f);
  }
  ProgramEnd();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
