#pragma once
// The persistent sound manager: the music and every named sound effect of the game,
// gated by the two global switches soundOn and musicOn.
//
// Object layout (CreateInScene builds it): the music source on the manager's own object,
// and one child per effect source, named after its field ("ButtonClick", "WaterHose"
// ...), each with its own synthesised clip. Mute and unmute act on the direct children,
// so switching sound effects off leaves the music alone.
//
//   if (auto* sm = SoundManager::Instance()) sm->Play_Sound(sm->WaterHose);
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class SoundManager : public engine::Behaviour {
  BW_COMPONENT(SoundManager)

 public:
  SoundManager();

  static int musicOn;         // 1 = music on
  static int soundOn;         // 1 = sound effects on
  static engine::Ref<SoundManager> instance;
  static int LoadingHandler;  // scene-flow flag of the start-up
  // `instance`, or the first manager found in the loaded scenes; null when there is none.
  static SoundManager* Instance();

  engine::Ref<engine::AudioSource> gameplayMusic;
  engine::Ref<engine::AudioSource> ButtonClick, PopUpShow, PopUpHide, Correct, Error, Error2, Fuel,
      TirePump, Sponge, WaterHose, Compressor, Shears, Leaves, Air, WheelBrush, RotatingBrush, Coins,
      Star, CarStart, CarDrive, CarDrive2;
  float BaseMusicVolume = 1.0f;

  void Awake() override;
  void Start() override;
  void RemapRefs(const engine::CloneMap& m) override;

  void Play_ButtonClick();
  void Play_Error();
  void Play_TaskCompleted();
  void Play_PopUpShow(float time);
  void Play_PopUpHide(float time);
  // Null sources and sources without a clip are skipped.
  void Play_Sound(engine::AudioSource* sound);
  void Stop_Sound(engine::AudioSource* sound);
  void Play_CarDrive();
  void Stop_CarDrive();
  void Play_Music();
  void Stop_Music();
  void SetSound(bool bEnabled);
  void MuteAllSounds();
  void UnmuteAllSounds();
  void VibrationFunction_Tumsk();

  // Fades a source to silence in steps of at most `step` volume per frame, then stops it
  // and gives it back the volume it had (the music gets BaseMusicVolume back).
  engine::Coroutine FadeOut(engine::AudioSource* sound, float step);

  // The effect sources by field name, in declaration order (for scenes and tests).
  static const std::vector<std::string_view>& EffectNames();
  engine::AudioSource* EffectByName(std::string_view name) const;
  // The synthesised clip each effect plays (library name or one of ours).
  static std::string_view ClipNameFor(std::string_view effect);

  // Builds a complete manager: object "SoundManager" with the music and every named
  // effect source and clip. A scene calls this on entry: when a live manager already
  // exists (it persists across scene loads) that one's object is returned instead.
  static engine::GameObject* CreateInScene(engine::GameObject* parent = nullptr);

 private:
  engine::Routine PopUpAfter(engine::Ref<engine::AudioSource> src, float time);
  engine::Routine Fade(engine::Ref<engine::AudioSource> src, float step);
  void SetChildrenMute(bool mute);
  engine::Coroutine musicFade_;
};
