#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }  // NaN -> 0

float ClampPitch(float p) {
  if (!(p >= 0.1f)) return 0.1f;  // NaN and too low
  return p < 3.0f ? p : 3.0f;
}

// Peak follower release: about 150 ms back to full gain after a loud burst.
const float kRelease = std::exp(-1.0f / (0.15f * kAudioSampleRate));
constexpr float kRampStep = 1.0f / AudioMixer::kRampFrames;

float Approach(float cur, float target, float step = kRampStep) {
  if (cur < target) return std::min(cur + step, target);
  if (cur > target) return std::max(cur - step, target);
  return cur;
}

// A clip's frame i (0 <= i <= n; frame n is the next lap's first), from each kind of clip.
struct Floats {
  const float* p;
  int n;
  float operator()(int i) const { return p[i < n ? i : 0]; }
};
struct Pcm {  // kept as 16 bits
  const int16_t* p;
  int n;
  float operator()(int i) const { return static_cast<float>(p[i < n ? i : 0]) / AudioClip::kPcmScale; }
};
struct Streamed {  // the voice's own window, laps counted on in it; silent until opened
  const ClipStream* s;
  const int64_t* lapStart;
  float operator()(int i) const { return s ? s->At(*lapStart + i) : 0.0f; }
};

void NextLap(double& pos, int64_t& lapStart, int n) {
  lapStart += static_cast<int64_t>(pos / n) * n;
  pos = std::fmod(pos, static_cast<double>(n));
}

}  // namespace

AudioMixer& AudioMixer::Instance() {
  // Never destroyed: sources may outlive static destruction order at exit.
  static AudioMixer* mixer = new AudioMixer();
  return *mixer;
}

AudioMixer::AudioMixer() { Engine::RegisterSystem(this); }

AudioMixer::~AudioMixer() { backend_.reset(); }

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> b) {
  // The old device closes outside the lock: its callback may be waiting for it.
  backend_.reset();
  backend_ = std::move(b);
}

const char* AudioMixer::backendName() const { return backend_ ? backend_->name() : "none"; }

void AudioMixer::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.clear();  // ids keep counting so a stale id never names a new voice
  masterTarget_ = master_ = 1;
  paused_ = false;
  envelope_ = 0;
  lastPeak_ = 0;
  streamPeak_ = 0;
  pendingFrames_ = 0;
  clockDriven_ = true;
  unheard_ = false;
}

AudioMixer::Voice* AudioMixer::FindLocked(uint32_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::FindLocked(uint32_t id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::ApplySourceLocked(Voice& v) const {
  const AudioSource* s = v.owner;
  if (!s) return;
  const float group = Clamp01(s->music ? AudioListener::musicVolume : AudioListener::effectsVolume);
  const float level = Clamp01(s->volume) * v.shotScale * group;
  v.gain = s->mute ? 0.0f : level;
  v.step = ClampPitch(s->pitch) * (v.clip ? static_cast<float>(v.clip->rate) / kAudioSampleRate : 1.0f);
  // Music glides in and out (scene changes, mutes, stops) over crossFade seconds from or
  // to its level; everything else only de-clicks.
  v.rampStep = s->crossFade > 0 ? std::max(level, 0.01f) / (std::min(s->crossFade, 30.0f) * kAudioSampleRate) : kRampStep;
  if (!v.oneShot) v.loop = s->loop;
}

std::shared_ptr<ClipStream> AudioMixer::OpenStream(const AudioClip& clip) const {
  std::shared_ptr<ClipStream> s = clip.streams->Open(kStreamSeconds * clip.rate);
  // Its first second right away, so the voice is heard from its start.
  if (s) s->MakeUntil(clip.rate, 0);
  return s;
}

size_t AudioMixer::streamPeak() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return streamPeak_;
}

size_t AudioMixer::streamBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (auto& v : voices_)
    if (v.stream) n += v.stream->bytes();
  return n;
}

uint32_t AudioMixer::StartVoice(AudioSource* owner, const AudioClipRef& clip, bool oneShot,
                                float volumeScale, bool takeOver) {
  if (takeOver && !oneShot && owner && owner->crossFade > 0) {
    // The same piece still fading out from the scene before: play it on from there.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
      if (v.owner || !v.stopping || v.finished || v.oneShot || v.clip != clip) continue;
      v.owner = owner;
      v.stopping = false;
      v.paused = false;
      v.shotScale = 1;
      ApplySourceLocked(v);
      return v.id;
    }
  }
  Voice v;
  v.owner = owner;
  v.clip = clip;
  if (clip && clip->streams && !unheard_) v.stream = OpenStream(*clip);
  v.oneShot = oneShot;
  v.shotScale = Clamp01(volumeScale);
  ApplySourceLocked(v);
  // A new sound starts at its level (clips open with their own attack); music fades in.
  v.current = owner && owner->crossFade > 0 && !oneShot ? 0.0f : v.gain;
  std::lock_guard<std::mutex> lock(mutex_);
  v.id = nextId_++;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::StopVoice(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(id)) {
    v->owner = nullptr;
    v->stopping = true;
    if (v->paused) v->finished = true;
  }
}

void AudioMixer::StopSource(AudioSource* owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_)
    if (v.owner == owner) {
      v.owner = nullptr;
      v.stopping = true;
      if (v.paused) v.finished = true;  // a held voice has nothing to fade
    }
}

void AudioMixer::SetPaused(AudioSource* owner, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_)
    if (v.owner == owner) v.paused = paused;
}

bool AudioMixer::VoicePlaying(uint32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = FindLocked(id);
  return v && !v->finished && !v->stopping && !v->paused;
}

bool AudioMixer::VoicePaused(uint32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = FindLocked(id);
  return v && !v->finished && !v->stopping && v->paused;
}

double AudioMixer::VoicePosition(uint32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = FindLocked(id);
  return (v && !v->finished) ? v->pos : 0.0;
}

float AudioMixer::VoiceLevel(uint32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = FindLocked(id);
  return v && !v->finished ? v->current : 0.0f;
}

void AudioMixer::SetVoicePosition(uint32_t id, double frames) {
  std::shared_ptr<ClipStream> gone;  // let go outside the lock
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = FindLocked(id);
  if (!v || v->finished) return;
  const double n = v->clip ? v->clip->frames() : 0;
  v->pos = std::clamp(frames, 0.0, std::max(0.0, n - 1));
  // Back past what its stream still holds: it starts again (and is made up to here anew).
  if (v->stream && v->lapStart + static_cast<int64_t>(v->pos) < v->stream->made() - v->stream->window()) {
    gone = std::move(v->stream);
    v->lapStart = 0;
  }
}

int AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (auto& v : voices_)
    if (!v.finished) ++n;
  return n;
}

float AudioMixer::lastPeak() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastPeak_;
}

void AudioMixer::Sync() {
  // Finished voices leave here, on the game thread, so a clip's last reference (or a
  // stream) is never dropped (and freed) inside the device callback.
  std::vector<Voice> gone;
  struct Grow {
    std::shared_ptr<ClipStream> stream;
    int64_t until, keep;
  };
  std::vector<Grow> grow;
  std::vector<std::pair<uint32_t, AudioClipRef>> open;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    masterTarget_ = Clamp01(AudioListener::volume);
    paused_ = AudioListener::pause;
    size_t w = 0, held = 0;
    for (size_t r = 0; r < voices_.size(); ++r) {
      Voice& v = voices_[r];
      if (v.finished) {
        gone.push_back(std::move(v));
        continue;
      }
      ApplySourceLocked(v);
      if (!unheard_ && v.clip && v.clip->streams) {
        if (!v.stream) {
          open.emplace_back(v.id, v.clip);
        } else {
          const int rate = v.clip->rate;
          const int64_t keep = v.lapStart + static_cast<int64_t>(v.pos);
          int64_t until = std::min(keep + kMakeAhead * rate, v.stream->made() + static_cast<int64_t>(kMakePerSync * rate));
          if (!v.loop) until = std::min(until, v.lapStart + v.clip->frames());
          if (v.stream->made() < until) grow.push_back({v.stream, until, keep});
          held += v.stream->bytes();
        }
      }
      if (w != r) voices_[w] = std::move(v);
      ++w;
    }
    voices_.resize(w);
    streamPeak_ = std::max(streamPeak_, held);
  }
  // Outside the lock: the device keeps playing what is made while more is made.
  for (auto& g : grow) g.stream->MakeUntil(g.until, g.keep);
  if (open.empty()) return;
  // A voice started unheard (or sent back by a seek) gets its stream; it is made on from
  // the clip's start, silent until it has caught up with the voice.
  std::vector<std::pair<uint32_t, std::shared_ptr<ClipStream>>> opened;
  for (auto& [id, clip] : open) opened.emplace_back(id, OpenStream(*clip));
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, stream] : opened) {
    Voice* v = FindLocked(id);
    if (!v || v->stream || v->finished) continue;
    v->lapStart = 0;
    v->stream = std::move(stream);
  }
}

void AudioMixer::Mix(float* out, int frames, int channels) {
  if (!out || frames <= 0) return;
  channels = std::max(1, channels);
  std::lock_guard<std::mutex> lock(mutex_);
  if (static_cast<int>(mono_.size()) < frames) mono_.resize(frames);
  float* mix = mono_.data();
  std::fill(mix, mix + frames, 0.0f);

  if (!paused_) {
    for (auto& v : voices_) {
      if (v.finished || v.paused) continue;
      const int n = v.clip ? v.clip->frames() : 0;
      if (n == 0) {
        v.finished = true;
        continue;
      }
      const float target = v.stopping ? 0.0f : v.gain;
      auto play = [&](const auto s) {
        for (int i = 0; i < frames; ++i) {
          v.current = Approach(v.current, target, v.rampStep);
          if (v.stopping && v.current <= 0.0f) {
            v.finished = true;
            break;
          }
          const int idx = static_cast<int>(v.pos);
          const float frac = static_cast<float>(v.pos - idx);
          const float a = s(idx);
          const float b = idx + 1 < n || v.loop ? s(idx + 1) : 0.0f;
          mix[i] += (a + (b - a) * frac) * v.current;
          v.pos += v.step;
          if (v.pos >= n) {
            if (v.loop) {
              NextLap(v.pos, v.lapStart, n);
            } else {
              v.finished = true;
              break;
            }
          }
        }
      };
      if (v.clip->streams)
        play(Streamed{v.stream.get(), &v.lapStart});
      else if (v.clip->pcm.empty())
        play(Floats{v.clip->samples.data(), n});
      else
        play(Pcm{v.clip->pcm.data(), n});
    }
  }

  // Listener volume, then a peak limiter: instant attack keeps every sample at or below
  // the threshold, the slow release avoids pumping. Quiet mixes pass untouched.
  float peak = 0;
  for (int i = 0; i < frames; ++i) {
    master_ = Approach(master_, masterTarget_);
    float x = mix[i] * master_;
    if (!std::isfinite(x)) x = 0;
    const float ax = std::fabs(x);
    envelope_ = std::max(ax, envelope_ * kRelease);
    if (envelope_ > kLimitThreshold) x *= kLimitThreshold / envelope_;
    peak = std::max(peak, std::fabs(x));
    float* o = out + static_cast<size_t>(i) * channels;
    for (int c = 0; c < channels; ++c) o[c] = x;
  }
  lastPeak_ = peak;
}

// The voice bookkeeping of Mix, step for step, without reading or summing a sample.
void AudioMixer::AdvanceLocked(int frames) {
  if (frames <= 0 || paused_) return;
  for (auto& v : voices_) {
    if (v.finished || v.paused) continue;
    const int n = v.clip ? v.clip->frames() : 0;
    if (n == 0) {
      v.finished = true;
      continue;
    }
    const float target = v.stopping ? 0.0f : v.gain;
    int i = 0;
    // Walk a gain ramp sample by sample (kRampFrames long, or a music cross-fade).
    for (; i < frames && v.current != target; ++i) {
      v.current = Approach(v.current, target, v.rampStep);
      if (v.stopping && v.current <= 0.0f) {
        v.finished = true;
        break;
      }
      v.pos += v.step;
      if (v.pos >= n) {
        if (v.loop) {
          NextLap(v.pos, v.lapStart, n);
        } else {
          v.finished = true;
          break;
        }
      }
    }
    if (v.finished || i == frames) continue;
    if (v.stopping) {  // already silent: gone on its next sample
      v.finished = true;
      continue;
    }
    // A steady voice only moves on through its clip.
    v.pos += static_cast<double>(v.step) * (frames - i);
    if (v.pos >= n) {
      if (v.loop) NextLap(v.pos, v.lapStart, n);
      else v.finished = true;
    }
  }
  // The listener ramp moves on too, so a later heard mix starts where this one would be.
  for (int i = 0; i < frames && master_ != masterTarget_; ++i) master_ = Approach(master_, masterTarget_);
}

void AudioMixer::LateUpdate() {
  Sync();
  if (!clockDriven_ || (backend_ && backend_->pullsByItself())) return;
  // No device: consume the frame's worth of sound so clips end on game time.
  pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime) * kAudioSampleRate;
  pendingFrames_ = std::min(pendingFrames_, static_cast<double>(kAudioSampleRate));
  int n = static_cast<int>(pendingFrames_);
  pendingFrames_ -= n;
  if (unheard_) {
    std::lock_guard<std::mutex> lock(mutex_);
    AdvanceLocked(n);
    lastPeak_ = 0;
    return;
  }
  constexpr int kChunk = 1024;
  if (discard_.size() < kChunk) discard_.resize(kChunk);
  float framePeak = 0;
  while (n > 0) {
    const int c = std::min(n, kChunk);
    Mix(discard_.data(), c, 1);
    framePeak = std::max(framePeak, lastPeak());
    n -= c;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  lastPeak_ = framePeak;  // the whole frame's peak, for level checks in headless runs
}

}  // namespace engine
