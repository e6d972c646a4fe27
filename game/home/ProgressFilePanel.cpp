/*
 * Builds the two file buttons and their card, and splits a load into two steps. Offer checks the
 * text and parks its entries in pending_; ConfirmLoad hands them to progress_file::Apply and opens
 * the main scene. CancelLoad and OnDisable drop whatever is parked. Messages go through Show,
 * whose flag picks the yes and no pair or the single ok button.
 */
#include "game/home/ProgressFilePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsAnalytics.h"
#include "game/kit/SceneKit.h"
#include "game/shell/HomeKit.h"
#include "game/progress/ProgressFile.h"
#include "game/shell/SoundManager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

using namespace engine;
using namespace scenekit;
using namespace homekit;

Ref<ProgressFilePanel> ProgressFilePanel::instance;

BW_STATIC_RESET(ProgressFilePanel) { ProgressFilePanel::instance = nullptr; }

namespace {
const Color kSoft = Color::Hex(0x5b4aa8);

void Sound(bool popup) {
  if (SoundManager* sm = SoundManager::Instance()) popup ? sm->Play_PopUpShow(0) : sm->Play_ButtonClick();
}
}  // namespace

void ProgressFilePanel::Awake() { instance = this; }

void ProgressFilePanel::OnDestroy() {
  // Only the panel that is still registered clears the reference, so a newer one whose Awake has
  // already run keeps its place.
  if (instance.get() == this) instance = nullptr;
}

// Closing the corner forgets a file that was never confirmed.
void ProgressFilePanel::OnDisable() {
  pending_.clear();
  pendingEmpty_ = false;
  // The card goes with the parked entries, so a reopened corner does not show a question whose
  // file is already forgotten.
  if (card) card->SetActive(false);
}

void ProgressFilePanel::Show(const std::string& text, bool question) {
  if (!card) return;
  if (message) message->text = text;
  if (yes) yes->SetActive(question);
  if (no) no->SetActive(question);
  if (ok) ok->SetActive(!question);
  card->SetActive(true);
  // Each showing starts again from half size, because the previous tween left the card at 1.
  // OutBack swings a little past full size before it settles.
  card->transform()->SetLocalScale({0.5f, 0.5f, 1});
  DOScale(card->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
  Sound(true);
}

void ProgressFilePanel::SaveToFile() {
  const std::string text = progress_file::Write();
  AdsAnalytics::Report("settings", "null", "progress saved to a file");
#ifdef __EMSCRIPTEN__
  // The page hands it to the browser as a download.
  EM_ASM({ if (Module.bwSaveProgressFile) Module.bwSaveProgressFile(UTF8ToString($0), UTF8ToString($1)); },
         text.c_str(), std::string(progress_file::kFileName).c_str());
  Log::Info("Progress saved to a file (download)");
  Show("Saved! The browser keeps the file with its downloads.", false);
#else
  const std::string path = progress_file::DesktopPath();
  std::string why;
  if (progress_file::WriteFile(path, text, &why)) {
    Log::Info("Progress saved to " + path);
    Show("Saved to " + path, false);
  } else {
    Log::Warning("Progress file not written (" + path + "): " + why);
    Show("The file could not be written: " + why + ". Nothing was changed.", false);
  }
#endif
}

void ProgressFilePanel::LoadFromFile() {
  Sound(false);
#ifdef __EMSCRIPTEN__
  // The page asks the grown-up for a file and answers through Offer().
  EM_ASM({ if (Module.bwPickProgressFile) Module.bwPickProgressFile(); });
#else
  const std::string path = progress_file::DesktopPath();
  std::string text, why;
  // The reason goes to the log only; the card names the path where a file is expected.
  if (!progress_file::ReadFile(path, &text, &why)) {
    Log::Info("No progress file to load (" + path + "): " + why);
    Show("No saved file at " + path + ". Save one there first. Nothing was changed.", false);
    return;
  }
  Offer(text);
#endif
}

void ProgressFilePanel::Offer(std::string_view text) {
  progress_file::Checked c = progress_file::Check(text);
  // The earlier offer is dropped before the verdict, so a refused file cannot leave the previous
  // one waiting to be confirmed.
  pending_.clear();
  pendingEmpty_ = false;
  if (!c.ok()) {
    Log::Warning("Progress file refused: " + c.detail);
    Show(progress_file::Explain(c.problem), false);
    return;
  }
  pending_ = std::move(c.entries);
  // A valid file with 0 entries leaves pending_ empty, just as no file does. This flag tells them
  // apart: hasPending() is then true and the replacement can still be confirmed.
  pendingEmpty_ = pending_.empty();
  Show("Replace the progress on this device with the one in the file?", true);
}

void ProgressFilePanel::ConfirmLoad() {
  // With nothing parked, a confirm only closes the card and the progress is not touched.
  if (!hasPending()) {
    CloseCard();
    return;
  }
  // The entries move to a local and the parked state is cleared before Apply, so a second press
  // finds nothing pending and cannot apply the file twice.
  std::vector<PlayerPrefs::Entry> entries = std::move(pending_);
  pending_.clear();
  pendingEmpty_ = false;
  progress_file::Apply(entries);
  AdsAnalytics::Report("settings", "null", "progress loaded from a file");
  SceneManager::LoadScene("MainScene");
}

void ProgressFilePanel::CancelLoad() {
  pending_.clear();
  pendingEmpty_ = false;
  CloseCard();
}

void ProgressFilePanel::CloseCard() {
  if (card) card->SetActive(false);
  Sound(false);
}

void BuildProgressFileButtons(GameObject* body, GameObject* panel) {
  auto* pf = panel->AddComponent<ProgressFilePanel>();
  // The button callbacks hold this reference and test it, so a press after the panel is gone does
  // nothing.
  Ref<ProgressFilePanel> p = pf;
  // The corner's layout may keep a row for them ("FileRow"); else they flank "start again".
  GameObject* row = body->FindChild("FileRow");
  // In a row, x = -500 and 500 shrink to -225 and 225: centres 450 apart leave 50 between buttons
  // 400 wide. Without one, the buttons are 300 wide and stay at -500 and 500, 340 below the body's
  // origin.
  const float w = row ? 400.0f : 300.0f;
  auto fileButton = [&](const char* name, float x, const char* art, const char* text, void (ProgressFilePanel::*f)()) {
    GameObject* b = PushButton(name, row ? row : body, {row ? x * 0.45f : x, row ? 0.0f : -340.0f}, {w, 150},
                               "panel_small", [p, f] {
      if (p) ((*p).*f)();
    }, false);
    if (auto* img = b->GetComponent<Image>())
      img->sprite = MakeSprite(std::string("ui/ads/") + art, b->transform()->sizeDelta());
    // The label's width follows the button: 300 in a row, 200 without one.
    Label("Text", b, {40, 0}, {w - 100, 100}, text, 34, Color::white());
  };
  fileButton("SaveToFile", -500, "btn_file_save.svg", "Save file", &ProgressFilePanel::SaveToFile);
  fileButton("LoadFromFile", 500, "btn_file_load.svg", "Load file", &ProgressFilePanel::LoadFromFile);

  GameObject* card = UiObject("ProgressFileCard", panel, {0, 0}, {1920, 1080}, false);
  Shade(card);
  GameObject* cbody = UiObject("Body", card, {0, 0}, {1100, 700});
  Picture("Card", cbody, {0, 0}, {1100, 700}, "panel");
  Label("Title", cbody, {0, 220}, {950, 90}, "Progress file", 56, kSoft);
  pf->message = Label("Message", cbody, {0, 40}, {950, 220}, "", 38, kInk, false);
  GameObject* yes = PushButton("LoadYes", cbody, {-220, -200}, {420, 150}, "panel_small", [p] {
    if (p) p->ConfirmLoad();
  }, false);
  if (auto* img = yes->GetComponent<Image>())
    img->sprite = MakeSprite("ui/ads/btn_file_load.svg", yes->transform()->sizeDelta());
  Label("Text", yes, {40, 0}, {300, 100}, "Replace", 44, Color::white());
  pf->yes = yes;
  pf->no = PushButton("LoadNo", cbody, {260, -200}, {180, 180}, "btn_close", [p] {
    if (p) p->CancelLoad();
  }, false);
  pf->ok = PushButton("Ok", cbody, {0, -200}, {180, 180}, "btn_ok", [p] {
    if (p) p->CloseCard();
  }, false);
  pf->card = card;
}
