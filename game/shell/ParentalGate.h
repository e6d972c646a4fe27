#pragma once
// The grown-ups' check before anything that leaves the game (the store page, the
// privacy page, quitting): a sum of two numbers with a two-digit answer, typed on big
// number keys. A small child tapping at random almost never gets both digits right; a
// wrong answer, the close button or the back key closes the check and nothing happens.
//
// Panel "ParentalGate" (a popup with Menu): "AnimationHolder/Body/Question" (text),
// "AnimationHolder/Body/Answer" (text), keys "Key0".."Key9", "Close".
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class ParentalGate : public engine::Behaviour {
  BW_COMPONENT(ParentalGate)

 public:
  ParentalGate();

  static engine::Ref<ParentalGate> instance;
  // `instance`, or the first gate in the loaded scenes (inactive ones too).
  static ParentalGate* Find();

  engine::Ref<engine::Text> question;
  engine::Ref<engine::Text> answerText;

  void Awake() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& m) override;

  // Opens the check with a new sum; exactly one of the two follows when it closes.
  void Ask(std::function<void()> onPass, std::function<void()> onFail = {});
  void PressDigit(int digit);
  void Cancel();
  bool isAsking() const { return asking_; }
  int answer() const { return a_ + b_; }

  // A web address the game may offer (http or https, nothing else).
  static bool IsOffered(const std::string& url);
  // Asks a grown-up, then runs onPass and opens `url` through the platform; false (and
  // nothing asked) when the address is not offered or there is no check to ask with.
  static bool OpenLinkAfterGate(const std::string& url, std::function<void()> onFail = {},
                                std::function<void()> onPass = {});

 private:
  void Finish(bool passed);
  void Show();
  void BackPressed();
  std::function<void()> onPass_, onFail_;
  std::string typed_;
  int a_ = 0, b_ = 0;
  bool asking_ = false;
};
