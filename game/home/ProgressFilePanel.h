#pragma once
// The parents' corner's two progress-file buttons and the small card they answer on.
// Saving writes the file (a download in a browser, a file in the home folder on a
// computer). Loading reads a file, checks it whole, and only then asks "replace the
// progress on this device?"; a damaged or foreign file is refused with a clear word and
// the progress stays as it was.
//
// "SaveToFile" and "LoadFromFile" sit on the corner's body; the card "ProgressFileCard"
// (child of the corner's panel) holds "Body/Message", "Body/LoadYes", "Body/LoadNo" and
// "Body/Ok".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

class ProgressFilePanel : public engine::Behaviour {
  BW_COMPONENT(ProgressFilePanel)

 public:
  static engine::Ref<ProgressFilePanel> instance;

  engine::Ref<engine::GameObject> card, yes, no, ok;
  engine::Ref<engine::Text> message;

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  void SaveToFile();
  void LoadFromFile();
  // A file's text has arrived (the desktop's file, or the one a grown-up picked in the
  // browser): checks it and asks, or says why it is refused.
  void Offer(std::string_view text);
  void ConfirmLoad();
  void CancelLoad();
  void CloseCard();

  bool hasPending() const { return !pending_.empty() || pendingEmpty_; }

 private:
  void Show(const std::string& text, bool question);
  std::vector<engine::PlayerPrefs::Entry> pending_;
  bool pendingEmpty_ = false;  // a checked file that holds no values at all
};

// The two buttons on the corner's body and the card on its panel.
void BuildProgressFileButtons(engine::GameObject* body, engine::GameObject* panel);
