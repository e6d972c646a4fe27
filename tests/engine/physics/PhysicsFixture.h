/*
 * Lets a physics test build objects at chosen positions, advance an exact number of frames and
 * read engine callbacks back as plain counters. A test places objects with Make, shifts them with
 * MoveTo, runs frames with Steps and then compares the Probe fields. The helpers keep no state of
 * their own.
 */
#pragma once
// Shared helpers for the physics tests: a probe that counts contact callbacks and small
// builders for bodies and colliders.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsSystem.h"

namespace physics_test {

using namespace engine;

// 2D and 3D callbacks feed the same counters. lastOther is left as it was by the 3D trigger exit
// and the 2D collision exit.
class Probe : public Behaviour {
  BW_COMPONENT(Probe)
 public:
  int enter = 0, stay = 0, exit = 0, hitEnter = 0, hitExit = 0;
  std::string lastOther;
  std::function<void(Probe&, std::string)> onEnter;
  void OnTriggerEnter2D(Collider2D* o) override { Enter(o->gameObject()->name); }
  void OnTriggerStay2D(Collider2D*) override { ++stay; }
  void OnTriggerExit2D(Collider2D* o) override { ++exit; lastOther = o->gameObject()->name; }
  void OnCollisionEnter2D(Collider2D* o) override { ++hitEnter; lastOther = o->gameObject()->name; }
  void OnCollisionExit2D(Collider2D*) override { ++hitExit; }
  void OnTriggerEnter(Collider3D* o) override { Enter(o->gameObject()->name); }
  void OnTriggerStay(Collider3D*) override { ++stay; }
  void OnTriggerExit(Collider3D*) override { ++exit; }
  void OnCollisionEnter(Collider3D* o) override { ++hitEnter; lastOther = o->gameObject()->name; }

 private:
  void Enter(const std::string& other) {
    ++enter;
    lastOther = other;
    // Runs last, so the hook already sees the new count and name.
    if (onEnter) onEnter(*this, other);
  }
};

inline GameObject* Make(const char* name, Vec2 pos) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition({pos.x, pos.y, 0});
  return g;
}

// One physics step per frame keeps the counts exact.
inline void Steps(int n) { Engine::RunFrames(n, 0.02); }

// Keeps z, so a move stays in the plane the object was in.
inline void MoveTo(GameObject* g, Vec2 p) {
  Vec3 cur = g->transform()->position();
  g->transform()->SetPosition({p.x, p.y, cur.z});
}

}  // namespace physics_test
