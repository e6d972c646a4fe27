/*
 * Storage for the helping hand's shared state; the reset block repeats the starting values, so
 * changing a default means changing both places.
 */
#include "game/shell/HelpHand.h"

#include "engine/core/Statics.h"

std::string HelpHand::tutorialState;
bool HelpHand::bPause = false;
float HelpHand::timeWaitToShowHelp = 3;
float HelpHand::PeriodToShowHelp = 5;
bool HelpHand::bTutorial = false;

BW_STATIC_RESET(HelpHand) {
  HelpHand::tutorialState.clear();
  HelpHand::bPause = false;
  HelpHand::timeWaitToShowHelp = 3;
  HelpHand::PeriodToShowHelp = 5;
  HelpHand::bTutorial = false;
}
