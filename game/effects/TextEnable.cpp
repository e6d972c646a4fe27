/*
 * Counts in Update until i_wait has passed, then b_start ends the counting and a delayed showText
 * puts up the final number.
 */
#include "game/effects/TextEnable.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

TextEnable::TextEnable() { RegisterMethod("showText", &TextEnable::showText); }

void TextEnable::SetText(int v, bool show) {
  if (auto* t = gameObject()->GetComponent<Text>()) t->text = show ? std::to_string(v) : std::string();
}

void TextEnable::OnEnable() {
  b_start = false;
  a = endVal;
  waitingVal = 0;
  val = static_cast<float>(startVal);
  SetText(startVal);
}

void TextEnable::Update() {
  waitingVal += Time::deltaTime;
  if (b_start) return;
  if (val > 0) {
    // Five a second, cut to a whole number for display: from 3, after 0.5 seconds val is 5.5 and
    // the text reads 5.
    val += 5 * Time::deltaTime;
    SetText(static_cast<int>(val));
  } else {
    val = static_cast<float>(startVal);
  }
  if (waitingVal >= i_wait) {
    b_start = true;
    SetText(0, false);
    Invoke("showText", 0.3);
  }
}

void TextEnable::showText() { SetText(a); }
