/*
 * Builds and runs a settings popup for family mode, volumes, vibration and erasing progress. The
 * switch and volume handlers change a setting, click, then call Refresh, which redraws the
 * switches and pips from the settings, so the picture follows the stored value and not a copy.
 * Erasing takes a second question. The two builders create the panel and the button that leads to
 * it through ParentalGate. The widgets are held as Refs and tested before use.
 */
#include "game/shell/ParentsCorner.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsSettings.h"
#include "game/scenes/SceneKit.h"
#include "game/shell/GameData.h"
#include "game/shell/GameManager.h"
#include "game/shell/HomeKit.h"
#include "game/shell/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SoundManager.h"

using namespace engine;
using namespace scenekit;
using namespace homekit;

namespace {
constexpr const char* kAds = "ui/ads/";
const Color kSoft = Color::Hex(0x5b4aa8);

void Repaint(Image* img, const std::string& art) {
  // The sprite is made at the object's own size, so the size must be set before this is called.
  if (img) img->sprite = MakeSprite(std::string(kAds) + art, img->gameObject()->transform()->sizeDelta());
}
void SetSwitch(Image* img, bool on) { Repaint(img, on ? "switch_on.svg" : "switch_off.svg"); }
void Pips(const std::array<Ref<GameObject>, ParentsCorner::kSteps>& pips, int level) {
  for (int i = 0; i < ParentsCorner::kSteps; ++i)
    if (pips[i]) pips[i]->SetActive(i < level);
}
// A stored value outside 0 to kSteps is pulled into range, which keeps the pips and the volume
// fractions valid.
int Level(const Keys::IntKey& k) { return std::clamp(k.Get(), 0, ParentsCorner::kSteps); }
void Click() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}
}  // namespace

void ParentsCorner::ApplyVolumes() {
  // The cast comes before the division: with four steps, level 3 gives 0.75, where whole numbers
  // would give 0.
  AudioListener::musicVolume = static_cast<float>(Level(Keys::MusicVolume)) / kSteps;
  AudioListener::effectsVolume = static_cast<float>(Level(Keys::SoundVolume)) / kSteps;
}

void ParentsCorner::OnEnable() {
  // The question may have been left open when the panel last went away.
  if (confirm) confirm->SetActive(false);
  Refresh();
}

void ParentsCorner::Refresh() {
  SetSwitch(familySwitch.get(), AdsSettings::FamilyMode());
  SetSwitch(vibrationSwitch.get(), Keys::Vibration.Get() == 0);
  Pips(musicPips, Level(Keys::MusicVolume));
  Pips(soundPips, Level(Keys::SoundVolume));
}

void ParentsCorner::FamilyOnOff() {
  const bool on = !AdsSettings::FamilyMode();
  AdsSettings::SetFamilyMode(on);
  AdsAnalytics::Report("settings", "null", on ? "family mode on" : "family mode off");
  Log::Info(on ? "Family mode on" : "Family mode off");
  Click();
  Refresh();
}

void ParentsCorner::VibrationOnOff() {
  const bool on = Keys::Vibration.Get() != 0;  // 0 = on
  Keys::Vibration.Set(on ? 0 : 1);
  // The second key runs the other way round: switching on stores Vibration 0 and vibrationN 1, so
  // change them together.
  Keys::vibrationN.Set(on ? 1 : 0);
  PlayerPrefs::Save();
  if (on)
    if (SoundManager* sm = SoundManager::Instance()) sm->VibrationFunction_Tumsk();
  Click();
  Refresh();
}

void ParentsCorner::MusicStep(int delta) {
  // Clamped again after the step, so minus at 0 and plus at kSteps leave the level where it is; a
  // stored value out of range is also corrected.
  Keys::MusicVolume.Set(std::clamp(Level(Keys::MusicVolume) + delta, 0, kSteps));
  PlayerPrefs::Save();
  ApplyVolumes();
  Click();
  Refresh();
}

void ParentsCorner::SoundStep(int delta) {
  Keys::SoundVolume.Set(std::clamp(Level(Keys::SoundVolume) + delta, 0, kSteps));
  PlayerPrefs::Save();
  ApplyVolumes();
  Click();  // at the new level, so the grown-up hears it
  Refresh();
}

void ParentsCorner::StartAgain() {
  if (!confirm) return;
  confirm->SetActive(true);
  // Back to half size before the tween; after an earlier showing the scale is 1 and there would be
  // no growth to see.
  confirm->transform()->SetLocalScale({0.5f, 0.5f, 1});
  DOScale(confirm->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpShow(0);
}

void ParentsCorner::CancelStartAgain() {
  if (confirm) confirm->SetActive(false);
  Click();
}

void ParentsCorner::ConfirmStartAgain() {
  // The grown-up's choices stay: only the game's progress goes.
  const int family = Keys::familyMode.Get(), music = Keys::MusicVolume.Get(), sound = Keys::SoundVolume.Get(),
            vib = Keys::Vibration.Get(), vibN = Keys::vibrationN.Get(), musicOn = Keys::MusicOn.Get(),
            soundOn = Keys::SoundOn.Get(), privacy = Keys::privacy.Get();
  // Wipes the stored keys, so the choices had to be read above. A further setting that should
  // survive needs both a read before this and a Set after it.
  PlayerPrefs::DeleteAll();
  Keys::familyMode.Set(family);
  Keys::MusicVolume.Set(music);
  Keys::SoundVolume.Set(sound);
  Keys::Vibration.Set(vib);
  Keys::vibrationN.Set(vibN);
  Keys::MusicOn.Set(musicOn);
  Keys::SoundOn.Set(soundOn);
  Keys::privacy.Set(privacy);
  // Saved after the choices are back, so this save holds them and not the bare wipe.
  PlayerPrefs::Save();
  // The progress held in memory goes with the stored one.
  GameData::VehicleDataList.clear();
  GameData::CollectedStars = 0;
  GameData::Init();
  GameManager::_TotalEarnCoin = 0;
  Log::Info("Progress erased: starting again");
  AdsAnalytics::Report("settings", "null", "progress erased");
  SceneManager::LoadScene("MainScene");
}

void ParentsCorner::Close() {
  if (confirm) confirm->SetActive(false);
  // Through the manager the popup also leaves the back-key stack and activeMenu; the plain
  // switch-off is for a panel without one.
  if (menus) menus->ClosePopUpMenu(gameObject());
  else gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- builders

GameObject* BuildParentsCorner(GameObject* popups, MenuManager& menus) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("ParentsCorner", popups, &body);
  auto* pc = panel->AddComponent<ParentsCorner>();
  pc->menus = &menus;
  // The buttons capture this Ref by value; it turns empty if the component is destroyed, so a late
  // press does nothing.
  Ref<ParentsCorner> p = pc;
  Picture("Card", body, {0, 0}, {1400, 860}, "panel_wide");
  Picture("GrownUps", body, {-580, 330}, {140, 140}, "grownup");
  Label("Title", body, {0, 340}, {900, 80}, "Parents' corner", 54, kSoft);

  auto row = [&](const char* name, float y, const char* text) {
    Label(name, body, {-330, y}, {560, 80}, text, 46, kInk)->alignment = TextAnchor::MiddleLeft;
  };
  // Family mode.
  row("FamilyLabel", 220, "Family mode (no ads)");
  GameObject* fam = PushButton("FamilySwitch", body, {330, 220}, {260, 150}, "panel_small", [p] {
    if (p) p->FamilyOnOff();
  }, false);
  pc->familySwitch = fam->GetComponent<Image>();
  // Volumes: minus, four pips, plus.
  auto volume = [&](const char* prefix, float y, const char* text, bool music) {
    // The joined string is a temporary that lives until row returns, long enough for its c_str.
    row((std::string(prefix) + "Label").c_str(), y, text);
    // p and music are captured by value because the press comes long after this lambda has
    // returned.
    GameObject* minus = PushButton(std::string(prefix) + "Minus", body, {110, y}, {150, 150}, "panel_small", [p, music] {
      if (p) music ? p->MusicStep(-1) : p->SoundStep(-1);
    }, false);
    // PushButton starts with the panel_small art; this puts the ads picture in its place.
    Repaint(minus->GetComponent<Image>(), "step_minus.svg");
    GameObject* level = UiObject(std::string(prefix) + "Level", body, {330, y}, {260, 110});
    auto& pips = music ? pc->musicPips : pc->soundPips;
    for (int i = 0; i < ParentsCorner::kSteps; ++i) {
      // Four pips land at -90, -30, 30 and 90, centred on the level object.
      GameObject* pip = UiObject("Pip" + std::to_string(i + 1), level, {-90.0f + i * 60.0f, 0}, {50, 84});
      UiImage(pip, std::string(kAds) + "level_pip.svg");
      pips[i] = pip;
    }
    GameObject* plus = PushButton(std::string(prefix) + "Plus", body, {550, y}, {150, 150}, "panel_small", [p, music] {
      if (p) music ? p->MusicStep(1) : p->SoundStep(1);
    }, false);
    Repaint(plus->GetComponent<Image>(), "step_plus.svg");
  };
  volume("Music", 80, "Music", true);
  volume("Sound", -60, "Sounds", false);
  row("VibrationLabel", -200, "Vibration");
  GameObject* vib = PushButton("VibrationSwitch", body, {330, -200}, {260, 150}, "panel_small", [p] {
    if (p) p->VibrationOnOff();
  }, false);
  pc->vibrationSwitch = vib->GetComponent<Image>();
  GameObject* again = PushButton("StartAgain", body, {0, -340}, {420, 150}, "panel_small", [p] {
    if (p) p->StartAgain();
  }, false);
  Repaint(again->GetComponent<Image>(), "btn_erase.svg");
  Label("Text", again, {40, 0}, {300, 100}, "Start again", 40, Color::white());
  PushButton("Close", body, {620, 340}, {150, 150}, "btn_close", [p] {
    if (p) p->Close();
  }, false);

  // The second question before anything is erased.
  GameObject* confirm = UiObject("StartAgainConfirm", panel, {0, 0}, {1920, 1080}, false);
  Shade(confirm);
  GameObject* cbody = UiObject("Body", confirm, {0, 0}, {1100, 700});
  Picture("Card", cbody, {0, 0}, {1100, 700}, "panel");
  Label("Question", cbody, {0, 170}, {950, 90}, "Erase all progress?", 56, kSoft);
  Label("Detail", cbody, {0, 70}, {950, 70}, "Stars, coins and vehicles start from zero.", 38, kInk, false);
  GameObject* yes = PushButton("EraseYes", cbody, {-220, -160}, {420, 150}, "panel_small", [p] {
    if (p) p->ConfirmStartAgain();
  }, false);
  Repaint(yes->GetComponent<Image>(), "btn_erase.svg");
  Label("Text", yes, {40, 0}, {300, 100}, "Erase", 44, Color::white());
  PushButton("EraseNo", cbody, {260, -160}, {180, 180}, "btn_ok", [p] {
    if (p) p->CancelStartAgain();
  }, false);
  pc->confirm = confirm;
  return panel;
}

GameObject* BuildParentsCornerButton(GameObject* canvas, GameObject* panel, MenuManager& menus) {
  Ref<GameObject> pp = panel;
  Ref<MenuManager> mm = &menus;
  GameObject* b = PushButton("ParentsButton", canvas, {-460, 410}, {160, 160}, "panel_small", [pp, mm] {
    if (!pp || !mm) return;
    ParentalGate* gate = ParentalGate::Find();
    if (!gate) return;  // no check, no corner
    // No fail callback: a wrong answer just closes the check and the corner stays shut.
    gate->Ask([pp, mm] {
      // Tested again inside, since time passes between the press and the answer and both may be
      // gone.
      if (pp && mm) mm->ShowPopUpMenu(pp.get());
    });
  });
  Repaint(b->GetComponent<Image>(), "corner_heart.svg");
  return b;
}
