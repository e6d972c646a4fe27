/*
 * Plays the game's effects and music through audio sources wired up from one table, Slots, which
 * links an effect's name, its member field and its clip. CreateInScene builds the object tree,
 * Awake publishes the instance, and Start reads the stored switches and begins the music. Effects
 * are gated twice: the Play methods test soundOn, and the child sources are also muted. Music is
 * gated by musicOn alone and is stopped through a per-frame fade that Play_Music can cancel.
 */
#include "game/shell/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/SynthLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/kit/SceneKit.h"
#include "game/progress/Keys.h"
#include "game/shell/MusicPieces.h"
#include "game/shell/ShellClips.h"
#include "game/shell/Vibration.h"
#include "game/shell/SoundState.h"

using namespace engine;

int SoundManager::musicOn = 1;
int SoundManager::soundOn = 1;
Ref<SoundManager> SoundManager::instance;
int SoundManager::LoadingHandler = 0;

// Repeats the initial values of the statics above, so a changed default has to be changed in both
// places.
BW_STATIC_RESET(SoundManager) {
  SoundManager::musicOn = 1;
  SoundManager::soundOn = 1;
  SoundManager::instance = nullptr;
  SoundManager::LoadingHandler = 0;
}

namespace {

using SourceField = Ref<AudioSource> SoundManager::*;

// The pointer to member lets lookup, cloning and construction walk the same table instead of
// naming each source field again.
struct EffectSlot {
  std::string_view name;
  SourceField field;
  std::string_view clip;  // SynthLibrary name, or one of ShellClips
};

// Every effect source with the clip that sounds like its name.
const std::vector<EffectSlot>& Slots() {
  // A new effect needs its field in the class and a row here. Without the row it gets no source,
  // is not found by name and is not remapped on cloning.
  static const std::vector<EffectSlot> slots = {
      {"ButtonClick", &SoundManager::ButtonClick, "button"},
      {"PopUpShow", &SoundManager::PopUpShow, "pop"},
      {"PopUpHide", &SoundManager::PopUpHide, "pop_hide"},
      {"Correct", &SoundManager::Correct, "correct"},
      {"Error", &SoundManager::Error, "error"},
      {"Error2", &SoundManager::Error2, "error_low"},
      {"Fuel", &SoundManager::Fuel, "fuel_pump"},
      {"TirePump", &SoundManager::TirePump, "tyre_pump"},
      {"Sponge", &SoundManager::Sponge, "sponge_scrub"},
      {"WaterHose", &SoundManager::WaterHose, "water_hiss"},
      {"Compressor", &SoundManager::Compressor, "compressor_buzz"},
      {"Shears", &SoundManager::Shears, "shears_snip"},
      {"Leaves", &SoundManager::Leaves, "leaves_rustle"},
      {"Air", &SoundManager::Air, "leaf_blower"},
      {"WheelBrush", &SoundManager::WheelBrush, "wheel_brush"},
      {"RotatingBrush", &SoundManager::RotatingBrush, "rotating_brush"},
      {"Coins", &SoundManager::Coins, "coin"},
      {"Star", &SoundManager::Star, "star"},
      {"CarStart", &SoundManager::CarStart, "car_start"},
      {"CarDrive", &SoundManager::CarDrive, "engine_hum"},
      {"CarDrive2", &SoundManager::CarDrive2, "engine_rev"},
  };
  return slots;
}

constexpr std::string_view kMusicClip = MusicPieces::kWash;  // the salon's own piece

// The shell's own clips win over a library clip of the same name; names such as "error_low" are
// found here and never reach the library.
AudioClipRef LoadClip(std::string_view name) {
  if (AudioClipRef own = ShellClips::Get(name)) return own;
  return SynthLibrary::Get(name);
}

bool HasClip(const AudioSource* s) { return s && s->clip; }

}  // namespace

SoundManager::SoundManager() {
  // The hook looks the manager up on each press instead of capturing this, so it holds no pointer
  // that could outlive the object.
  scenekit::SetPressSound([] {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  });
  RegisterMethod("Play_ButtonClick", &SoundManager::Play_ButtonClick);
  RegisterMethod("Play_Error", &SoundManager::Play_Error);
  RegisterMethod("Play_TaskCompleted", &SoundManager::Play_TaskCompleted);
  RegisterMethod("Play_PopUpShow", &SoundManager::Play_PopUpShow);
  RegisterMethod("Play_PopUpHide", &SoundManager::Play_PopUpHide);
  RegisterMethod("Play_CarDrive", &SoundManager::Play_CarDrive);
  RegisterMethod("Stop_CarDrive", &SoundManager::Stop_CarDrive);
  RegisterMethod("Play_Music", &SoundManager::Play_Music);
  RegisterMethod("Stop_Music", &SoundManager::Stop_Music);
  RegisterMethod("MuteAllSounds", &SoundManager::MuteAllSounds);
  RegisterMethod("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
  RegisterMethod("VibrationFunction_Tumsk", &SoundManager::VibrationFunction_Tumsk);
}

// The search result is not stored, so until Awake or CreateInScene sets the instance each call
// searches again.
SoundManager* SoundManager::Instance() {
  if (SoundManager* s = instance.get()) return s;
  return FindObjectOfType<SoundManager>();
}

const std::vector<std::string_view>& SoundManager::EffectNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const auto& s : Slots()) n.push_back(s.name);
    return n;
  }();
  return names;
}

AudioSource* SoundManager::EffectByName(std::string_view name) const {
  for (const auto& s : Slots())
    if (s.name == name) return (this->*s.field).get();
  return nullptr;
}

std::string_view SoundManager::ClipNameFor(std::string_view effect) {
  if (effect == "gameplayMusic") return kMusicClip;
  for (const auto& s : Slots())
    if (s.name == effect) return s.clip;
  return {};
}

// Points a clone's references at its own copied sources. The music is remapped separately because
// it has no row in Slots.
void SoundManager::RemapRefs(const CloneMap& m) {
  m.Remap(gameplayMusic);
  for (const auto& s : Slots()) m.Remap(this->*s.field);
}

// Runs before Start, which matters for the quiet start: the music key is cleared here and Start
// then reads it to decide whether to play.
void SoundManager::Awake() {
  instance = this;
  // Bedtime: a quiet start begins every run with the music off (effects as they were). The
  // switch is stored, so every place that shows it shows it off from the first frame. The
  // manager lives the whole run, so this happens once a run.
  if (soundstate::ApplyQuietStart()) Log::Info("Quiet start: music off");
}

void SoundManager::Start() {
  LoadingHandler = 0;
  // (The desktop never dims the screen mid-game, so there is no sleep timeout to lift.)
  if (gameplayMusic) BaseMusicVolume = gameplayMusic->volume;
  DontDestroyOnLoad(gameObject());

  // A missing key means no choice has been stored yet, so effects are switched on and that choice
  // is written.
  if (Keys::SoundOn.Has()) {
    soundOn = Keys::SoundOn.Get();
    if (soundOn != 0) UnmuteAllSounds();
    else MuteAllSounds();
  } else {
    SetSound(true);
  }

  musicOn = Keys::MusicOn.Get();
  if (musicOn == 1) Play_Music();
  else Stop_Music();
}

void SoundManager::Play_ButtonClick() {
  if (soundOn == 1 && HasClip(ButtonClick)) ButtonClick->Play();
}

void SoundManager::Play_Error() {
  if (soundOn == 1 && HasClip(Error)) Error->Play();
}

void SoundManager::Play_TaskCompleted() {
  if (soundOn == 1 && HasClip(Correct)) Correct->Play();
}

// The switch is tested when the sound is requested, not after the delay. Switching effects off
// during the wait still silences it, because the child source is muted.
void SoundManager::Play_PopUpShow(float time) {
  if (soundOn == 1) StartCoroutine(PopUpAfter(PopUpShow, time));
}

void SoundManager::Play_PopUpHide(float time) {
  if (soundOn == 1) StartCoroutine(PopUpAfter(PopUpHide, time));
}

// Takes a Ref rather than a raw pointer, since the source may be destroyed during the wait;
// HasClip checks it again afterwards.
Routine SoundManager::PopUpAfter(Ref<AudioSource> src, float time) {
  co_await WaitForSeconds(time);
  if (HasClip(src)) src->Play();
}

// Leaves a sound that is already playing alone, so a tool can call this every frame while in use
// without restarting its clip.
void SoundManager::Play_Sound(AudioSource* sound) {
  if (soundOn != 1 || !HasClip(sound)) return;
  if (!sound->isPlaying()) sound->Play();
}

void SoundManager::Stop_Sound(AudioSource* sound) {
  if (sound && sound->isPlaying()) sound->Stop();
}

// Unlike Play_Sound, this restarts a running engine sound from the beginning, at normal pitch and
// full level.
void SoundManager::Play_CarDrive() {
  if (soundOn != 1 || !HasClip(CarDrive)) return;
  CarDrive->pitch = 1.0f;
  CarDrive->volume = 1.0f;
  CarDrive->Stop();
  CarDrive->Play();
}

// The large step makes a very short fade: from 1.0 the volume goes to 0.2, then is held at 0, and
// the source stops after two frames.
void SoundManager::Stop_CarDrive() { FadeOut(CarDrive, 0.8f); }

void SoundManager::Play_Music() {
  if (musicOn != 1 || !HasClip(gameplayMusic)) return;
  // A fade still running would stop the music we are asked to play: the music would
  // stay silent with the switch on. Cancel it and give the music its level back.
  if (musicFade_) {
    StopCoroutine(musicFade_);
    musicFade_ = {};
    gameplayMusic->volume = BaseMusicVolume;
  }
  // After a cancelled fade the source is usually still playing and carries on from where it was;
  // only a stopped source is started again.
  if (!gameplayMusic->isPlaying()) {
    gameplayMusic->volume = BaseMusicVolume;
    gameplayMusic->Play();
  }
}

// Does nothing once musicOn is 0, so callers must stop the music before they clear the switch.
void SoundManager::Stop_Music() {
  if (musicOn != 1 || !gameplayMusic) return;
  // The handle is kept so that Play_Music can cancel this fade. From a level of 0.33, for
  // instance, the steps give 0.23, 0.13 and 0.03, then the source stops.
  musicFade_ = FadeOut(gameplayMusic, 0.1f);
}

Coroutine SoundManager::FadeOut(AudioSource* sound, float step) {
  if (!sound) return {};
  return StartCoroutine(Fade(sound, step));
}

Routine SoundManager::Fade(Ref<AudioSource> src, float step) {
  if (!src) co_return;
  // The music returns to its fixed base level because its current volume may already be partly
  // faded when a second fade begins.
  const float remembered = src.get() == gameplayMusic.get() ? BaseMusicVolume : src->volume;
  // The source is tested again after each frame, as it can be destroyed while the coroutine is
  // suspended.
  while (src && src->volume > 0.05f) {
    src->volume = std::max(0.0f, src->volume - step);
    co_await NextFrame();
  }
  if (!src) co_return;
  // The level is restored only after stopping, so the jump back is not heard and the next play
  // starts at the right volume.
  src->Stop();
  src->volume = remembered;
}

// Stores the choice first, then reads soundOn back from the key so the static and the stored value
// agree.
void SoundManager::SetSound(bool bEnabled) {
  soundstate::StoreEffectsOn(bEnabled);
  if (bEnabled) UnmuteAllSounds();
  else MuteAllSounds();
  soundOn = Keys::SoundOn.Get();
}

// Reaches direct children only. The music source sits on the manager's own object and is therefore
// untouched.
void SoundManager::SetChildrenMute(bool mute) {
  GameObject* go = gameObject();
  if (!go) return;
  for (const auto& child : go->children())
    if (auto* src = child->GetComponent<AudioSource>()) src->mute = mute;
}

void SoundManager::MuteAllSounds() { SetChildrenMute(true); }
void SoundManager::UnmuteAllSounds() { SetChildrenMute(false); }

// The stored value is inverted: 0 means vibration is on and 1 means off. Any other value does
// nothing.
void SoundManager::VibrationFunction_Tumsk() {
  const int v = Keys::Vibration.Get();
  if (v == 0) {
    Log::Info(" Vibrations On ");
    Vibration::Vibrate();
  } else if (v == 1) {
    Log::Info(" Vibrations Off ");
  }
}

GameObject* SoundManager::CreateInScene(GameObject* parent) {
  // With a live manager the parent argument is ignored and nothing new is built, so scenes can
  // call this on every entry without doubling the music.
  if (SoundManager* live = instance.get()) return live->gameObject();

  // Built inactive so the manager wakes with all its sources in place.
  GameObject* go = GameObject::Create("SoundManager", parent, false);
  auto* music = go->AddComponent<AudioSource>();
  music->clip = LoadClip(kMusicClip);
  music->loop = true;
  music->volume = MusicPieces::kVolume;
  music->music = true;
  music->crossFade = MusicPieces::kCrossFade;

  auto* sm = go->AddComponent<SoundManager>();
  // Filled now, not only on Awake: a scene being built wakes its objects at the end, and a
  // second call in the same build must find this manager.
  instance = sm;
  sm->gameplayMusic = music;
  for (const auto& slot : Slots()) {
    GameObject* child = GameObject::Create(std::string(slot.name), go);
    auto* src = child->AddComponent<AudioSource>();
    src->clip = LoadClip(slot.clip);
    // A missing clip is only logged. The source is still created, and the Play methods skip it
    // through HasClip.
    if (!src->clip) Log::Warning("SoundManager: no clip for " + std::string(slot.name));
    src->loop = src->clip && src->clip->loopable;
    sm->*slot.field = src;
  }
  // Activated last, once every field is filled.
  go->SetActive(true);
  return go;
}
