#include "game/minigames/LoadingManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Statics.h"
#include "engine/physics/Physics3D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/iTween.h"
#include "game/minigames/MachineShop.h"
#include "game/minigames/MiniKit.h"

using namespace engine;

int LoadingManager::_SceneNumber = 1;

BW_STATIC_RESET(LoadingManager) { LoadingManager::_SceneNumber = 1; }

LoadingManager::LoadingManager() {
  RegisterMethod("FillBar", &LoadingManager::FillBar);
  RegisterMethod("OnClickBunnyBaloon", &LoadingManager::OnClickBunnyBaloon);
  RegisterMethod("SceneLoader", &LoadingManager::SceneLoader);
  RegisterCoroutine("SpawnBaloon", &LoadingManager::SpawnBaloon);
}

void LoadingManager::RemapRefs(const CloneMap& m) {
  m.Remap(_BaloonPrefeb);
  for (auto& r : _SapwnPosition) m.Remap(r);
  for (auto& r : _Bunnies) m.Remap(r);
  m.Remap(_FillBar);
  for (auto& r : _StartEndPos) m.Remap(r);
}

void LoadingManager::Start() {
  FillBar();
  Reshuffle(_RandomArray.data(), static_cast<int>(_RandomArray.size()));
  StartCoroutine("SpawnBaloon");
}

void LoadingManager::Reshuffle(int* values, int count) {
  for (int i = 0; i < count; ++i) {
    const int j = Random::Range(i, count);
    std::swap(values[i], values[j]);
  }
}

void LoadingManager::FillBar() {
  if (!_FillBar || !_StartEndPos[0] || !_StartEndPos[1]) return;
  // The bar walks towards the end marker one step per popped bunny, so the child sees how
  // many are left (filling it in one go would say "done" while nothing opens yet).
  const float from = _StartEndPos[0]->transform()->position().x;
  const float to = _StartEndPos[1]->transform()->position().x;
  const float part = std::min(1.0f, static_cast<float>(pops_) / kPopsToLoad);
  iTween::MoveTo(_FillBar.get(), iTween::Hash("x", from + (to - from) * part, "time", 2.0f, "easeType", "linear"));
}

Routine LoadingManager::SpawnBaloon() {
  GameObject* parent = _SapwnPosition.empty() || !_SapwnPosition[0] ? nullptr : _SapwnPosition[0]->parent();
  for (int i = 0; i < _HowManySpawnBaloon && _BaloonPrefeb && !_SapwnPosition.empty(); ++i) {
    const int at = _RandomArray[i % 10];
    if (at < 0 || at >= static_cast<int>(_SapwnPosition.size()) || !_SapwnPosition[at]) continue;
    GameObject* b = Instantiate(_BaloonPrefeb.get(), parent);
    b->SetActive(true);
    b->transform()->SetPosition(_SapwnPosition[at]->transform()->position());
    // Drifts up out of the sky at its own pace, then goes.
    const float rise = Random::Range(6.0f, 10.0f);
    DOMoveY(b->transform(), b->transform()->position().y + 13.0f, rise).SetEase(Ease::Linear);
    Destroy(b, rise);
  }
  co_await WaitForSeconds(4);
  // A fresh flight while the child is still popping.
  if (loading_.empty()) StartCoroutine("SpawnBaloon");
}

void LoadingManager::OnClickBunnyBaloon(int index) {
  if (index < 1 || index > static_cast<int>(_Bunnies.size()) || !_Bunnies[index - 1]) {
    Log::Warning("LoadingManager: no bunny balloon " + std::to_string(index));
    return;
  }
  // A balloon pops once: its click target goes with it, and a second call is no pop.
  if (std::find(popped_.begin(), popped_.end(), index) != popped_.end()) return;
  popped_.push_back(index);
  StartCoroutine(PopBunny(index));
}

Routine LoadingManager::PopBunny(int index) {
  Ref<GameObject> b = _Bunnies[index - 1];
  if (GameObject* hand = GameObject::Find("Hand")) hand->SetActive(false);
  GameObject* holder = b->childCount() > 0 ? b->GetChild(0) : nullptr;
  GameObject* balloon = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
  if (balloon) {
    // The picture goes; the object stays so the burst under it can play.
    if (auto* sr = balloon->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
    if (balloon->childCount() > 0)
      if (auto* ps = balloon->GetChild(0)->GetComponent<ParticleSystem>()) ps->Play();
    if (auto* box = balloon->GetComponent<BoxCollider>()) Destroy(box);
  }
  if (holder)
    if (auto* anim = holder->GetComponent<Animator>()) anim->SetEnabled(false);
  iTween::Pause(b.get());
  DOKill(b->transform());
  minikit::PlayClip("balloon_pop");
  ++pops_;
  co_await WaitForSeconds(0.1);
  if (!b) co_return;
  FillBar();
  // Free of its balloon, the bunny drops and bounces on the grass.
  auto* box = b->AddComponent<BoxCollider>();
  box->size = {1.3f, 1.6f, 1};
  box->material = _BouncyEffect;
  auto* body = b->AddComponent<Rigidbody>();
  body->constraints = RigidbodyConstraints::FreezeRotation;
  const int before = _CountBalon++;
  if (before == kPopsToLoad - 1) SceneLoader();
}

std::string LoadingManager::SceneFor(int n) {
  switch (n) {
    case 1:
    case 2: return "Machine2";
    case 3: return "Machine3";
    case 4: return "Machine4";
    case 5: return "Machine5";
    case 6: return "ShopScene";
    case 7: return "LoadingScene";
    case 8: return "ClawMachineSelection";
    default: return "";
  }
}

std::string LoadingManager::Destination(int n) {
  std::string scene = SceneFor(n);
  if (scene.empty()) {
    Log::Info("LoadingScene: no scene for destination " + std::to_string(n) + ", opening ClawMachineSelection");
    return "ClawMachineSelection";
  }
  const int machine = n == 1 ? 2 : n;
  if (machine >= 2 && machine <= 5 && MachineShop::IsLocked(machine)) {
    Log::Info("LoadingScene: Machine" + std::to_string(machine) + " is locked, opening ClawMachineSelection");
    return "ClawMachineSelection";
  }
  return scene;
}

void LoadingManager::SceneLoader() {
  if (!loading_.empty()) return;  // a fifth pop loads nothing new
  loading_ = Destination(_SceneNumber);
  // Coming back here goes round once; the next round ends at the machine selection.
  if (loading_ == "LoadingScene") _SceneNumber = 8;
  Log::Info("LoadingScene: loading " + loading_);
  SceneManager::LoadSceneAsync(loading_);
}
