/*
 * Maps registered method names to audio sources, so that a caller holding just a name can play a
 * sound. Every method goes through PlayIfSet, which ignores an unset source or one without a clip.
 */
#include "game/shell/TitleSound.h"

using namespace engine;

namespace {
void PlayIfSet(AudioSource* s) {
  if (s && s->clip) s->Play();
}
}  // namespace

// The names differ from the fields they play: "Baloon11" plays Baloon1 and "word13" plays word3.
TitleSound::TitleSound() {
  RegisterMethod("OpenBoard", &TitleSound::OpenBoard);
  RegisterMethod("Baloon11", &TitleSound::Baloon11);
  RegisterMethod("Baloon12", &TitleSound::Baloon12);
  RegisterMethod("word11", &TitleSound::word11);
  RegisterMethod("word12", &TitleSound::word12);
  RegisterMethod("word13", &TitleSound::word13);
  RegisterMethod("OpenGift", &TitleSound::OpenGift);
  RegisterMethod("TitleEnd", &TitleSound::TitleEnd);
}

void TitleSound::RemapRefs(const CloneMap& m) {
  // A source added to the class has to join this list as well, or it is left out of the remapping.
  for (Ref<AudioSource>* r : {&_OpenBoard, &Baloon1, &Baloon2, &word1, &word2, &word3, &openGift, &titleEnd})
    m.Remap(*r);
}

void TitleSound::OpenBoard() { PlayIfSet(_OpenBoard); }
void TitleSound::Baloon11() { PlayIfSet(Baloon1); }
void TitleSound::Baloon12() { PlayIfSet(Baloon2); }
void TitleSound::word11() { PlayIfSet(word1); }
void TitleSound::word12() { PlayIfSet(word2); }
void TitleSound::word13() { PlayIfSet(word3); }
void TitleSound::OpenGift() { PlayIfSet(openGift); }
void TitleSound::TitleEnd() { PlayIfSet(titleEnd); }
