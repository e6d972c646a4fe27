// The game's other stored records: the gift clock, the daily gift, the first times and
// counts, and starting again. Each is written here and nowhere else.
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressFile.h"

using namespace engine;

namespace progress {

// ---------------------------------------------------------------- the gift clock

void StartGiftCountdown(const std::string& start, int minutes) {
  Keys::StartTime.Set(start);
  Keys::mint.Set(minutes);
  // Clears the four marks that StoreGiftMinuteMark() sets, so a new countdown does not begin with
  // those of the last one.
  for (int k = 1; k <= 4; ++k) Keys::TimeMark(k).Set(0);
  Keys::remain_second.Set(60);
  Keys::oldtimeset.Set(1);
}

void MoveGiftStart(const std::string& start) { Keys::StartTime.Set(start); }

// Writes only when no start is stored, whereas MoveGiftStart() overwrites the one that is there.
void KeepGiftStart(const std::string& start) { Keys::StartTime.SetIfAbsent(start); }

void StoreGiftSeconds(int seconds) { Keys::remain_second.Set(seconds); }

// Mark runs from 1 to 4, the range StartGiftCountdown() clears; a mark outside it would stay set
// in the next countdown. The seconds go back to 60 for the minute that begins.
void StoreGiftMinuteMark(int mark, int minutesLeft) {
  Keys::TimeMark(mark).Set(1);
  Keys::mint.Set(minutesLeft);
  Keys::remain_second.Set(60);
}

void StopGiftCountdown() { Keys::oldtimeset.Set(0); }

// Saves at once, while the countdown's functions above only set their values.
void SetGiftReady(bool ready) {
  Keys::TimerRun.Set(ready ? 1 : 0);
  PlayerPrefs::Save();
}

// ---------------------------------------------------------------- the daily gift

void SetDailyGiftDay(int day) {
  Keys::LevelReward.Set(day);
  PlayerPrefs::Save();
}

void StoreDeparture(const std::string& when) {
  Keys::VremeIzlaska.Set(when);
  PlayerPrefs::Save();
}

// ---------------------------------------------------------------- first times and counts

int CountAppStart() {
  const int n = Keys::appStartedNumber.Add(1);  // absent counts from 0
  PlayerPrefs::Save();
  return n;
}

void SetAppStarts(int starts) {
  Keys::appStartedNumber.Set(starts);
  PlayerPrefs::Save();
}

// Writes back what Get() returns: a stored count keeps its value, and an absent one becomes a
// stored one.
void KeepAppStarts() { Keys::appStartedNumber.Set(Keys::appStartedNumber.Get()); }

void MarkCarouselSeen() { Keys::firstTime.Set(1); }

void KeepClawTutorial() { Keys::StartToturial.SetIfAbsent(0); }

void MarkClawTutorialSeen() {
  Keys::StartToturial.Set(1);
  PlayerPrefs::Save();
}

void CountFirstClawPlay() {
  // setplayprize is the latch: after the first call later ones return here, so palyall goes up
  // once until the latch is cleared, as StartAgain() does through Replace().
  if (Keys::setplayprize.Get() != 0) return;
  Keys::palyall.Add(1);
  Keys::setplayprize.Set(1);
}

void MarkRated() {
  Keys::alreadyRated.Set(1);
  PlayerPrefs::Save();
}

void MarkRatePageOpened() {
  Keys::RateUs.Set(1);
  PlayerPrefs::Save();
}

void MarkPrivacyAccepted() {
  Keys::privacy.Set(1);
  PlayerPrefs::Save();
}

void MarkPrivacyPolicySeen() {
  Keys::PrivacyPolicy.Set(1);
  PlayerPrefs::Save();
}

void SetBackMenuOpen(bool open) { Keys::escbtn.Set(open ? 1 : 0); }

void SetShellSounds(bool on) { Keys::sounds.Set(on ? 1 : 0); }

void MarkLoadingSounds() {
  Keys::ClickSound.Set(1);
  Keys::Music.Set(1);
}

// ---------------------------------------------------------------- rewarded videos

void UnlockByVideo(std::string_view adObject) {
  Keys::AdObject(adObject).Set(1);
  PlayerPrefs::Save();
}

// Uses the same key as UnlockByVideo() for a given name. Unlocking after three watches therefore
// sets the value to 1, and the next watch returns 2.
int CountVideoWatch(std::string_view adObject) {
  const int n = Keys::AdObject(adObject).Add(1);
  PlayerPrefs::Save();
  return n;
}

// ---------------------------------------------------------------- starting again

void StartAgain() { progress_file::Replace({}); }

}  // namespace progress
