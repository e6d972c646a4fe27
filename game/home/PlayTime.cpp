#include "game/home/PlayTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/kit/MascotBuilder.h"
#include "game/kit/SceneKit.h"
#include "game/progress/Keys.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/SalonChoice.h"
#include "game/shell/SoundManager.h"

using namespace engine;

Ref<PlayTime> PlayTime::instance;

BW_STATIC_RESET(PlayTime) { PlayTime::instance = nullptr; }

namespace playtime {

Limit ReadLimit() {
  Limit l;
  const int m = Keys::playLimit.Get();
  for (int c : kChoices)
    if (m == c) l.minutes = m;
  l.perSitting = Keys::playLimitSitting.Get() == 1;
  return l;
}

int NextChoice(int minutes) {
  for (size_t i = 0; i < std::size(kChoices); ++i)
    if (kChoices[i] == minutes) return i + 1 < std::size(kChoices) ? kChoices[i + 1] : 0;
  return kChoices[0];  // from no limit (or anything unreadable) to the first choice
}

bool ValidDay(const std::string& day) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (day[i] < '0' || day[i] > '9') return false;
  return true;
}

Count Roll(const Count& stored, bool perSitting, const std::string& today, double now) {
  constexpr double kDay = 24 * 3600;
  const Count fresh{0, today, now};
  if (stored.lastSeen > now + kDay) return fresh;
  // A count without a day it can be read for is taken as today's: a damaged day never
  // hands out a fresh limit on its own (the next day still starts afresh).
  if (!ValidDay(stored.day)) {
    if (!ValidDay(today)) return fresh;
    Count c = stored;
    c.day = today;
    return Roll(c, perSitting, today, now);
  }
  // A moment that cannot be read is taken as now: the day alone decides then.
  const double seen = std::isfinite(stored.lastSeen) ? stored.lastSeen : now;
  if (today > stored.day) return fresh;  // a new day (the text compares as the date does)
  if (perSitting && now - seen >= kSittingBreak) return fresh;
  // The same day, or a clock set back: the count stays, and so does the latest moment seen.
  Count c = stored;
  c.seconds = std::max(0, c.seconds);
  c.lastSeen = std::max(seen, now);
  return c;
}

}  // namespace playtime

namespace {

std::string Today() {
  const DateTime d = WallClock::LocalNow();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

double ReadSeen() {
  const std::string t = Keys::playLastSeen.Get();
  long long v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return NAN;
  return static_cast<double>(v);
}

}  // namespace

playtime::Count PlayTime::Rolled() {
  playtime::Count stored{Keys::playSeconds.Get(), Keys::playDay.Get(), ReadSeen()};
  return playtime::Roll(stored, playtime::ReadLimit().perSitting, Today(), WallClock::Now());
}

void PlayTime::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  Load();
  Ref<PlayTime> self = this;
  SceneManager::AddSceneLoadedListener([self](Scene&) {
    if (self) self->yawning_ = false;  // the yawn belonged to the scene that went
  });
}

void PlayTime::OnDestroy() {
  if (instance.get() == this) {
    if (playtime::ReadLimit().on()) Store(false);
    instance = nullptr;
  }
}

void PlayTime::Load() {
  count_ = Rolled();
  carry_ = 0;
}

void PlayTime::Store(bool save) {
  Keys::playSeconds.Set(count_.seconds);
  Keys::playDay.Set(count_.day);
  Keys::playLastSeen.Set(std::to_string(static_cast<long long>(count_.lastSeen)));
  unsaved_ = 0;
  if (save) PlayerPrefs::Save();
}

void PlayTime::OnApplicationPause(bool paused) {
  paused_ = paused;
  if (!playtime::ReadLimit().on()) return;
  if (paused) Store(true);
  else Load();  // the clock may have moved on (a new day, a new sitting) while away
}

void PlayTime::OnApplicationQuit() {
  if (playtime::ReadLimit().on()) Store(true);
}

void PlayTime::Tick(double seconds) {
  carry_ += seconds;
  while (carry_ >= 1.0) {
    carry_ -= 1.0;
    count_ = playtime::Roll(count_, playtime::ReadLimit().perSitting, Today(), WallClock::Now());
    ++count_.seconds;
    if (++unsaved_ >= playtime::kSaveEvery) Store(true);
    else Store(false);
  }
}

bool PlayTime::InVisit(const std::string& scene) {
  if (scene == "Gameplay") {
    // Between visits the garage's choice is open; anything else is a wash in hand.
    return !salonchoice::IsOpen();
  }
  if (scene.rfind("Machine", 0) == 0) return true;  // a claw turn ends on the hub
  // The splash hands over to the home on its own; the rest comes after it.
  return scene == "SplashScene" || scene == "Splash";
}

// A grown-up answering the check or in the parents' corner is not sent to bed.
bool PlayTime::GrownUpsAtWork() {
  if (ParentalGate* gate = ParentalGate::instance.get(); gate && gate->isAsking()) return true;
  GameObject* corner = GameObject::Find("ParentsCorner");
  return corner && corner->activeInHierarchy();
}

void PlayTime::Update() {
  const playtime::Limit limit = playtime::ReadLimit();
  if (!limit.on()) return;
  const std::string& scene = SceneManager::GetActiveScene()->name();
  if (scene == playtime::kRestScene) return;  // resting is not playing
  // A frame that took very long (a machine waking from sleep) is not play.
  if (!paused_) Tick(std::min(Time::unscaledDeltaTime, 1.0f));
  if (count_.seconds >= limit.seconds() && !yawning_ && !InVisit(scene) && !GrownUpsAtWork()) StartYawn();
}

bool PlayTime::TimeUp() {
  const playtime::Limit limit = playtime::ReadLimit();
  if (!limit.on()) return false;
  if (!instance) return Rolled().seconds >= limit.seconds();
  // Rolled to now, so a new day (or a new sitting) ends a rest that is showing.
  PlayTime& k = *instance;
  const playtime::Count c = playtime::Roll(k.count_, limit.perSitting, Today(), WallClock::Now());
  if (c.seconds != k.count_.seconds || c.day != k.count_.day) {
    k.count_ = c;
    k.Store(true);
  }
  return c.seconds >= limit.seconds();
}

int PlayTime::PlayedSeconds() { return instance ? instance->count_.seconds : Rolled().seconds; }

void PlayTime::LetPlayGoOn() {
  Log::Info("Play time: a grown-up lets play go on");
  playtime::Count c{0, Today(), WallClock::Now()};
  if (instance) {
    instance->count_ = c;
    instance->carry_ = 0;
    instance->Store(true);
    return;
  }
  Keys::playSeconds.Set(0);
  Keys::playDay.Set(c.day);
  Keys::playLastSeen.Set(std::to_string(static_cast<long long>(c.lastSeen)));
  PlayerPrefs::Save();
}

// The mascot yawns over whatever the child sees (every touch is caught meanwhile), then the
// rest scene takes over.
void PlayTime::StartYawn() {
  yawning_ = true;
  Store(true);
  Log::Info("Play time is up: time for a rest");
  using namespace scenekit;
  GameObject* canvas = ScreenCanvas("RestYawn", 900);
  GameObject* veil = UiObject("Veil", canvas, {0, 0}, {1920, 1080});
  auto* shade = veil->AddComponent<Image>();
  shade->raycastTarget = true;  // nothing new starts under the yawn
  shade->color = Color(0.10f, 0.12f, 0.32f, 0.0f);  // night falls
  DOFade(shade, 0.6f, 1.2f);
  GameObject* holder = UiObject("Mascot", canvas, {0, -60}, {420, 460});
  holder->transform()->SetLocalScale({0.2f, 0.2f, 1});
  DOScale(holder->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
  GameObject* doded = BuildDodedCharacter(holder);
  mascot::ShowPose(doded, mascot::kSleepy);
  // The yawn: a slow stretch up, twice, with the mascot's head tipping.
  GameObject* body = doded;
  DOScale(body->transform(), {0.92f, 1.14f, 1}, 0.8f).SetEase(Ease::InOutSine).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
  DORotate(body->transform(), {0, 0, 8}, 0.8f).SetEase(Ease::InOutSine).SetDelay(2.1f).SetLoops(2, LoopType::Yoyo);
  if (SoundManager::soundOn == 1) {
    AudioSource* yawn = ClipSource(canvas, "yawn", 0.8f);
    if (yawn->clip) yawn->Play();
  }
  StartCoroutine(Yawn(SceneManager::loadCount()));
}

Routine PlayTime::Yawn(long scene) {
  co_await WaitForSecondsRealtime(playtime::kYawnSeconds);
  if (SceneManager::loadCount() != scene) co_return;  // the child went on already: yawn there
  SceneManager::LoadScene(playtime::kRestScene);
}

GameObject* PlayTime::CreateInScene() {
  if (PlayTime* live = instance.get()) return live->gameObject();
  GameObject* g = GameObject::Create("PlayTime");
  g->AddComponent<PlayTime>();
  DontDestroyOnLoad(g);
  return g;
}
