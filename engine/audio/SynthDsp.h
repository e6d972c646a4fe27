#pragma once
// Small building blocks for synthesised clips: a table sine, seeded noise, filters,
// envelopes and loop folding. Recipes registered with SynthLibrary are made of these.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

using Buf = std::vector<float>;
constexpr float kFs = static_cast<float>(kAudioSampleRate);
constexpr float kPi = 3.14159265358979f;

inline int Frames(float seconds) { return static_cast<int>(seconds * kFs + 0.5f); }

// Sine of a phase in cycles, from a table: building the library calls it millions of times.
constexpr int kSineSize = 4096;
inline const std::array<float, kSineSize + 1>& SineTable() {
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kSineSize));
    return t;
  }();
  return table;
}
// For a phase already in [0, 1).
inline float SineCycle(double phase) {
  const auto& table = SineTable();
  const double p = phase * kSineSize;
  const int i = static_cast<int>(p);
  const float f = static_cast<float>(p - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}
inline float Sine(double phase) { return SineCycle(phase - std::floor(phase)); }

// Phase accumulator for gliding pitches.
struct Osc {
  double phase = 0;
  float Next(float hz) {
    const float v = SineCycle(phase);
    phase += hz / kFs;
    if (phase >= 1) phase -= std::floor(phase);
    return v;
  }
};

// Deterministic white noise in [-1, 1]; each clip seeds its own.
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) * (2.0f / 4294967296.0f) - 1.0f;
  }
  float Range(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }
};

struct LowPass {
  float a = 1, y = 0;
  explicit LowPass(float hz = 1000) { Set(hz); }
  void Set(float hz) { a = 1.0f - std::exp(-2.0f * kPi * hz / kFs); }
  float operator()(float x) { return y += a * (x - y); }
};

struct HighPass {
  LowPass lp;
  explicit HighPass(float hz = 100) : lp(hz) {}
  float operator()(float x) { return x - lp(x); }
};

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps.
struct Svf {
  float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
  float low = 0, band = 0, high = 0;
  Svf(float hz = 1000, float q = 0.7f) { Set(hz, q); }
  void Set(float hz, float q) {
    hz = std::fmin(std::fmax(hz, 10.0f), kFs * 0.45f);
    const float g = std::tan(kPi * hz / kFs);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  void operator()(float v0) {
    const float v3 = v0 - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = v0 - k * v1 - v2;
  }
};

struct Partial {
  float ratio, amp, decay;  // decay: seconds to fall to 1/e
};

struct NoteShape {
  float attack = 0.004f;
  float release = 0.02f;
  float vibratoHz = 0;
  float vibratoDepth = 0;   // fraction of the pitch
  float vibratoDelay = 0.12f;
  bool wrap = false;        // tails past the end come back in at the start (loops)
};

// Adds a pitched note made of decaying partials at `start` seconds, `length` long.
inline void AddNote(Buf& b, float start, float freq, float amp, float length,
                    std::initializer_list<Partial> partials, NoteShape shape = {}) {
  const int n = static_cast<int>(b.size());
  if (n == 0) return;
  const int s0 = Frames(start);
  const int len = Frames(length);
  const int att = std::max(1, Frames(shape.attack));
  const int rel = std::max(1, Frames(shape.release));
  const int vibStart = Frames(shape.vibratoDelay);
  const auto& table = SineTable();
  constexpr float kToPhase = 4294967296.0f / kFs;  // Hz -> 32-bit phase step per sample
  constexpr float kFrac = 1.0f / (1 << 20);
  for (const Partial& p : partials) {
    uint32_t phase = 0, vib = 0;
    float e = amp * p.amp;
    const float k = std::exp(-1.0f / (p.decay * kFs));
    const float f = freq * p.ratio;
    if (f >= kFs * 0.45f) continue;
    const uint32_t step = static_cast<uint32_t>(f * kToPhase);
    const uint32_t vibStep = static_cast<uint32_t>(shape.vibratoHz * kToPhase);
    int idx = s0 % n;
    for (int i = 0; i < len; ++i, ++idx) {
      if (idx >= n) {
        if (!shape.wrap) break;
        idx -= n;
      }
      if (e < 1e-5f) break;  // nothing left to hear
      float a = e;
      if (i < att) a *= static_cast<float>(i) / att;
      if (i > len - rel) a *= static_cast<float>(len - i) / rel;
      const uint32_t ti = phase >> 20;
      const float fr = static_cast<float>(phase & 0xFFFFF) * kFrac;
      b[idx] += a * (table[ti] + (table[ti + 1] - table[ti]) * fr);
      if (shape.vibratoDepth > 0 && i > vibStart) {
        const uint32_t vi = vib >> 20;
        const float vf = static_cast<float>(vib & 0xFFFFF) * kFrac;
        const float v = table[vi] + (table[vi + 1] - table[vi]) * vf;
        phase += static_cast<uint32_t>(static_cast<float>(step) * (1.0f + shape.vibratoDepth * v));
        vib += vibStep;
      } else {
        phase += step;
      }
      e *= k;
    }
  }
}

// Equal temperament, A4 = 440.
inline float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// b holds N + x samples: folds the extra tail over the head so the last sample runs
// straight into the first. Equal-power suits noise, linear suits periodic tones.
inline void FoldLoop(Buf& b, int x, bool equalPower) {
  const int n = static_cast<int>(b.size()) - x;
  if (n <= x || x <= 0) return;
  for (int i = 0; i < x; ++i) {
    const float w = (i + 0.5f) / x;
    const float wi = equalPower ? std::sin(w * kPi * 0.5f) : w;
    const float wo = equalPower ? std::cos(w * kPi * 0.5f) : 1.0f - w;
    b[i] = b[i] * wi + b[n + i] * wo;
  }
  b.resize(n);
}

inline void Fade(Buf& b, float inSeconds, float outSeconds) {
  const int n = static_cast<int>(b.size());
  const int fi = std::min(n, Frames(inSeconds));
  const int fo = std::min(n, Frames(outSeconds));
  for (int i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / fi;
  for (int i = 0; i < fo; ++i) b[n - 1 - i] *= static_cast<float>(i) / fo;
}

inline void Normalize(Buf& b, float peak) {
  float m = 0;
  for (float v : b) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  const float g = peak / m;
  for (float& v : b) v *= g;
}

inline void Add(Buf& dst, const Buf& src, float gain = 1.0f) {
  for (size_t i = 0; i < dst.size() && i < src.size(); ++i) dst[i] += src[i] * gain;
}

}  // namespace engine::synth
