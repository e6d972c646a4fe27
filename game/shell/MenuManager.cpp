/*
 * Opens and closes the popup panels, keeps the back key in step with them, and greets the player
 * on the first home visit. ShowPopUpMenu pushes an entry naming the panel on the back-key stack; a
 * back press returns that name to ClosePopUpMenuEsc, and closing removes the entry. The
 * first-visit flag, the active menu name and the reward flag are static, so they outlive a scene;
 * Start clears the last two but leaves the first, which is why the greeting is not repeated on
 * each return home.
 */
#include "game/shell/MenuManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/DailyRewards.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/progress/Keys.h"
#include "game/shell/Menu.h"
#include "game/shell/Rate.h"
#include "game/shell/SoundManager.h"
#include "game/progress/Progress.h"

using namespace engine;

std::string MenuManager::activeMenu;
bool MenuManager::bFirstLoadMainScene = true;
bool MenuManager::bPopUpVisible = false;
bool MenuManager::IsReward = false;
Ref<MenuManager> MenuManager::instance;

BW_STATIC_RESET(MenuManager) {
  MenuManager::activeMenu.clear();
  MenuManager::bFirstLoadMainScene = true;
  MenuManager::bPopUpVisible = false;
  MenuManager::IsReward = false;
  MenuManager::instance = nullptr;
}

namespace {

constexpr const char* kTitlePath = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessagePath = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kEscapeClose = "ClosePopUpMenuEsc";

bool InHome() { return SceneManager::GetActiveScene()->name() == "MainScene"; }

}  // namespace

MenuManager::MenuManager() {
  RegisterMethod("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc);
  RegisterMethod("ShowReward", &MenuManager::ShowReward);
  RegisterMethod("btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound);
  RegisterMethod("PopUpShowSoundPlay", &MenuManager::PopUpShowSoundPlay);
  RegisterMethod("PopUpHideSoundPlay", &MenuManager::PopUpHideSoundPlay);
}

void MenuManager::RemapRefs(const CloneMap& m) {
  m.Remap(currentMenu);
  m.Remap(currentPopUpMenu);
  for (auto& r : disabledObjects) m.Remap(r);
  m.Remap(ratePopUp);
  m.Remap(crossPromotionInterstitial);
  m.Remap(BlockAll);
  m.Remap(_bgMusic);
}

// Builds for example "ClosePopUpMenuEsc*PopUpRate". This must equal the text the stack stores for
// the pair passed to AddEscapeButonFunction, or comparing and removing entries would find nothing.
std::string MenuManager::EscapeEntryFor(const std::string& panelName) {
  return std::string(kEscapeClose) + "*" + panelName;
}

// Looks under this object's own "PopUps" first, then searches by name. Closed panels are inactive,
// so the search has to include inactive objects.
GameObject* MenuManager::FindPanel(const std::string& name) const {
  if (name.empty()) return nullptr;
  if (GameObject* g = gameObject()->FindChild("PopUps/" + name)) return g;
  return GameObject::Find(name, true);
}

void MenuManager::Start() {
  instance = this;
  // Statics keep their values across scene loads, so a reward or open panel from the previous
  // scene is forgotten here.
  IsReward = false;
  activeMenu.clear();
  if (InHome()) {
    crossPromotionInterstitial = FindPanel("PopUpInterstitial");
    ratePopUp = FindPanel("PopUpRate");
    if (GameObject* d = FindPanel("DailyReward")) dailyaReward = d->GetComponent<DailyRewards>();
  }
  for (auto& r : disabledObjects)
    if (r) r->SetActive(false);
  if (InHome() && bFirstLoadMainScene) StartCoroutine(FirstVisit());
  if (_bgMusic && SoundManager::musicOn == 1) _bgMusic->Play();
}

void MenuManager::ShowPopUpMenu(GameObject* menu) {
  if (!menu) return;
  menu->SetActive(true);
  // Replaced on each opening, and null for a panel without a Menu, which then appears with no
  // animation.
  currentPopUpMenu = menu->GetComponent<Menu>();
  if (currentPopUpMenu) currentPopUpMenu->OpenMenu();
  activeMenu = menu->name;
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0.05f);
  // One entry per open panel: showing it twice must not need two presses to close.
  auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
  const std::string entry = EscapeEntryFor(menu->name);
  if (stack.empty() || stack.back() != entry) EscapeButtonManager::AddEscapeButonFunction(kEscapeClose, menu->name);
}

void MenuManager::ClosePopUpMenu(GameObject* menu) {
  if (!menu) return;
  if (Menu* m = menu->GetComponent<Menu>()) {
    // CloseMenu only starts the closing animation, which needs an active parent; otherwise the
    // panel is switched off directly.
    if (menu->activeInHierarchy()) m->CloseMenu();
    else menu->SetActive(false);
  } else {
    menu->SetActive(false);  // a panel without its animation just goes
  }
  // Cleared only if this panel was the last one opened; a panel opened since then keeps its name
  // here.
  if (activeMenu == menu->name) activeMenu.clear();
  PopUpHideSoundPlay();
  EscapeButtonManager::RemoveEntry(EscapeEntryFor(menu->name));
}

void MenuManager::ClosePopUpReward(GameObject* menu) {
  if (SoundManager* sm = SoundManager::Instance()) sm->VibrationFunction_Tumsk();
  ClosePopUpMenu(menu);
  // IsReward turns true 1.5 s after closing starts, well after Menu's 0.25 s closing clip.
  Invoke("ShowReward", 1.5);
}

void MenuManager::ShowReward() { IsReward = true; }

// SendMessage's result tells whether the panel answered: 0 means it has no "BackPressed" of its
// own, so the ordinary close runs.
void MenuManager::ClosePopUpMenuEsc(std::string menuName) {
  GameObject* panel = FindPanel(menuName);
  if (panel && panel->activeInHierarchy()) {
    // A panel with its own way out (the gift collects itself, the grown-ups' check says
    // no) answers "BackPressed"; any other panel is simply closed.
    if (SendMessage(panel, "BackPressed") == 0) ClosePopUpMenu(panel);
  }
  EscapeButtonManager::RemoveEntry(EscapeEntryFor(menuName));  // nothing to close: never a dead key
}

// Takes a Ref instead of a raw pointer because the panel may be destroyed during the one-frame
// wait; the check after it catches that.
Routine MenuManager::HidePopUp(Ref<GameObject> menu) {
  co_await NextFrame();
  if (!menu) co_return;
  if (Menu* m = menu->GetComponent<Menu>()) m->CloseMenu();
}

void MenuManager::EnableObject(GameObject* obj) {
  if (obj) obj->SetActive(true);
}

void MenuManager::DisableObject(GameObject* obj) {
  if (obj) obj->SetActive(false);
}

void MenuManager::LoadScene(std::string levelName) { LoadSceneAsync(std::move(levelName)); }

void MenuManager::LoadSceneAsync(std::string levelName) {
  if (levelName.empty()) {
    Log::Info("Can't load scene: Level name to set");
    return;
  }
  // An unknown name is logged and dropped, so the current scene simply stays.
  if (!SceneManager::IsRegistered(levelName)) {
    Log::Info("Can't load scene: Scene '" + levelName + "' is not in the build");
    return;
  }
  SceneManager::LoadSceneAsync(levelName);
}

// A null pointer leaves that text as it is, so the title and message can be set separately. The
// paths mirror the panel's object tree; if an object on the way is renamed, the text is silently
// skipped.
void MenuManager::SetMessageTexts(const std::string* title, const std::string* text) {
  auto set = [this](const char* path, const std::string& value) {
    GameObject* g = gameObject()->FindChild(path);
    if (Text* t = g ? g->GetComponent<Text>() : nullptr) t->text = value;
  };
  if (title) set(kTitlePath, *title);
  if (text) set(kMessagePath, *text);
}

void MenuManager::ShowMessage(const std::string& message) { Log::Info(message); }

void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& text) {
  // Texts go in before the panel is shown, so the old message never flashes up.
  SetMessageTexts(&title, &text);
  ShowPopUpMenu(FindPanel("PopUpMessage"));
}

// Sets the title without opening the panel; ShowPopUpMessageCustomMessageText opens it, so call
// this one first.
void MenuManager::ShowPopUpMessageTitleText(const std::string& title) { SetMessageTexts(&title, nullptr); }

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& text) {
  SetMessageTexts(nullptr, &text);
  ShowPopUpMenu(FindPanel("PopUpMessage"));
}

void MenuManager::ShowPopUpDialog(const std::string& title, const std::string& text) { ShowPopUpMessage(title, text); }
void MenuManager::ShowPopUpDialogTitleText(const std::string& title) { ShowPopUpMessageTitleText(title); }
void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& text) {
  ShowPopUpMessageCustomMessageText(text);
}

void MenuManager::btnClicked_PlaySound() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void MenuManager::PopUpShowSoundPlay() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0);
}

void MenuManager::PopUpHideSoundPlay() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0);
}

Routine MenuManager::FirstVisit() {
  // Whether a popup greets the child is known at once. Without one the home takes the
  // play button from its first frame; with one, taps wait until it has opened.
  Rate::alreadyRated = Rate::StoredAlreadyRated();
  // A negative stored count is treated as 0.
  Rate::appStartedNumber = std::max(0, Keys::appStartedNumber.Get());
  Log::Info("appStartedNumber " + std::to_string(Rate::appStartedNumber));
  // Rating comes before the gift. With 3 starts, no rating yet and the panel present, `rate` is
  // true and TestDailyRewards is not even called; with 2 starts the gift is tested instead.
  const bool rate = Rate::alreadyRated == 0 && Rate::appStartedNumber >= 3 && ratePopUp;
  const bool gift = !rate && dailyaReward && dailyaReward->TestDailyRewards();
  if (!rate && !gift) {
    if (dailyaReward) dailyaReward->gameObject()->SetActive(false);
    bFirstLoadMainScene = false;
    SetBlock(false);
    co_return;
  }
  // Taps stay blocked for 0.5 s before the popup and 1.1 s after it, 1.6 s in total.
  SetBlock(true);
  co_await WaitForSeconds(0.5);
  if (rate) {
    progress::SetAppStarts(Rate::appStartedNumber);
    ShowPopUpMenu(ratePopUp);
  } else if (dailyaReward) {
    dailyaReward->ShowDailyReward();
  }
  // Cleared only once the popup has been shown; if the coroutine is cut off during the first wait,
  // the next home visit greets again.
  bFirstLoadMainScene = false;
  co_await WaitForSeconds(1.1);
  SetBlock(false);
}

void MenuManager::SetBlock(bool on) {
  // Found once and then kept, searching inactive objects too. Only raycastTarget changes, so the
  // layer's active state is untouched; a scene without "BlockAll" is left unblocked.
  if (!BlockAll) BlockAll = GameObject::Find("BlockAll", true);
  if (BlockAll)
    if (auto* g = BlockAll->GetComponent<Graphic>()) g->raycastTarget = on;
}
