#pragma once
// The leaf blower ("Tools/LeafBlower", tool id "01"). While it is dragged an air stream
// shows, and every 0.3 s the leaf cluster nearest in number order within reach of its
// nozzle ("Target") bursts away and earns a star.
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "game/kit/FingerDrag.h"

class LeafBlower : public engine::Behaviour, public FingerDrag::Tool {
  BW_COMPONENT(LeafBlower)
 public:
  LeafBlower();

  // The leaf clusters "CAR/Leaves/Leaves1".."Leaves5" and whether each still lies there.
  engine::Ref<engine::ParticleSystem> psLeaves1, psLeaves2, psLeaves3, psLeaves4, psLeaves5;
  bool bLeaves1 = true, bLeaves2 = true, bLeaves3 = true, bLeaves4 = true, bLeaves5 = true;
  engine::Ref<engine::GameObject> Air;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::AudioSource> audioSource;

  // How close the nozzle must come to a cluster.
  static constexpr float kReach = 1.3f;

  void Awake() override;
  void Start() override;
  FingerDrag& drag();
  bool OnTake(FingerDrag&) override;
  void OnScrub(FingerDrag&, engine::Vec3 at) override;
  void OnLetGo(FingerDrag&, std::optional<engine::Vec3> settle) override;

  void TestClean();

  bool* Flag(int n);
  engine::ParticleSystem* Cluster(int n) const;
};
