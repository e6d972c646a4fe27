#include "engine/audio/SynthLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "engine/audio/SynthDsp.h"
#include "engine/core/Log.h"

namespace engine {

using namespace synth;

namespace {

struct Entry {
  SynthRecipe recipe;
  std::shared_ptr<const SynthPiece> piece;  // set for a piece, instead of the recipe
  AudioClipRef clip;  // null until made (one made whileUsed is never kept here)
  // A clip made whileUsed, while somebody holds it. Made again it comes out the same.
  std::weak_ptr<const AudioClip> live;
};

constexpr float kSlice = 0.5f;      // seconds of a piece made at a time
constexpr float kEndFade = 0.03f;   // the seam of a piece's loop

// Above the knee the limiter bends smoothly towards the peak and never reaches it.
float SoftLimit(float x, float peak) {
  const float knee = 0.8f * peak, a = std::fabs(x);
  if (a <= knee) return x;
  const float room = peak - knee;
  return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

// Makes one lap of a piece slice by slice. The notes are played at the mixer's rate into a
// few seconds of working buffer, which is filtered and taken down to the clip's half rate
// as it becomes final. Everything before `done_` is final: the notes of later slices start
// after it, and the echo and the limiter have passed over it. Each lap starts from the
// piece's seed with nothing ringing, so every lap comes out the same.
class PieceLap {
 public:
  PieceLap(const SynthPiece& piece, SynthPiece::Player play, int frames, int rate)
      : piece_(piece), play_(std::move(play)), n_(frames), rate_(rate),
        work_(static_cast<size_t>(Frames(kSlice + std::max(0.0f, piece.longestNote) + kWorkSpare)), 0.0f) {
    const int echo = static_cast<int>(piece_.echoSeconds * rate_);
    if (echo > 0) echo_.assign(echo, 0.0f);
  }

  bool done() const { return done_ >= n_ || !play_; }
  int made() const { return done_; }
  // Where the next slice ends.
  int NextEnd() const {
    const float to = std::min(composed_ + kSlice, piece_.seconds);
    return to >= piece_.seconds ? n_ : std::min(n_, static_cast<int>(to * rate_));
  }
  // Makes the next slice into `ring` (frame i of the lap at (base + i) % size).
  void NextSlice(int16_t* ring, int size, int64_t base) {
    if (done()) return;
    const float to = std::min(composed_ + kSlice, piece_.seconds);
    play_(work_, static_cast<float>(workStart_) / kFs, composed_, to);
    if (work_.back() != 0.0f && !warned_) {  // a note rang on past the buffer: cut short
      warned_ = true;
      Log::Warning("SynthLibrary: a note of a piece rings longer than its longestNote");
    }
    composed_ = to;
    const bool last = to >= piece_.seconds;
    const int upto = last ? n_ : std::min(n_, static_cast<int>(to * rate_));
    Finish(done_, upto, ring, size, base);
    done_ = upto;
    if (last) {  // the score and the working buffer are no longer needed
      play_ = nullptr;
      Buf().swap(work_);
      std::vector<float>().swap(echo_);
    }
  }
  size_t bytes() const { return (work_.capacity() + echo_.capacity()) * sizeof(float); }

 private:
  // Seconds of working buffer past a slice and its longest note: a note starts a frame
  // or so after the buffer's first, by the rounding of where slices meet.
  static constexpr float kWorkSpare = 0.05f;

  float Work(int i) const {  // the working buffer by frame of the whole piece
    const int at = i - workStart_;
    return at >= 0 && at < static_cast<int>(work_.size()) ? work_[at] : (at == -1 ? before_ : 0.0f);
  }

  void Finish(int from, int to, int16_t* ring, int size, int64_t base) {
    const int n = n_;
    const int fadeFrom = n - static_cast<int>(kEndFade * rate_);
    const SynthPiece& p = piece_;
    const int echoN = static_cast<int>(echo_.size());
    const int ratio = kAudioSampleRate / rate_;  // 2 (or 1)
    int slot = static_cast<int>((base + from) % size);
    for (int i = from; i < to; ++i) {
      float x = ratio == 2 ? 0.25f * Work(2 * i - 1) + 0.5f * Work(2 * i) + 0.25f * Work(2 * i + 1) : Work(i);
      x *= p.gain;
      if (echoN) {
        float& e = echo_[echoAt_];
        const float wet = e;
        echoLp_ += 0.5f * (x + wet * p.echoFeedback - echoLp_);  // each repeat a little darker
        e = echoLp_;
        if (++echoAt_ == echoN) echoAt_ = 0;
        x += wet * p.echoMix;
      }
      if (i >= fadeFrom) x *= static_cast<float>(n - 1 - i) / std::max(1, n - fadeFrom);
      ring[slot] = ToPcm(SoftLimit(x, p.peak));
      if (++slot == size) slot = 0;
    }
    // Slide the working buffer on to the first frame not yet final.
    const int keepFrom = to * ratio;
    const int shift = std::min(static_cast<int>(work_.size()), keepFrom - workStart_);
    if (shift <= 0) return;
    before_ = Work(keepFrom - 1);
    std::copy(work_.begin() + shift, work_.end(), work_.begin());
    std::fill(work_.end() - shift, work_.end(), 0.0f);
    workStart_ += shift;
  }

  const SynthPiece& piece_;  // held by whoever holds this lap
  SynthPiece::Player play_;
  int n_;
  int rate_;
  Buf work_;
  int workStart_ = 0;  // frame of the piece (mixer rate) at work_[0]
  float before_ = 0;   // the frame just before it
  float composed_ = 0;
  int done_ = 0;
  std::vector<float> echo_;
  int echoAt_ = 0;
  float echoLp_ = 0;
  bool warned_ = false;
};

constexpr int kPieceRate = kAudioSampleRate / 2;

int PieceFrames(const SynthPiece& p) { return static_cast<int>(std::max(0.0f, p.seconds * kPieceRate)); }

uint32_t Seed(std::string_view name);

std::unique_ptr<PieceLap> NewLap(const std::shared_ptr<const SynthPiece>& piece, uint32_t seed) {
  Noise rnd(seed);
  SynthPiece::Player play = piece->compose ? piece->compose(rnd) : SynthPiece::Player{};
  if (!play) play = [](std::vector<float>&, float, float, float) {};
  return std::make_unique<PieceLap>(*piece, std::move(play), PieceFrames(*piece), kPieceRate);
}

// One voice's window on a piece: laps made one after another, each from the seed.
class PieceStream : public ClipStream {
 public:
  PieceStream(std::shared_ptr<const SynthPiece> piece, uint32_t seed, int window)
      : ClipStream(window), piece_(std::move(piece)), seed_(seed), n_(PieceFrames(*piece_)) {}

  void MakeUntil(int64_t frame, int64_t keep) override {
    if (n_ <= 0) return;
    while (made() < frame) {
      if (!lap_ || lap_->done()) {
        if (lap_) lapStart_ += n_;
        lap_ = NewLap(piece_, seed_);
      }
      // Never over a frame its voice may still read: the window holds the last `window` made.
      if (lapStart_ + lap_->NextEnd() - window() > keep) return;
      lap_->NextSlice(ring_.data(), window(), lapStart_);
      made_.store(lapStart_ + lap_->made(), std::memory_order_release);
    }
  }

 private:
  size_t WorkBytes() const override { return lap_ ? lap_->bytes() : 0; }

  std::shared_ptr<const SynthPiece> piece_;
  uint32_t seed_;
  int n_;
  std::unique_ptr<PieceLap> lap_;
  int64_t lapStart_ = 0;  // stream frame of the lap's first
};

class PieceStreams : public ClipStreamSource {
 public:
  PieceStreams(std::shared_ptr<const SynthPiece> piece, uint32_t seed) : piece_(std::move(piece)), seed_(seed) {}
  std::unique_ptr<ClipStream> Open(int window) const override {
    return std::make_unique<PieceStream>(piece_, seed_, window);
  }

 private:
  std::shared_ptr<const SynthPiece> piece_;
  uint32_t seed_;
};

// Built on first use, so a recipe may be registered from a static initialiser in another file.
// std::less<> lets Get search by string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

uint32_t Seed(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: every clip gets its own, repeatable noise
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// A piece made whole at once, into a clip of its own (to measure it or write it out).
AudioClipRef MakeWholePiece(const std::string& name, const std::shared_ptr<const SynthPiece>& piece) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->rate = kPieceRate;
  c->loopable = true;
  c->pcm.assign(static_cast<size_t>(PieceFrames(*piece)), 0);
  std::unique_ptr<PieceLap> lap = NewLap(piece, Seed(name));
  const int n = c->frames();
  while (!lap->done()) lap->NextSlice(c->pcm.data(), std::max(1, n), 0);
  return c;
}

AudioClipRef Make(const std::string& name, Entry& e) {
  if (e.piece) {  // no samples: every voice makes its own few seconds as it plays
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->rate = kPieceRate;
    c->loopable = true;
    c->streamedFrames = PieceFrames(*e.piece);
    c->streams = std::make_shared<PieceStreams>(e.piece, Seed(name));
    e.clip = c;
    return c;
  }
  Noise rnd(Seed(name));
  Buf b = e.recipe.make ? e.recipe.make(rnd) : Buf{};
  if (!e.recipe.loop) Fade(b, 0.001f, 0.005f);  // no click at either end
  Normalize(b, e.recipe.peak);
  AudioClipRef made;
  if (e.recipe.pcm16) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->pcm.resize(b.size());
    std::transform(b.begin(), b.end(), c->pcm.begin(), ToPcm);
    c->loopable = e.recipe.loop;
    made = std::move(c);
  } else {
    made = MakeClip(name, std::move(b), e.recipe.loop);
  }
  if (e.recipe.whileUsed) e.live = made;
  else e.clip = made;
  return made;
}

void PutLe(std::FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}

}  // namespace

void SynthLibrary::Register(std::string name, SynthRecipe recipe) {
  Entries()[std::move(name)] = Entry{std::move(recipe), nullptr, nullptr, {}};
}

void SynthLibrary::RegisterPiece(std::string name, SynthPiece piece) {
  Entries()[std::move(name)] = Entry{{}, std::make_shared<const SynthPiece>(std::move(piece)), nullptr, {}};
}

void SynthLibrary::Clear() { Entries().clear(); }

void SynthLibrary::Build() {
  for (auto& [name, e] : Entries())
    if (!e.clip && !e.piece && !e.recipe.onFirstUse && !e.recipe.whileUsed) Make(name, e);
}

void SynthLibrary::Rebuild() {
  for (auto& [name, e] : Entries()) {
    e.clip = nullptr;
    e.live.reset();
  }
  Build();
}

AudioClipRef SynthLibrary::Get(std::string_view name) {
  auto& entries = Entries();
  auto it = entries.find(name);
  if (it == entries.end()) {
    Log::Warning("SynthLibrary: no clip named '" + std::string(name) + "'");
    return nullptr;
  }
  Entry& e = it->second;
  if (!e.piece && e.recipe.whileUsed) {
    if (AudioClipRef c = e.live.lock()) return c;
    return Make(it->first, e);
  }
  if (!e.clip) Make(it->first, e);
  return e.clip;
}

AudioClipRef SynthLibrary::GetWhole(std::string_view name) {
  auto it = Entries().find(name);
  if (it != Entries().end() && it->second.piece) return MakeWholePiece(it->first, it->second.piece);
  return Get(name);
}

bool SynthLibrary::IsPiece(std::string_view name) {
  auto it = Entries().find(name);
  return it != Entries().end() && it->second.piece;
}

size_t SynthLibrary::HeldBytes() {
  size_t n = 0;
  for (auto& [name, e] : Entries()) {
    AudioClipRef c = e.clip ? e.clip : e.live.lock();
    if (c) n += c->samples.size() * sizeof(float) + c->pcm.size() * sizeof(int16_t);
  }
  return n;
}

std::vector<std::string> SynthLibrary::Names() {
  std::vector<std::string> out;
  for (auto& [name, e] : Entries()) out.push_back(name);
  return out;
}

bool SynthLibrary::WriteWav(std::string_view name, const std::string& path) {
  AudioClipRef c = GetWhole(name);
  return c && WriteWav(*c, path);
}

bool SynthLibrary::WriteWav(const AudioClip& clip, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log::Warning("SynthLibrary: cannot write " + path);
    return false;
  }
  const uint32_t data = static_cast<uint32_t>(clip.frames()) * 2;
  std::fwrite("RIFF", 1, 4, f);
  PutLe(f, 36 + data, 4);
  std::fwrite("WAVEfmt ", 1, 8, f);
  PutLe(f, 16, 4);
  PutLe(f, 1, 2);  // PCM
  PutLe(f, 1, 2);  // mono
  PutLe(f, static_cast<uint32_t>(clip.rate), 4);
  PutLe(f, static_cast<uint32_t>(clip.rate) * 2, 4);
  PutLe(f, 2, 2);
  PutLe(f, 16, 2);
  std::fwrite("data", 1, 4, f);
  PutLe(f, data, 4);
  for (int i = 0; i < clip.frames(); ++i)
    PutLe(f, static_cast<uint16_t>(clip.pcm.empty() ? ToPcm(clip.samples[i]) : clip.pcm[i]), 2);
  const bool ok = std::fclose(f) == 0;
  if (!ok) Log::Warning("SynthLibrary: cannot write " + path);
  return ok;
}

}  // namespace engine
