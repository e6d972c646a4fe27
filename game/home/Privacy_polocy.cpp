#include "game/home/Privacy_polocy.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"
#include "game/progress/Progress.h"

using namespace engine;

Privacy_polocy::Privacy_polocy() {
  RegisterMethod("Later", &Privacy_polocy::Later);
  RegisterMethod("vist_website", &Privacy_polocy::vist_website);
  RegisterMethod("BackPressed", &Privacy_polocy::BackPressed);
}

void Privacy_polocy::RemapRefs(const CloneMap& m) {
  for (auto& b : Buttons) m.Remap(b);
  m.Remap(websiteButton);
}

void Privacy_polocy::Awake() {
  if (Keys::privacy.Get() == 1) {
    gameObject()->SetActive(false);
    return;
  }
  for (auto& b : Buttons)
    if (b) b->SetActive(false);
  if (websiteButton) websiteButton->SetActive(ParentalGate::IsOffered(Keys::privacyPolicyUrl.Get()));
}

void Privacy_polocy::Start() {
  // The back key answers "later": the home is never left without its buttons. (Start, as
  // the stack is rebuilt when the scene has loaded.)
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", gameObject()->name);
}

void Privacy_polocy::Answered() {
  progress::MarkPrivacyAccepted();
  for (auto& b : Buttons)
    if (b) b->SetActive(true);
  EscapeButtonManager::RemoveEntry(MenuManager::EscapeEntryFor(gameObject()->name));
  gameObject()->SetActive(false);
}

void Privacy_polocy::Later() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  Answered();
}

void Privacy_polocy::vist_website() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  // The notice is answered once the grown-up got through to the page.
  Ref<Privacy_polocy> self = this;
  ParentalGate::OpenLinkAfterGate(Keys::privacyPolicyUrl.Get(), {}, [self] {
    if (self) self->Answered();
  });
}

void Privacy_polocy::BackPressed() { Later(); }
