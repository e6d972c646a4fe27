#pragma once
// The helping hand's state, shared by every screen that has one: the wash's hand shows the
// tool in hand or the next tool button, the vehicle carousel pauses it over a locked
// vehicle and restarts its wait when the child swipes. The hand itself (Tutorial) belongs
// to the wash; whoever only steers it needs no more than this.
#include <string>

struct HelpHand {
  // What the hand should show: a wash tool state ("clean_leaves" ... "fuel"), "buttons",
  // "select_car", or empty.
  static std::string tutorialState;
  // True while no tool is in hand (wash) or a locked vehicle shows (selection).
  static bool bPause;
  // Seconds left before the hand shows, and the wait it starts again from.
  static float timeWaitToShowHelp;
  static float PeriodToShowHelp;
  static bool bTutorial;

  // The wait starts again from the full period (the child just did something).
  static void RestartWait() { timeWaitToShowHelp = PeriodToShowHelp; }
};
