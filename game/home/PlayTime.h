#pragma once
// Play time. A grown-up may set a limit in the parents' corner: 10, 20, 30 or 45 minutes
// of play a day, or per sitting (a sitting ends after kSittingBreak away from the game).
// Only time with the game in front counts (a hidden or backgrounded game counts nothing),
// and only while a limit is set. The count is stored, so a restart keeps it, and setting
// the clock back never gives time back.
//
// When the time is up the child is never cut off: the wash visit or claw turn in hand
// finishes, then the mascot yawns over the screen and the "time for a rest" scene
// (kRestScene) takes over. It stays until the next day (or the next sitting), or until a
// grown-up passes the grown-ups' check there and lets play go on for one more limit.
//
// The keeper is one persistent object ("PlayTime"), put into every scene of the table.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace playtime {

inline constexpr int kChoices[] = {10, 20, 30, 45};
inline constexpr double kSittingBreak = 30 * 60;
inline constexpr int kSaveEvery = 15;       // seconds of play between saves
inline constexpr double kYawnSeconds = 3.2;  // the mascot's yawn before the rest
inline constexpr const char* kRestScene = "RestTime";

struct Limit {
  int minutes = 0;  // 0: no limit
  bool perSitting = false;
  bool on() const { return minutes > 0; }
  int seconds() const { return minutes * 60; }
};
// The stored limit; a value that is not one of the choices means no limit.
Limit ReadLimit();
// The corner's button steps through: no limit, 10, 20, 30, 45, no limit ...
int NextChoice(int minutes);

struct Count {
  int seconds = 0;      // played in this day or sitting
  std::string day;      // the local day "YYYY-MM-DD" it belongs to
  double lastSeen = 0;  // the wall clock when it was last counted
};
// The count to go on with at wall clock `now` (local day `today`): a later day, or with
// `perSitting` a break of kSittingBreak, starts from zero. A clock set back keeps the
// count; a time more than a day ahead starts afresh; a day or a time that cannot be read
// counts as today and now.
Count Roll(const Count& stored, bool perSitting, const std::string& today, double now);
bool ValidDay(const std::string& day);

}  // namespace playtime

class PlayTime : public engine::Behaviour {
  BW_COMPONENT(PlayTime)

 public:
  static engine::Ref<PlayTime> instance;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // True when a limit is set and it has been played out (the rest is due or showing).
  static bool TimeUp();
  // The grown-ups let play go on: one more limit from now.
  static void LetPlayGoOn();
  // Seconds played of the current limit (the count rolled to now).
  static int PlayedSeconds();
  // A visit or claw turn that must finish before the rest (the scene by name).
  static bool InVisit(const std::string& scene);
  // The grown-ups' check is asking, or the parents' corner is open: the rest waits for them.
  static bool GrownUpsAtWork();

  // The live keeper, or a new persistent "PlayTime" object.
  static engine::GameObject* CreateInScene();

 private:
  void Load();
  void Store(bool save);
  void Tick(double seconds);
  void StartYawn();
  engine::Routine Yawn(long scene);
  static playtime::Count Rolled();

  playtime::Count count_;
  double carry_ = 0;
  int unsaved_ = 0;
  bool paused_ = false;
  bool yawning_ = false;
};
