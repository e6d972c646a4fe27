/*
 * Closes an animated curtain, blocks input under it, and then either loads a scene or opens again.
 * HideScene keeps the scene name for LoadScene, HideAndShowScene stays in the same scene, and
 * ShowScene only opens. bLoadScene marks a pending load and turns away both closing calls. Each
 * path blocks rays first; where no load follows, SetBlockAll lifts the block after a delay.
 */
#include "game/shell/LevelTransition.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/ui/Graphic.h"

using namespace engine;

Ref<LevelTransition> LevelTransition::instance;

BW_STATIC_RESET(LevelTransition) { LevelTransition::instance.reset(); }

namespace {

void SetRayBlocking(GameObject* layer, bool on) {
  if (!layer) return;
  if (auto* g = layer->GetComponent<Graphic>()) g->raycastTarget = on;
}

}  // namespace

LevelTransition::LevelTransition() {
  RegisterCoroutine("LoadScene", &LevelTransition::LoadScene);
  RegisterCoroutine("WaitHideAndShowScene", &LevelTransition::WaitHideAndShowScene);
  RegisterMethod("ShowScene", &LevelTransition::ShowScene);
  RegisterMethod("HideAndShowScene", &LevelTransition::HideAndShowScene);
  RegisterMethod("HideScene", &LevelTransition::HideScene);
}

LevelTransition* LevelTransition::Instance() {
  if (!instance) instance = FindObjectOfType<LevelTransition>(true);
  return instance.get();
}

void LevelTransition::Awake() {
  // Instance() may have found this curtain before its Awake ran, so only a different holder makes
  // this one destroy itself.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void LevelTransition::Start() {
  if (instance.get() != this) return;  // a copy on its way out
  DontDestroyOnLoad(gameObject());
  anim = gameObject()->GetComponent<Animator>();
}

// A discarded copy must not clear the reference to the surviving curtain.
void LevelTransition::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

Animator* LevelTransition::Anim() {
  if (!anim) anim = gameObject()->GetComponent<Animator>();
  return anim.get();
}

void LevelTransition::BlockNow() {
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  SetRayBlocking(BlockAll.get(), true);
}

Routine LevelTransition::SetBlockAll(float time, bool blockRays) {
  // The layer belongs to the scene, so after a load the old one is gone: look again.
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  co_await WaitForSeconds(time);
  // The scene may have changed during the wait and taken its layer with it.
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  SetRayBlocking(BlockAll.get(), blockRays);
}

void LevelTransition::ShowScene() {
  BlockNow();
  if (Animator* a = Anim()) a->SetTrigger("tOpen");
  // "MainScene" keeps input blocked for 6 s after opening starts, other scenes for 1 s.
  float unblock = SceneManager::GetActiveScene()->name() == "MainScene" ? 6.0f : 1.0f;
  StartCoroutine(SetBlockAll(unblock, false));
}

void LevelTransition::HideScene(std::string levelName) {
  if (bLoadScene) return;
  bLoadScene = true;
  // Stops a delayed unblock that would let taps through while the curtain closes. It must come
  // before StartCoroutine, or it would cancel the new load as well.
  StopAllCoroutines();
  BlockNow();
  levelName_ = std::move(levelName);
  StartCoroutine("LoadScene");
  if (Animator* a = Anim()) a->SetTrigger("tClose");
}

Routine LevelTransition::LoadScene() {
  co_await WaitForSeconds(2.5);
  // The curtain outlives the scene, so the flag must drop here or every later HideScene would be
  // ignored.
  bLoadScene = false;
  SceneManager::LoadSceneAsync(levelName_);
}

void LevelTransition::HideAndShowScene() {
  // A pending load would be cancelled by stopping its sequence, and the curtain would
  // refuse every later load: the scene is about to change anyway, so leave it be.
  if (bLoadScene) {
    Log::Info("LevelTransition: a scene load is pending, hide-and-show skipped");
    return;
  }
  StopAllCoroutines();
  BlockNow();
  if (Animator* a = Anim()) {
    a->ResetTrigger("tOpen");
    a->SetTrigger("tClose");
  }
  StartCoroutine("WaitHideAndShowScene");
}

Routine LevelTransition::WaitHideAndShowScene() {
  co_await WaitForSeconds(2.0);
  if (Animator* a = Anim()) a->SetTrigger("tOpen");
  // Input returns 3 s after the start: 2 s before opening, then 1 s more.
  co_await SetBlockAll(1.0f, false);
}

void LevelTransition::RemapRefs(const CloneMap& map) {
  map.Remap(anim);
  map.Remap(BlockAll);
}
