/*
 * Decides by calendar day whether a gift is due, shows it and pays it once. TestDailyRewards
 * compares the stored departure with today and leaves the day of the cycle in the static
 * LevelReward, which ShowDailyReward and TakeGift then read, so the test has to run first. Collect
 * records the departure and the day, then TakeGift adds the coins while moneyCounter counts the
 * text up, and ClosePanel follows two seconds later. Pausing and quitting also refresh the stored
 * departure.
 */
#include "game/shell/DailyRewards.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/progress/Progress.h"
#include "game/shell/EscapeButtonManager.h"
#include "game/progress/GameData.h"
#include "game/progress/Keys.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SoundManager.h"

using namespace engine;

const std::array<int, 6> DailyRewards::DailyRewardAmount = {10, 20, 30, 40, 50, 60};
int DailyRewards::LevelReward = 0;

BW_STATIC_RESET(DailyRewards) { DailyRewards::LevelReward = 0; }

namespace {

constexpr const char* kMoneyTextPath = "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";

GameObject* Day(int i) { return GameObject::Find("Day" + std::to_string(i), true); }

std::string Now() { return WallClock::Format(WallClock::Now()); }

// The home can be the first screen of a run: the balance may not be loaded yet.
void LoadBalance() { GameData::Init(); }

}  // namespace

// Invoke and StartCoroutine below find their targets by these strings, so a renamed method must
// keep the same spelling in both places.
DailyRewards::DailyRewards() {
  RegisterMethod("ShowDailyReward", &DailyRewards::ShowDailyReward);
  RegisterMethod("Collect", &DailyRewards::Collect);
  RegisterMethod("ClosePanel", &DailyRewards::ClosePanel);
  RegisterMethod("SetActiveDay", &DailyRewards::SetActiveDay);
  RegisterMethod("BackPressed", &DailyRewards::BackPressed);
  RegisterCoroutine("moneyCounter", &DailyRewards::moneyCounter);
}

void DailyRewards::RemapRefs(const CloneMap& m) { m.Remap(moneyText); }

// Gives consecutive dates consecutive numbers across month ends and leap days: 29 February 2024 is
// 739250 and 1 March 2024 is 739251. The count starts at 1 March of year 0, but the callers only
// compare results with each other.
long DailyRewards::DayNumber(const DateTime& d) {
  // Days from civil (proleptic Gregorian), shifted so March is the first month.
  const int y = d.year - (d.month <= 2 ? 1 : 0);
  // An era is 400 years, or 146097 days, after which the leap-year pattern repeats.
  const long era = y / 400;
  const long yoe = y - era * 400;
  const long mp = (d.month + 9) % 12;
  // From March the months run 31, 30, 31, 30, 31, which is 153 days per five. For April mp is 1,
  // and 155 / 5 gives the 31 days of March before it.
  const long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

int DailyRewards::StoredDay() {
  // GetInt answers the fallback for a text under the key, so INT_MIN also catches that.
  const int v = PlayerPrefs::GetInt(std::string(Keys::LevelReward.name), INT_MIN);
  return v >= 0 && v <= static_cast<int>(DailyRewardAmount.size()) ? v : 0;
}

bool DailyRewards::TestDailyRewards() {
  LoadBalance();
  GameObject* t = GameObject::Find(kMoneyTextPath, true);
  moneyText = t ? t->GetComponent<Text>() : nullptr;
  if (moneyText) moneyText->text = std::to_string(GameData::TotalStars);
  const DateTime today = WallClock::LocalNow();

  // StoredDay turns a bad value into 0, so comparing it with the raw value exposes one: a stored 9
  // gives 0 against 9 and is rewritten as 0 below.
  const bool dayReadable = Keys::LevelReward.Has() && StoredDay() == Keys::LevelReward.Get(-1);
  LevelReward = StoredDay();
  if (!dayReadable) progress::SetDailyGiftDay(0);

  quitTime = DateTime{1, 1, 1, 0, 0, 0};  // the earliest date: a gift is due
  lastPlayDate = Keys::VremeIzlaska.Get();
  DateTime stored;
  if (Keys::VremeIzlaska.Has() && WallClock::Parse(lastPlayDate, &stored)) {
    quitTime = stored;
  } else {
    if (Keys::VremeIzlaska.Has()) Log::Warning("DailyRewards: unreadable departure time \"" + lastPlayDate + "\"");
    timeQuitString = Now();
    progress::StoreDeparture(timeQuitString);
  }

  // Comparing the day after the departure with today splits the cases: equal means the player left
  // yesterday, smaller means a day was missed, larger means they left today or in the future.
  const long next = DayNumber(quitTime) + 1;
  const long now = DayNumber(today);
  if (next == now) {
    LevelReward += 1;
    // Day 6 steps to 7, past the end of the table, so the cycle wraps to day 1.
    if (LevelReward > static_cast<int>(DailyRewardAmount.size())) LevelReward = 1;
    return true;
  }
  // The year 1 placeholder lands here as well, so a player with no readable departure is offered
  // day 1.
  if (next < now) {
    LevelReward = 1;
    return true;
  }
  // A departure earlier today skips this block: nothing is due, and LevelReward still holds the
  // stored day.
  if (DayNumber(quitTime) != now) {
    // A departure in the future (the clock was moved back): start the cycle over, from now.
    LevelReward = 0;
    progress::SetDailyGiftDay(0);
    timeQuitString = Now();
    progress::StoreDeparture(timeQuitString);
  }
  return false;
}

// With LevelReward at 3, days 1 and 2 are ticked and day 3 is ringed; with 0 no day lights up.
void DailyRewards::ShowDailyReward() {
  GameObject* panel = gameObject();
  panel->SetActive(true);
  panel->transform()->SetAnchoredPosition({0, 1740});
  if (auto* a = panel->GetComponent<Animator>()) a->SetBool("IsOpen", true);
  for (int i = 1; i <= LevelReward && i <= static_cast<int>(DailyRewardAmount.size()); ++i)
    if (GameObject* d = Day(i)) {
      if (auto* a = d->GetComponent<Animator>()) a->SetTrigger("EnableImage");
      // Days already had get a tick; today's gift is ringed and hops until it is taken.
      if (GameObject* tick = d->FindChild("Tick")) tick->SetActive(i < LevelReward);
      if (GameObject* ring = d->FindChild("Today")) ring->SetActive(i == LevelReward);
      if (i == LevelReward)
        DOScale(d->transform(), 1.08f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
  for (int i = 1; i <= static_cast<int>(DailyRewardAmount.size()); ++i)
    if (GameObject* d = Day(i))
      if (GameObject* n = d->FindChild("NumberText"))
        if (auto* text = n->GetComponent<Text>()) text->text = std::to_string(DailyRewardAmount[i - 1]);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Correct);
  // Other screens wait while the gift is on show, and the back key collects it.
  MenuManager::activeMenu = panel->name;
  // An earlier entry for this panel is taken off before the new one is pushed, so showing the
  // panel twice does not stack it twice.
  EscapeButtonManager::RemoveEntry(MenuManager::EscapeEntryFor(panel->name));
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", panel->name);
}

// bCollected lets a button press followed by the back key pay only once. The day and departure are
// stored before the coins are added.
void DailyRewards::Collect() {
  if (bCollected) return;
  bCollected = true;
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  timeQuitString = Now();
  progress::StoreDeparture(timeQuitString);
  progress::SetDailyGiftDay(LevelReward);
  TakeGift();
}

void DailyRewards::TakeGift() {
  if (rewardCompleted) return;
  rewardCompleted = true;
  const int days = static_cast<int>(DailyRewardAmount.size());
  // Nothing is due outside days 1..6 (the panel was opened without a test): no gift.
  const int amount = LevelReward >= 1 && LevelReward <= days ? DailyRewardAmount[LevelReward - 1] : 0;
  // Handed over in a member because the coroutine is started by name, without arguments.
  counterAmount_ = amount;
  StartCoroutine("moneyCounter");
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Coins);
  LoadBalance();
  GameData::AddStars(amount);
  // Each amount in the table counts up in ten steps of 0.07 s plus a 0.2 s wait, about 0.9 s, so
  // the count finishes before the panel closes.
  Invoke("ClosePanel", 2);
}

// Moves by a tenth of the amount, at least 1, and clips the last step to the target. From 5 by 25
// the step is 2, and thirteen values run 7, 9 and so on to 29, then 30. An amount of zero or less
// gives an empty list.
std::vector<long long> DailyRewards::CountUpSteps(long long from, long long amount) {
  std::vector<long long> shown;
  if (amount <= 0) return shown;
  const long long target = from + amount;
  const long long step = std::max(1LL, amount / 10);
  for (long long v = from; v < target;) {
    v = std::min(target, v + step);
    shown.push_back(v);
  }
  return shown;
}

Routine DailyRewards::moneyCounter() {
  long long current = GameData::TotalStars;
  if (moneyText) {
    const std::string& s = moneyText->text;
    long long parsed = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // The whole text has to be a non-negative number. For "12a" the parse stops short of the end,
    // and the count starts from the balance instead.
    if (ec == std::errc() && p == s.data() + s.size() && parsed >= 0) current = parsed;
  }
  for (long long v : CountUpSteps(current, counterAmount_)) {
    if (moneyText) moneyText->text = std::to_string(v);
    co_await WaitForSeconds(kStepSeconds);
  }
  // The count ends on the balance itself, whatever the text showed when it began.
  if (moneyText) moneyText->text = std::to_string(progress::Stars());
  co_await WaitForSeconds(0.2);
  if (auto* a = gameObject()->GetComponent<Animator>()) a->SetBool("IsOpen", false);
}

void DailyRewards::ClosePanel() {
  GameObject* panel = gameObject();
  // Cleared only while it still names this panel, so a menu that became active since then keeps
  // its place.
  if (MenuManager::activeMenu == panel->name) MenuManager::activeMenu.clear();
  EscapeButtonManager::RemoveEntry(MenuManager::EscapeEntryFor(panel->name));
  panel->SetActive(false);
}

void DailyRewards::SetActiveDay(int day) {
  GameObject* d = Day(day);
  GameObject* img = d ? d->FindChild("Image") : nullptr;
  if (auto* i = img ? img->GetComponent<Image>() : nullptr) i->color = Color(1, 1, 1, 1);
}

void DailyRewards::BackPressed() { Collect(); }

void DailyRewards::StoreDeparture() {
  timeQuitString = Now();
  progress::StoreDeparture(timeQuitString);
}

void DailyRewards::OnApplicationPause(bool paused) {
  // Resuming must not store the time, or a player returning after days away would look as if they
  // had just left.
  if (paused) StoreDeparture();
}

void DailyRewards::OnApplicationQuit() { StoreDeparture(); }
