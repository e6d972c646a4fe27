/*
 * Copies the source's text into this object's own Text when they differ.
 */
#include "game/garage/TextMirror.h"

using namespace engine;

void TextMirror::Copy() {
  auto* own = gameObject()->GetComponent<Text>();
  if (!own || !source || own->text == source->text) return;
  own->text = source->text;
}
