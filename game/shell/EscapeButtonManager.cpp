/*
 * Turns a back-key press into a message named by the top of a static stack of strings. Update
 * drops presses that are disabled, have nothing to run or fall in the rest time; HandleBackKey
 * then splits the entry and sends it to the Canvas or the main camera's object. Other code adds
 * entries with AddEscapeButonFunction and withdraws them with RemoveEntry. One instance persists
 * across scenes, and each scene load rebuilds the stack.
 */
#include "game/shell/EscapeButtonManager.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/shell/BackKeyButton.h"

using namespace engine;

std::vector<std::string> EscapeButtonManager::EscapeButonFunctionStack;
bool EscapeButtonManager::bDisableEsc = false;
Ref<EscapeButtonManager> EscapeButtonManager::instance;

BW_STATIC_RESET(EscapeButtonManager) {
  EscapeButtonManager::EscapeButonFunctionStack.clear();
  EscapeButtonManager::bDisableEsc = false;
  EscapeButtonManager::instance = nullptr;
}

namespace {

GameObject* MainCameraObject() {
  if (Camera* c = Camera::main()) return c->gameObject();
  return GameObject::FindWithTag("MainCamera");
}

}  // namespace

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
  // RemoveEntry compares whole strings, so an entry pushed with a parameter must be removed by its
  // joined "name*param" form.
  EscapeButonFunctionStack.push_back(functionParam.empty() ? functionName : functionName + "*" + functionParam);
}

bool EscapeButtonManager::RemoveEntry(const std::string& entry) {
  auto& s = EscapeButonFunctionStack;
  for (size_t i = s.size(); i-- > 0;)
    if (s[i] == entry) {
      s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

void EscapeButtonManager::SceneLoaded(const Scene& scene) {
  EscapeButonFunctionStack.clear();
  if (scene.name() == "MainScene") AddEscapeButonFunction("ExitGame");
}

GameObject* EscapeButtonManager::CreateInScene() {
  if (EscapeButtonManager* live = instance.get()) return live->gameObject();
  GameObject* g = GameObject::Create("EscapeButtonManager");
  g->AddComponent<EscapeButtonManager>();
  DontDestroyOnLoad(g);
  return g;
}

void EscapeButtonManager::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());  // one back key
    return;
  }
  instance = this;
  Scene* s = SceneManager::sceneBeingBuilt();
  // Fills the stack at once instead of waiting for a load event. SceneLoaded clears first, so a
  // later event for the same scene leaves no double entry.
  SceneLoaded(s ? *s : *SceneManager::GetActiveScene());
  Ref<EscapeButtonManager> self = this;
  // The lambda holds a Ref and tests it on each load, where a bare pointer would dangle once the
  // manager is destroyed.
  SceneManager::AddSceneLoadedListener([self](Scene& scene) {
    if (self) SceneLoaded(scene);
  });
}

void EscapeButtonManager::OnDestroy() {
  // A duplicate destroyed by Awake also ends here and must not clear the live manager's reference.
  if (instance.get() == this) instance = nullptr;
}

void EscapeButtonManager::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  // Returns before the rest time is set, so a press that does nothing does not delay the next one.
  if (bDisableEsc || (EscapeButonFunctionStack.empty() && !BackKeyButton::Top())) return;
  // A press handled at 10.0 s blocks others until 12.0 s.
  if (Time::realtimeSinceStartup < restUntil_) return;
  restUntil_ = Time::realtimeSinceStartup + kRestSeconds;
  HandleBackKey();
}

void EscapeButtonManager::HandleBackKey() {
  auto& stack = EscapeButonFunctionStack;
  if (bDisableEsc) return;
  // Nothing of the scene's own: the screen's marked home, back or close button.
  if (stack.empty()) {
    BackKeyButton::PressTop();
    return;
  }
  // A copy, because the entry may leave the stack while its text is still needed.
  const std::string top = stack.back();
  Log::Info(std::to_string(stack.size()) + "    " + top);

  const size_t star = top.find('*');
  if (star != std::string::npos) {
    const std::string name = top.substr(0, star);
    const std::string param = top.substr(star + 1);
    if (name == "ClosePopUpMenuEsc") {
      const size_t before = stack.size();
      SendMessage(GameObject::Find("Canvas"), name, param);
      // No manager answered (or it kept the entry): take it off here, or the key would
      // stay stuck on a panel that is gone.
      if (stack.size() == before && !stack.empty() && stack.back() == top) stack.pop_back();
    } else {
      // Popped before sending, so an entry pushed by the receiver stays on top.
      stack.pop_back();
      SendMessage(MainCameraObject(), name, param);
    }
    return;
  }
  // As the only entry it is kept, so the next press finds it again; with others beneath, it is
  // popped like the rest.
  if (top == "btnPauseClick" && stack.size() == 1) {
    SendMessage(MainCameraObject(), top);
    return;
  }
  stack.pop_back();
  SendMessage(MainCameraObject(), top);
}
