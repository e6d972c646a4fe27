#pragma once
// The mini-games' loading scene ("LoadingScene"): bunnies float on balloons; popping four
// of them opens the scene of the destination number `_SceneNumber`, set by whoever
// loaded this scene. Decorative balloons rise in the background meanwhile.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"

class LoadingManager : public engine::Behaviour {
  BW_COMPONENT(LoadingManager)

 public:
  LoadingManager();

  static int _SceneNumber;  // destination number; 1 at program start

  engine::Ref<engine::GameObject> _BaloonPrefeb;
  std::vector<engine::Ref<engine::GameObject>> _SapwnPosition;
  int _HowManySpawnBaloon = 6;
  std::array<int, 10> _RandomArray{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<engine::Ref<engine::GameObject>> _Bunnies;  // addressed 1-based
  engine::PhysicMaterial _BouncyEffect{0.6f, 0.3f, 0.3f};
  engine::Ref<engine::GameObject> _FillBar;
  std::array<engine::Ref<engine::GameObject>, 2> _StartEndPos;
  int _CountBalon = 0;

  static constexpr int kPopsToLoad = 4;

  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void FillBar();
  engine::Routine SpawnBaloon();
  void OnClickBunnyBaloon(int index);
  void SceneLoader();
  static void Reshuffle(int* values, int count);

  // The scene a destination number opens ("" for a number outside the table).
  static std::string SceneFor(int sceneNumber);
  // Where the loading scene really goes: unknown numbers and locked machines go to the
  // machine selection, and coming back to this scene happens once, not for ever.
  static std::string Destination(int sceneNumber);
  // The scene being loaded ("" while the player is still popping).
  const std::string& loading() const { return loading_; }

 private:
  engine::Routine PopBunny(int index);
  std::vector<int> popped_;
  int pops_ = 0;  // pops started (the bar follows them)
  std::string loading_;
};
