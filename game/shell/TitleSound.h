#pragma once
// Sounds of the title animation: each animation event calls one method by name, which
// plays its source. Missing sources are skipped.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class TitleSound : public engine::Behaviour {
  BW_COMPONENT(TitleSound)

 public:
  TitleSound();

  engine::Ref<engine::AudioSource> _OpenBoard, Baloon1, Baloon2, word1, word2, word3, openGift, titleEnd;

  void RemapRefs(const engine::CloneMap& m) override;

  void OpenBoard();
  void Baloon11();
  void Baloon12();
  void word11();
  void word12();
  void word13();
  void OpenGift();
  void TitleEnd();
};
