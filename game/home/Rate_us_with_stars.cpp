#include "game/home/Rate_us_with_stars.h"

#include "engine/core/Log.h"
#include "game/progress/Keys.h"
#include "game/shell/MainMenuButton.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Rate_us_with_stars::Rate_us_with_stars() {
  RegisterMethod("Rate_us_star_cont_fun", &Rate_us_with_stars::Rate_us_star_cont_fun);
  RegisterMethod("Post", &Rate_us_with_stars::Post);
}

void Rate_us_with_stars::RemapRefs(const CloneMap& m) {
  for (auto& s : Drak_Stars) m.Remap(s);
  m.Remap(Comment_Box);
  m.Remap(Post_btn);
  m.Remap(main_panal);
  m.Remap(storeButton);
}

void Rate_us_with_stars::Start() {
  if (Post_btn) Post_btn->SetActive(false);
}

void Rate_us_with_stars::OnEnable() {
  // A fresh panel: dark stars, neither answer shown.
  for (auto& s : Drak_Stars)
    if (s) s->SetEnabled(false);
  for (GameObject* g : {Comment_Box.get(), Post_btn.get(), storeButton.get()})
    if (g) g->SetActive(false);
}

void Rate_us_with_stars::Rate_us_star_cont_fun(int l) {
  Log::Info("putting valur=" + std::to_string(l));
  const int count = static_cast<int>(Drak_Stars.size());
  if (l < 0) l = 0;
  if (l >= count) l = count - 1;
  for (int i = 0; i < count; ++i)
    if (Drak_Stars[i]) Drak_Stars[i]->SetEnabled(i <= l);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Star);
  // A high rating offers the store page; without a store address it gets the thank-you too,
  // so every rating has a way on.
  const bool store = l > 2 && ParentalGate::IsOffered(Keys::rateUrlAndroid.Get());
  if (Comment_Box) Comment_Box->SetActive(!store);
  if (Post_btn) Post_btn->SetActive(!store);
  if (storeButton) storeButton->SetActive(store);
}

void Rate_us_with_stars::Post() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  // The panel closes through the home, so its buttons come back.
  if (MainMenuButton* home = MainMenuButton::instance.get(); home && main_panal == home->RateUs) {
    home->HideAllPanel();
    return;
  }
  if (main_panal) main_panal->SetActive(false);
}
