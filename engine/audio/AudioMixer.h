#pragma once
// The mixer: every playing voice summed into one buffer, through the listener volume and
// a limiter, so the sum never clips however many sounds start at once.
//
// Mix() runs on the audio device's thread (or, without a device, on the game thread from
// LateUpdate so voices still advance with game time). The voice list is shared with the
// game thread and guarded by one mutex; both sides only hold it for short, fixed work.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;
class AudioBackend;

class AudioMixer : public EngineSystem {
 public:
  static AudioMixer& Instance();
  ~AudioMixer() override;

  const char* SystemName() const override { return "AudioMixer"; }
  int Order() const override { return 1000; }  // after everything that sets volumes
  void LateUpdate() override;
  void Reset() override;

  // Sums `frames` frames into out (frames * channels floats, channels interleaved; every
  // channel carries the same mono mix). |out| < 1 always. Thread-safe.
  void Mix(float* out, int frames, int channels = 1);

  // Game thread: copies every source's fields and the listener into the voices and drops
  // finished voices; each voice's stream of a streamed clip is made on ahead of it. Runs
  // each frame; tests call it after changing fields.
  void Sync();

  // Without a device the mixer pulls its own output from the frame time (on by default,
  // so a headless run hears clips end). Tests that pull by hand may turn it off.
  void SetClockDriven(bool on) { clockDriven_ = on; }
  bool clockDriven() const { return clockDriven_; }
  // With nobody listening (a headless run), the clock-driven pull only moves the voices
  // on, exactly as mixing would, without summing samples; lastPeak() then reads 0.
  // Off after a reset.
  void SetUnheard(bool on) { unheard_ = on; }

  // The device or the null backend; the mixer owns it. Null when none was given.
  void SetBackend(std::unique_ptr<AudioBackend> b);
  AudioBackend* backend() const { return backend_.get(); }
  const char* backendName() const;

  int voiceCount() const;
  float lastPeak() const;  // largest |sample| of the most recent Mix

  // ---- voices (called by AudioSource) ----
  // takeOver: a music source (crossFade > 0) that was not playing picks up a voice of the
  // same clip left fading out by a source gone with its scene, so a piece shared by two
  // scenes plays on across the change instead of starting again.
  uint32_t StartVoice(AudioSource* owner, const AudioClipRef& clip, bool oneShot,
                      float volumeScale, bool takeOver = false);
  void StopVoice(uint32_t id);          // fades out, then it is gone
  void StopSource(AudioSource* owner);  // every voice of the source
  void SetPaused(AudioSource* owner, bool paused);
  bool VoicePlaying(uint32_t id) const;
  bool VoicePaused(uint32_t id) const;
  double VoicePosition(uint32_t id) const;  // in clip frames
  float VoiceLevel(uint32_t id) const;      // its gain right now (fades included); 0 when gone
  void SetVoicePosition(uint32_t id, double frames);

  // Short linear ramps on every gain change keep stops, mutes and fades free of clicks.
  static constexpr int kRampFrames = 64;
  static constexpr float kLimitThreshold = 0.8f;
  // A voice's stream is made this far ahead of it (seconds), at most kMakePerSync at a
  // time (so making never costs a frame more than a slice), and holds kStreamSeconds.
  static constexpr int kMakeAhead = 4;
  static constexpr float kMakePerSync = 0.5f;
  static constexpr int kStreamSeconds = kMakeAhead + 1;
  // Bytes held by the voices' streams right now, and the most they held at one Sync
  // since the last reset.
  size_t streamBytes() const;
  size_t streamPeak() const;

 private:
  AudioMixer();
  struct Voice {
    uint32_t id = 0;
    AudioSource* owner = nullptr;  // game thread only; null once stopped
    AudioClipRef clip;
    // A streamed clip's samples for this voice alone (opened on the game thread, never
    // while unheard); its frames run on through the laps from lapStart at the clip's 0.
    std::shared_ptr<ClipStream> stream;
    int64_t lapStart = 0;
    double pos = 0;       // in clip frames
    float step = 1;       // pitch
    float gain = 1;       // target
    float current = 1;    // ramped gain
    float shotScale = 1;
    float rampStep = 1.0f / kRampFrames;  // gain change per sample
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    bool stopping = false;  // fading out, then finished
    bool finished = false;
  };
  Voice* FindLocked(uint32_t id);
  const Voice* FindLocked(uint32_t id) const;
  void ApplySourceLocked(Voice& v) const;
  std::shared_ptr<ClipStream> OpenStream(const AudioClip& clip) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint32_t nextId_ = 1;
  float masterTarget_ = 1;
  float master_ = 1;
  bool paused_ = false;
  float envelope_ = 0;  // limiter peak follower
  float lastPeak_ = 0;
  size_t streamPeak_ = 0;
  std::vector<float> mono_;  // scratch, sized once per block length

  void AdvanceLocked(int frames);

  bool clockDriven_ = true;
  bool unheard_ = false;
  double pendingFrames_ = 0;
  std::vector<float> discard_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
