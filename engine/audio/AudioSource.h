#pragma once
// AudioSource plays clips on its object; AudioListener holds the global volume and pause.
//
// The fields (volume, pitch, mute, loop) are plain so behaviours can fade them frame by
// frame; the mixer reads them once per frame (AudioMixer::Sync, run in LateUpdate).
// Play/Stop/Pause act at once. A source goes quiet when it is disabled, its object is
// deactivated or destroyed.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  BW_COMPONENT(AudioSource)

 public:
  AudioSource() = default;
  // A copy takes the settings, not the playback.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  AudioClipRef clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0.1..3; 2 plays an octave up in half the time
  bool mute = false;    // silent, but playback keeps running
  bool loop = false;
  // Starts playing whenever the source becomes enabled on an active object. Off by
  // default: effect sources wait to be asked; the music holder switches it on.
  bool playOnAwake = false;
  // Music follows the listener's music volume, everything else its effects volume.
  bool music = false;
  // Seconds over which this source fades in when it starts and out when it stops, is
  // muted or goes with its scene: two scenes' music cross-fades. 0: the usual few-sample
  // de-click ramp.
  float crossFade = 0.0f;

  void Play();  // from the start (restarts when already playing)
  void Stop();  // the clip and every one-shot of this source
  void Pause();
  void UnPause();
  // Fires `c` once over this source, on top of whatever it plays; it follows the
  // source's volume (times volumeScale), pitch and mute. Does not count as isPlaying.
  void PlayOneShot(const AudioClipRef& c, float volumeScale = 1.0f);

  bool isPlaying() const;  // the main clip is running (not paused, not finished)
  bool isPaused() const;
  float time() const;      // playback position of the main clip in seconds
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  // Mixer bookkeeping.
  uint32_t mainVoice_ = 0;
  bool hasVoices_ = false;
  bool warnedInactive_ = false;

 private:
  bool CanPlay(const char* what);
};

class AudioListener {
 public:
  static float volume;  // 0..1, scales everything; 0 silences the game
  static float musicVolume;    // 0..1, scales the sources marked as music
  static float effectsVolume;  // 0..1, scales every other source
  static bool pause;    // holds every voice where it is
};

}  // namespace engine
