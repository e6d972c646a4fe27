/*
 * Builds the grown-ups' settings panel in code and runs it. Each setting's handler writes the new
 * value, plays the click and calls Refresh, which reads the settings again and repaints the
 * controls; the panel keeps no copy of its own that could go stale. Erasing progress takes a
 * second question, kept in confirm, and ends by loading the home scene again. BuildParentsCorner
 * has to run first, because BuildParentsCornerButton takes the finished panel and opens it only
 * after the parental gate has been answered.
 */
#include "game/home/ParentsCorner.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsSettings.h"
#include "game/kit/SceneKit.h"
#include "game/progress/GameData.h"
#include "game/progress/GameManager.h"
#include "game/shell/HomeKit.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/ParentalGate.h"
#include "game/home/PlayTime.h"
#include "game/home/ProgressFilePanel.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundState.h"
#include "game/progress/Progress.h"

using namespace engine;
using namespace scenekit;
using namespace homekit;

namespace {
constexpr const char* kAds = "ui/ads/";
const Color kSoft = Color::Hex(0x5b4aa8);

void Repaint(Image* img, const std::string& art) {
  // The sprite is made to the size of the image's own rect, so the rect must have its size before
  // this is called.
  if (img) img->sprite = MakeSprite(std::string(kAds) + art, img->gameObject()->transform()->sizeDelta());
}
void SetSwitch(Image* img, bool on) { Repaint(img, on ? "switch_on.svg" : "switch_off.svg"); }
void Pips(const std::array<Ref<GameObject>, ParentsCorner::kSteps>& pips, int level) {
  // Lights the first pips up to the level: 2 shows pips 0 and 1, 0 shows none. A level outside 0
  // to 4 does no harm to the loop, which simply lights none or all four.
  for (int i = 0; i < ParentsCorner::kSteps; ++i)
    if (pips[i]) pips[i]->SetActive(i < level);
}
void Click() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}
}  // namespace

void ParentsCorner::ApplyVolumes() { soundstate::ApplyVolumes(); }

std::string ParentsCorner::FamilyLineText(const std::string& address) {
  return "Off: may connect to " + address + " (ad settings)";
}

std::string ParentsCorner::LimitText(int minutes) {
  return minutes > 0 ? std::to_string(minutes) + " min" : "No limit";
}

std::string ParentsCorner::PlayedText(int seconds, bool perSitting) {
  // Whole minutes, rounded down: 59 seconds reads as 0 min and 119 as 1 min.
  return std::string(perSitting ? "Played this sitting: " : "Played today: ") + std::to_string(seconds / 60) + " min";
}

// A question left open last time must not greet the next visit, and the settings may have been
// changed elsewhere while the panel was hidden.
void ParentsCorner::OnEnable() {
  if (confirm) confirm->SetActive(false);
  Refresh();
}

void ParentsCorner::Update() {
  // The played minutes move on while the corner is open.
  sinceShown_ += Time::unscaledDeltaTime;
  // Unscaled time keeps this going about once a second even when game time is slowed or stopped,
  // and spares rebuilding the text each frame.
  if (sinceShown_ < 1.0f) return;
  sinceShown_ = 0;
  const playtime::Limit l = playtime::ReadLimit();
  if (playedText) playedText->text = l.on() ? PlayedText(PlayTime::PlayedSeconds(), l.perSitting) : "";
}

void ParentsCorner::Refresh() {
  SetSwitch(familySwitch.get(), AdsSettings::FamilyMode());
  // The two keys run opposite ways: vibration is on at 0, quiet start is on at 1.
  SetSwitch(vibrationSwitch.get(), Keys::Vibration.Get() == 0);
  SetSwitch(quietSwitch.get(), Keys::quietStart.Get() == 1);
  Pips(musicPips, soundstate::MusicLevel());
  Pips(soundPips, soundstate::EffectsLevel());
  if (familyLine) familyLine->text = FamilyLineText(AdsSettings::remote().probeAddress);
  const playtime::Limit l = playtime::ReadLimit();
  if (playLimitText) playLimitText->text = LimitText(l.minutes);
  if (playKindText) playKindText->text = l.perSitting ? "a sitting" : "a day";
  if (playedText) playedText->text = l.on() ? PlayedText(PlayTime::PlayedSeconds(), l.perSitting) : "";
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
  // The new state is read off the old one: a stored 1 means off now, so on becomes true; a stored
  // 0 gives false.
  const bool on = Keys::Vibration.Get() != 0;  // 0 = on
  soundstate::SetVibrationOn(on);
  // The sample buzz comes after the setting is stored and only when switching on, so the grown-up
  // feels what was chosen.
  if (on)
    if (SoundManager* sm = SoundManager::Instance()) sm->VibrationFunction_Tumsk();
  Click();
  Refresh();
}

void ParentsCorner::QuietStartOnOff() {
  const bool on = Keys::quietStart.Get() != 1;
  soundstate::SetQuietStart(on);
  Log::Info(on ? "Quiet start on" : "Quiet start off");
  Click();
  Refresh();
}

void ParentsCorner::MusicStep(int delta) {
  // No clamping happens here: a minus at level 0 hands over -1 and a plus at level 4 hands over 5,
  // so keeping the range is left to the setter.
  soundstate::SetMusicLevel(soundstate::MusicLevel() + delta);
  Click();
  Refresh();
}

void ParentsCorner::SoundStep(int delta) {
  soundstate::SetEffectsLevel(soundstate::EffectsLevel() + delta);
  Click();  // at the new level, so the grown-up hears it
  Refresh();
}

void ParentsCorner::PlayLimitNext() {
  // Steps 0 to 10, 20 to 30, and 45 back to 0. A stored value that is not one of the choices is
  // read as 0, so the next tap gives 10.
  const int next = playtime::NextChoice(playtime::ReadLimit().minutes);
  Keys::playLimit.Set(next);
  PlayerPrefs::Save();
  Log::Info("Play time limit: " + LimitText(next));
  Click();
  Refresh();
}

void ParentsCorner::PlayKindOnOff() {
  // Anything but 1 counts as "a day", so an odd stored value turns into 1 on the first tap. The
  // time already played is not reset here.
  Keys::playLimitSitting.Set(Keys::playLimitSitting.Get() == 1 ? 0 : 1);
  PlayerPrefs::Save();
  Click();
  Refresh();
}

void ParentsCorner::StartAgain() {
  if (!confirm) return;
  confirm->SetActive(true);
  // The scale is put back to half each time, because the last opening left it at full size and the
  // pop would have nothing to grow from.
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
  progress::StartAgain();
  Log::Info("Progress erased: starting again");
  AdsAnalytics::Report("settings", "null", "progress erased");
  // Loaded after the erase, so the home starts from the emptied progress and not from what was
  // there before.
  SceneManager::LoadScene("MainScene");
}

void ParentsCorner::Close() {
  if (confirm) confirm->SetActive(false);
  // The menu manager closes the popup when there is one; without it the panel just hides itself.
  if (menus) menus->ClosePopUpMenu(gameObject());
  else gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- builders

GameObject* BuildParentsCorner(GameObject* popups, MenuManager& menus) {
  GameObject* body = nullptr;
  GameObject* panel = PopUpPanel("ParentsCorner", popups, &body);
  auto* pc = panel->AddComponent<ParentsCorner>();
  pc->menus = &menus;
  // The button callbacks hold this Ref and test it before use, since a tap could come after the
  // component has been destroyed.
  Ref<ParentsCorner> p = pc;
  // Two columns of rows, each an icon, its words and its control, far enough apart that no
  // two buttons touch; the bottom row holds "start again" and room for more grown-up buttons.
  Picture("Card", body, {0, 0}, {1720, 980}, "panel_wide");
  Picture("GrownUps", body, {-740, 390}, {130, 130}, "grownup");
  Label("Title", body, {0, 395}, {900, 80}, "Parents' corner", 54, kSoft);
  PushButton("Close", body, {760, 395}, {150, 150}, "btn_close", [p] {
    if (p) p->Close();
  }, false);

  auto icon = [&](const std::string& name, float x, float y, const std::string& art) {
    GameObject* g = UiObject(name, body, {x, y}, {90, 90});
    UiImage(g, art);
  };
  auto words = [&](const std::string& name, float x, float y, float w, const std::string& text, int size = 38) {
    // Callers give the left edge, but objects are placed by their centre, so half the width is
    // added: "Played" at x 318 and 520 wide is centred on 578 and ends at 838, inside the card's
    // edge at 860.
    Text* t = Label(name, body, {x + w / 2, y}, {w, 80}, text, size, kInk);
    t->alignment = TextAnchor::MiddleLeft;
    return t;
  };
  auto toggle = [&](const char* name, float x, float y, std::function<void()> f) {
    GameObject* b = PushButton(name, body, {x, y}, {240, 140}, "panel_small", std::move(f), false);
    return b->GetComponent<Image>();
  };

  // Left column: family mode (and where the game may connect without it), vibration, quiet start.
  constexpr float kIconL = -770, kTextL = -710, kSwitchL = -175;
  icon("FamilyIcon", kIconL, 250, "ui/home/shield.svg");
  words("FamilyLabel", kTextL, 250, 430, "Family mode (no ads)");
  pc->familySwitch = toggle("FamilySwitch", kSwitchL, 250, [p] {
    if (p) p->FamilyOnOff();
  });
  GameObject* net = UiObject("FamilyNetIcon", body, {kIconL, 140}, {60, 60});
  UiImage(net, std::string(kAds) + "icon_network.svg");
  pc->familyLine = words("FamilyLine", kTextL, 140, 760, ParentsCorner::FamilyLineText(AdsSettings::remote().probeAddress), 28);
  icon("VibrationIcon", kIconL, 10, "ui/home/icon_vibration.svg");
  words("VibrationLabel", kTextL, 10, 430, "Vibration");
  pc->vibrationSwitch = toggle("VibrationSwitch", kSwitchL, 10, [p] {
    if (p) p->VibrationOnOff();
  });
  icon("QuietIcon", kIconL, -170, std::string(kAds) + "icon_quiet.svg");
  words("QuietLabel", kTextL, -170, 430, "Quiet start (no music)");
  pc->quietSwitch = toggle("QuietSwitch", kSwitchL, -170, [p] {
    if (p) p->QuietStartOnOff();
  });

  // Right column: the volumes (minus, four pips, plus) and the play time.
  constexpr float kIconR = 70, kTextR = 125;
  // One builder serves both rows; the music flag picks the handler the buttons call and the pip
  // array that Refresh lights.
  auto volume = [&](const char* prefix, float y, const char* text, const char* art, bool music) {
    icon(std::string(prefix) + "Icon", kIconR, y, art);
    words(std::string(prefix) + "Label", kTextR, y, 185, text);
    // p and music are copied into the callback, because the tap comes long after this function and
    // its locals are gone.
    GameObject* minus = PushButton(std::string(prefix) + "Minus", body, {388, y}, {150, 150}, "panel_small", [p, music] {
      if (p) music ? p->MusicStep(-1) : p->SoundStep(-1);
    }, false);
    Repaint(minus->GetComponent<Image>(), "step_minus.svg");
    GameObject* level = UiObject(std::string(prefix) + "Level", body, {568, y}, {200, 110});
    auto& pips = music ? pc->musicPips : pc->soundPips;
    for (int i = 0; i < ParentsCorner::kSteps; ++i) {
      // The centres fall at -72, -24, 24 and 72; with pips 40 wide that leaves 8 between
      // neighbours, and the outer edges at 92 stay inside the 200-wide holder.
      GameObject* pip = UiObject("Pip" + std::to_string(i + 1), level, {-72.0f + i * 48.0f, 0}, {40, 84});
      UiImage(pip, std::string(kAds) + "level_pip.svg");
      pips[i] = pip;
    }
    GameObject* plus = PushButton(std::string(prefix) + "Plus", body, {748, y}, {150, 150}, "panel_small", [p, music] {
      if (p) music ? p->MusicStep(1) : p->SoundStep(1);
    }, false);
    Repaint(plus->GetComponent<Image>(), "step_plus.svg");
  };
  volume("Music", 250, "Music", "ui/home/icon_music.svg", true);
  volume("Sound", 60, "Sounds", "ui/home/icon_sound.svg", false);
  icon("PlayIcon", kIconR, -130, std::string(kAds) + "icon_clock.svg");
  words("PlayLabel", kTextR, -130, 185, "Play time");
  // This button spans x 318 to 578 and the next one 593 to 823, so a gap of 15 stays between them;
  // widening either means moving the other.
  GameObject* limit = PushButton("PlayLimit", body, {448, -130}, {260, 140}, "panel_small", [p] {
    if (p) p->PlayLimitNext();
  }, false);
  pc->playLimitText = Label("Text", limit, {0, 0}, {240, 100}, ParentsCorner::LimitText(0), 40, kInk);
  GameObject* kind = PushButton("PlayKind", body, {708, -130}, {230, 140}, "panel_small", [p] {
    if (p) p->PlayKindOnOff();
  }, false);
  pc->playKindText = Label("Text", kind, {0, 0}, {210, 100}, "a day", 38, kInk);
  pc->playedText = words("Played", 318, -235, 520, "", 30);

  // Bottom row: start again, inside the card, its icon clear of its words; then room.
  GameObject* again = PushButton("StartAgain", body, {-530, -360}, {440, 150}, "panel_small", [p] {
    if (p) p->StartAgain();
  }, false);
  Repaint(again->GetComponent<Image>(), "btn_erase.svg");
  Label("Text", again, {50, 0}, {280, 100}, "Start again", 40, Color::white());
  // An empty holder from x -120 to 780, clear of "Start again", which ends at -310. It is made
  // before the file buttons are built on the same body.
  UiObject("FileRow", body, {330, -360}, {900, 150});
  BuildProgressFileButtons(body, panel);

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
  // Keeping is going back: a back arrow, never the tick every other yes in the game wears.
  GameObject* keep = PushButton("EraseNo", cbody, {260, -160}, {180, 180}, "btn_close", [p] {
    if (p) p->CancelStartAgain();
  }, false);
  Repaint(keep->GetComponent<Image>(), "btn_keep.svg");
  // StartAgain does nothing while this is unset, so the question has to be handed over before the
  // panel is used.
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
    // The answer comes later than the tap, so both Refs are tested again inside: the panel or the
    // menu manager may have gone while the gate was asking.
    gate->Ask([pp, mm] {
      if (pp && mm) mm->ShowPopUpMenu(pp.get());
    });
  });
  Repaint(b->GetComponent<Image>(), "corner_heart.svg");
  return b;
}
