/*
 * Asks a sum and runs one of two stored callbacks depending on the typed answer. Ask draws the
 * numbers and shows the panel, PressDigit collects digits until the answer's length is reached,
 * and Finish closes the panel and hands over the result. Cancel and the back key reach Finish as a
 * failure. OpenLinkAfterGate wraps a web address in this, so the link opens from the pass
 * callback.
 */
#include "game/shell/ParentalGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Platform.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<ParentalGate> ParentalGate::instance;

BW_STATIC_RESET(ParentalGate) { ParentalGate::instance = nullptr; }

ParentalGate::ParentalGate() {
  RegisterMethod("PressDigit", &ParentalGate::PressDigit);
  RegisterMethod("Cancel", &ParentalGate::Cancel);
  RegisterMethod("BackPressed", &ParentalGate::BackPressed);
}

void ParentalGate::RemapRefs(const CloneMap& m) {
  m.Remap(question);
  m.Remap(answerText);
}

void ParentalGate::Awake() { instance = this; }

void ParentalGate::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

ParentalGate* ParentalGate::Find() {
  if (ParentalGate* g = instance.get()) return g;
  // A panel that starts switched off may not have run Awake yet, so instance can be empty while a
  // gate exists.
  return FindObjectOfType<ParentalGate>(true);
}

bool ParentalGate::IsOffered(const std::string& url) { return !url.empty() && DesktopUrlOpener::IsWebUrl(url); }

void ParentalGate::Ask(std::function<void()> onPass, std::function<void()> onFail) {
  onPass_ = std::move(onPass);
  onFail_ = std::move(onFail);
  // Two numbers whose sum has two digits, so a single stray tap never answers.
  a_ = Random::Range(3, 10);
  // With a_ at 3 the lower bound is 7, so the sum is at least 10; with a_ at 9, max(3, 1) gives 3
  // and the sum is at least 12.
  b_ = Random::Range(std::max(3, 10 - a_), 10);
  typed_.clear();
  asking_ = true;
  if (question) question->text = std::to_string(a_) + " + " + std::to_string(b_) + " = ?";
  if (answerText) answerText->text = "_ _";
  Show();
}

void ParentalGate::Show() {
  GameObject* panel = gameObject();
  if (MenuManager* mm = MenuManager::instance.get()) {
    mm->ShowPopUpMenu(panel);
    return;
  }
  panel->SetActive(true);
  if (Menu* m = panel->GetComponent<Menu>()) m->OpenMenu();
}

void ParentalGate::PressDigit(int digit) {
  if (!asking_ || digit < 0 || digit > 9) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  typed_.push_back(static_cast<char>('0' + digit));
  if (answerText) answerText->text = typed_.size() == 1 ? typed_ + " _" : typed_;
  const std::string want = std::to_string(answer());
  // No confirm key: for 7 + 8 the keys 1, 5 pass, while 5, 1 give "51" and fail at the second
  // digit.
  if (typed_.size() >= want.size()) Finish(typed_ == want);
}

void ParentalGate::Cancel() {
  if (asking_) Finish(false);
}

void ParentalGate::BackPressed() { Cancel(); }

void ParentalGate::Finish(bool passed) {
  // Cleared first, so digits and cancels during the closing animation are ignored.
  asking_ = false;
  Log::Info(passed ? "ParentalGate: passed" : "ParentalGate: not passed");
  if (MenuManager* mm = MenuManager::instance.get()) mm->ClosePopUpMenu(gameObject());
  else if (Menu* m = gameObject()->GetComponent<Menu>()) m->CloseMenu();
  else gameObject()->SetActive(false);
  // The callbacks move to locals before either runs, so one that calls Ask again keeps the new
  // pair. The panel is already closing by then, so a popup opened from pass ends up as activeMenu.
  auto pass = std::move(onPass_);
  auto fail = std::move(onFail_);
  onPass_ = nullptr;
  onFail_ = nullptr;
  if (passed) {
    if (pass) pass();
  } else {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Error();
    if (fail) fail();
  }
}

bool ParentalGate::OpenLinkAfterGate(const std::string& url, std::function<void()> onFail,
                                     std::function<void()> onPass) {
  // Neither refusal calls onFail; the caller learns of it from the returned false.
  if (!IsOffered(url)) {
    Log::Info("ParentalGate: no web address to open");
    return false;
  }
  ParentalGate* gate = Find();
  if (!gate) {
    Log::Warning("ParentalGate: no check in this scene, the link stays closed");
    return false;
  }
  gate->Ask(
      [url, onPass = std::move(onPass)] {
        if (onPass) onPass();
        Log::Info("ParentalGate: opening " + url);
        if (!Platform::OpenURL(url))
          if (MenuManager* mm = MenuManager::instance.get())
            mm->ShowPopUpMessage("Sorry", "The page could not be opened.");
      },
      std::move(onFail));
  return true;
}
