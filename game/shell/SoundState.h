#pragma once
// One sound state for the whole game. The child's switches (the gear popup's music and
// sound buttons, the selection's "all sound" button) and the grown-ups' volume steps (the
// parents' corner) are views of the same thing: what the player hears.
//
//   level 0          the switch is off, or the whole game is silenced
//   level 1..kSteps  the switch is on at that volume step
//
// So a child's mute shows as 0 in the parents' corner, and a grown-up's "+" brings the
// sound back; a grown-up's "-" down to 0 shows as the off mark in the gear popup.
namespace soundstate {

inline constexpr int kSteps = 4;

// What the player hears, 0 .. kSteps.
int MusicLevel();
int EffectsLevel();

// Sets what the player hears. 0 switches off (the stored step is kept for when the switch
// comes back); above 0 switches on at that step, lifting a whole-game silence (the other
// kind of sound stays as quiet as it looked).
void SetMusicLevel(int level);
void SetEffectsLevel(int level);

// The child's switches: off keeps the step; on comes back at the stored step (at least 1).
void SetMusicOn(bool on);
void SetEffectsOn(bool on);

// The stored steps into the mixer (start-up and every change).
void ApplyVolumes();

// ---- the stored switches: every sound and vibration key is written here ----

// The switches as SoundManager holds them ("SoundOn", "MusicOn"), saved.
void StoreSwitches();
void StoreMusicOn(bool on);
void StoreEffectsOn(bool on);
// A stored step of 0 becomes the full step, so "on" is audible.
void MakeMusicAudible();
void MakeEffectsAudible();
// The selection's whole-game sound ("audio", 1 = on).
void StoreWholeSound(bool on);
// "audio" and the tools' vibration switch written as on while absent.
void KeepSwitchDefaults();
// The home's vibration switch ("Vibration", 0 = on, 1 = off), the tools' own switch
// ("vibrationN", 1 = on), and both at once, saved (the grown-ups' switch).
void StoreVibration(int stored);
void StoreToolVibration(bool on);
void SetVibrationOn(bool on);
// Bedtime: start every run with the music off ("quietStart"), saved; and its effect at
// the start of a run. True when it switched the music off.
void SetQuietStart(bool on);
bool ApplyQuietStart();

}  // namespace soundstate
