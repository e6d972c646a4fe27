#include "engine/audio/SynthLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/audio/SynthDsp.h"
#include "engine/core/Log.h"

namespace engine {

using namespace synth;

namespace {

struct Entry {
  SynthRecipe recipe;
  std::shared_ptr<const SynthPiece> piece;  // set for a piece, instead of the recipe
  AudioClipRef clip;  // null until made (a piece is never kept here)
  // A piece is kept only while something plays it: minutes of music are megabytes. Made
  // again it comes out the same.
  std::weak_ptr<const AudioClip> live;
};

constexpr float kSlice = 0.5f;      // seconds of a piece made at a time
constexpr float kFirstMade = 1.0f;  // seconds made before a piece is handed out
constexpr float kEndFade = 0.03f;   // the seam of a piece's loop

// Above the knee the limiter bends smoothly towards the peak and never reaches it.
float SoftLimit(float x, float peak) {
  const float knee = 0.8f * peak, a = std::fabs(x);
  if (a <= knee) return x;
  const float room = peak - knee;
  return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

// Makes a piece slice by slice. The notes are played at the mixer's rate into a few
// seconds of working buffer, which is filtered and taken down to the clip's half rate as
// it becomes final. Everything in the clip before `done_` is final: the notes of later
// slices start after it, and the echo and the limiter have passed over it.
class PieceMaker : public ClipMaker {
 public:
  PieceMaker(AudioClip* clip, std::shared_ptr<const SynthPiece> piece, SynthPiece::Player play)
      : clip_(clip), piece_(std::move(piece)), play_(std::move(play)), work_(static_cast<size_t>(Frames(kWork)), 0.0f) {
    const int echo = static_cast<int>(piece_->echoSeconds * clip_->rate);
    if (echo > 0) echo_.assign(echo, 0.0f);
  }

  void MakeUntil(int frame) override {
    const int n = clip_->frames();
    frame = std::min(frame, n);
    while (done_ < frame && play_) {
      const float to = std::min(composed_ + kSlice, piece_->seconds);
      play_(work_, static_cast<float>(workStart_) / kFs, composed_, to);
      composed_ = to;
      const bool last = to >= piece_->seconds;
      const int upto = last ? n : std::min(n, static_cast<int>(to * clip_->rate));
      Finish(done_, upto);
      done_ = upto;
      clip_->madeFrames.store(done_, std::memory_order_release);
      if (last) {  // the score and the working buffer are no longer needed
        play_ = nullptr;
        Buf().swap(work_);
      }
    }
  }

 private:
  static constexpr float kWork = 8.0f;  // seconds: longer than any note rings

  float Work(int i) const {  // the working buffer by frame of the whole piece
    const int at = i - workStart_;
    return at >= 0 && at < static_cast<int>(work_.size()) ? work_[at] : (at == -1 ? before_ : 0.0f);
  }

  void Finish(int from, int to) {
    int16_t* s = clip_->pcm.data();
    const int n = clip_->frames();
    const int fadeFrom = n - static_cast<int>(kEndFade * clip_->rate);
    const SynthPiece& p = *piece_;
    const int echoN = static_cast<int>(echo_.size());
    const int ratio = kAudioSampleRate / clip_->rate;  // 2 (or 1)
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
      s[i] = ToPcm(SoftLimit(x, p.peak));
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

  AudioClip* clip_;  // owns this maker
  std::shared_ptr<const SynthPiece> piece_;
  SynthPiece::Player play_;
  Buf work_;
  int workStart_ = 0;  // frame of the piece (mixer rate) at work_[0]
  float before_ = 0;   // the frame just before it
  float composed_ = 0;
  int done_ = 0;
  std::vector<float> echo_;
  int echoAt_ = 0;
  float echoLp_ = 0;
};

std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

uint32_t Seed(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: every clip gets its own, repeatable noise
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// A piece's samples are minutes of silence until they are made, slice by slice while it
// plays (and one that is held but never played is never made). Zeroed memory that nobody
// has written again is handed back to the system: it reads as zeros all the same, and is
// resident again only once made, so a held piece costs its first seconds, not megabytes.
template <typename T>
void LeaveUnmadeUntouched(std::vector<T>& v) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (reinterpret_cast<uintptr_t>(v.data()) + page - 1) & ~(page - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(v.data() + v.size()) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
  (void)v;
#endif
}

void Make(const std::string& name, Entry& e) {
  Noise rnd(Seed(name));
  if (e.piece) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->rate = kAudioSampleRate / 2;
    c->pcm.assign(static_cast<size_t>(std::max(0.0f, e.piece->seconds * c->rate)), 0);
    LeaveUnmadeUntouched(c->pcm);
    c->loopable = true;
    c->madeFrames.store(0, std::memory_order_release);
    SynthPiece::Player play = e.piece->compose ? e.piece->compose(rnd) : SynthPiece::Player{};
    if (!play) play = [](std::vector<float>&, float, float, float) {};
    c->maker = std::make_shared<PieceMaker>(c.get(), e.piece, std::move(play));
    c->maker->MakeUntil(static_cast<int>(kFirstMade * c->rate));
    e.live = c;
    e.clip = std::move(c);
    return;
  }
  Buf b = e.recipe.make ? e.recipe.make(rnd) : Buf{};
  if (!e.recipe.loop) Fade(b, 0.001f, 0.005f);  // no click at either end
  Normalize(b, e.recipe.peak);
  if (e.recipe.pcm16) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->pcm.resize(b.size());
    std::transform(b.begin(), b.end(), c->pcm.begin(), ToPcm);
    c->loopable = e.recipe.loop;
    e.clip = std::move(c);
    return;
  }
  e.clip = MakeClip(name, std::move(b), e.recipe.loop);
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
    if (!e.clip && !e.piece && !e.recipe.onFirstUse) Make(name, e);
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
  if (e.piece) {
    if (AudioClipRef c = e.live.lock()) return c;
    Make(it->first, e);
    return std::move(e.clip);
  }
  if (!e.clip) Make(it->first, e);
  return e.clip;
}

AudioClipRef SynthLibrary::GetWhole(std::string_view name) {
  AudioClipRef c = Get(name);
  if (c && c->maker && !c->whole()) c->maker->MakeUntil(c->frames());
  return c;
}

bool SynthLibrary::IsPiece(std::string_view name) {
  auto it = Entries().find(name);
  return it != Entries().end() && it->second.piece;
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
