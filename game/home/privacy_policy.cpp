/*
 * Handles the privacy popup's accept and website buttons. Accepting marks the policy as seen and
 * then closes the popup; visiting the website goes through the parental gate and leaves the
 * popup's state alone.
 */
#include "game/home/privacy_policy.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"
#include "game/progress/Progress.h"

using namespace engine;

privacy_policy::privacy_policy() {
  RegisterMethod("AcceptOurPrivacyPolicy", &privacy_policy::AcceptOurPrivacyPolicy);
  RegisterMethod("VisitWebsite", &privacy_policy::VisitWebsite);
}

void privacy_policy::RemapRefs(const CloneMap& m) { m.Remap(websiteButton); }

void privacy_policy::Start() {
  // Both conditions are needed: with hideWhenAccepted false, an accepted policy can still be
  // opened and read again.
  if (hideWhenAccepted && Keys::PrivacyPolicy.Get() == 1) gameObject()->SetActive(false);
}

void privacy_policy::OnEnable() {
  // Checked on each enabling, so a reopened popup follows the address as it is then.
  if (websiteButton) websiteButton->SetActive(ParentalGate::IsOffered(Keys::privacyPolicyUrl.Get()));
}

void privacy_policy::AcceptOurPrivacyPolicy() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  progress::MarkPrivacyPolicySeen();
  if (MenuManager* mm = MenuManager::instance.get()) mm->ClosePopUpMenu(gameObject());
  else gameObject()->SetActive(false);
}

void privacy_policy::VisitWebsite() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  ParentalGate::OpenLinkAfterGate(Keys::privacyPolicyUrl.Get());
}
