/*
 * Turns playback calls on a source into voices of the shared AudioMixer, which does the playing.
 * The source keeps just the handle of its main clip's voice and a flag that it has started some
 * voice. Play() stores the handle that position and state queries use, while one-shots are reached
 * only as a group, by the source's own pointer. Enabling can start the clip, and disabling stops
 * everything.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

float AudioListener::volume = 1.0f;
float AudioListener::musicVolume = 1.0f;
float AudioListener::effectsVolume = 1.0f;
bool AudioListener::pause = false;

BW_STATIC_RESET(AudioListener) {
  AudioListener::volume = 1.0f;
  AudioListener::musicVolume = 1.0f;
  AudioListener::effectsVolume = 1.0f;
  AudioListener::pause = false;
}

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      mute(o.mute),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      music(o.music),
      crossFade(o.crossFade) {}

// The mixer was handed this pointer with each voice, so they are stopped before the object goes.
AudioSource::~AudioSource() {
  if (hasVoices_) AudioMixer::Instance().StopSource(this);
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  // Once per source: a disabled source is a normal "sound off" setup, not worth a flood.
  if (!warnedInactive_) {
    // Play() and PlayOneShot() share this flag, so whichever is refused first uses up the one
    // warning.
    warnedInactive_ = true;
    std::string where = gameObject() ? gameObject()->HierarchyPath() : std::string("?");
    Log::Warning(std::string("AudioSource.") + what + ": cannot play a disabled audio source (" +
                 where + ")");
  }
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Warning("AudioSource.Play: no clip on " +
                 (gameObject() ? gameObject()->HierarchyPath() : std::string("?")));
    return;
  }
  AudioMixer& m = AudioMixer::Instance();
  const bool restart = mainVoice_ != 0;
  if (restart) m.StopVoice(mainVoice_);  // the old run fades while the new one starts
  // The last argument is true only when no earlier main voice was held.
  mainVoice_ = m.StartVoice(this, clip, false, 1.0f, !restart);
  if (music) Log::Info("Music: " + clip->name + " (" + (gameObject() ? gameObject()->HierarchyPath() : std::string("?")) + ")");
  hasVoices_ = true;
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!c) {
    Log::Warning("AudioSource.PlayOneShot: no clip given");
    return;
  }
  // The returned handle is not kept, so time() and SetTime() never touch a one-shot.
  AudioMixer::Instance().StartVoice(this, c, true, volumeScale);
  hasVoices_ = true;
}

void AudioSource::Stop() {
  if (hasVoices_) AudioMixer::Instance().StopSource(this);
  hasVoices_ = false;
  // Zero means no main voice: time() then gives 0 and the next Play() is no restart.
  mainVoice_ = 0;
}

void AudioSource::Pause() {
  if (hasVoices_) AudioMixer::Instance().SetPaused(this, true);
}

void AudioSource::UnPause() {
  if (hasVoices_) AudioMixer::Instance().SetPaused(this, false);
}

bool AudioSource::isPlaying() const {
  return mainVoice_ && AudioMixer::Instance().VoicePlaying(mainVoice_);
}

bool AudioSource::isPaused() const {
  return mainVoice_ && AudioMixer::Instance().VoicePaused(mainVoice_);
}

float AudioSource::time() const {
  if (!mainVoice_) return 0;
  // Positions are in frames of the clip's own rate: frame 44100 at rate 22050 is 2 seconds.
  const double rate = clip ? clip->rate : kAudioSampleRate;
  return static_cast<float>(AudioMixer::Instance().VoicePosition(mainVoice_) / rate);
}

void AudioSource::SetTime(float seconds) {
  if (mainVoice_)
    AudioMixer::Instance().SetVoicePosition(mainVoice_,
                                            static_cast<double>(seconds) * (clip ? clip->rate : kAudioSampleRate));
}

void AudioSource::OnEnable() {
  // Testing the clip here keeps an empty source from logging Play()'s warning at every enable.
  if (playOnAwake && clip) Play();
}

// The position is lost, so playOnAwake starts the clip over on re-enabling.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
