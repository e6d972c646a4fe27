#pragma once
// The voices the game's clips are made of: bells, brass, sparkles, pitch glides and
// shaped noise, and the small curves that shape them. Shared by the effects and the loops.
#include <cmath>
#include <functional>

#include "engine/audio/SynthDsp.h"

namespace clipvoices {

using namespace engine::synth;

inline float Smooth(float u) { return u <= 0 ? 0 : (u >= 1 ? 1 : u * u * (3 - 2 * u)); }
inline float Window(float u) { return u <= 0 || u >= 1 ? 0 : std::sin(kPi * u); }  // 0 -> 1 -> 0

// The bell and music-box voices shared by several clips.
inline void Bell(Buf& b, float start, float hz, float amp, float length = 1.0f) {
  AddNote(b, start, hz, amp, length,
          {{1, 1, 0.45f}, {2, 0.35f, 0.25f}, {2.76f, 0.2f, 0.15f}, {5.4f, 0.07f, 0.08f}},
          {0.002f, 0.03f});
}
inline void Brass(Buf& b, float start, float hz, float amp, float length, bool vibrato = false) {
  NoteShape s{0.025f, 0.06f};
  if (vibrato) {
    s.vibratoHz = 5.5f;
    s.vibratoDepth = 0.006f;
  }
  AddNote(b, start, hz, amp, length,
          {{1, 1, 9}, {2, 0.5f, 9}, {3, 0.3f, 9}, {4, 0.15f, 9}, {5, 0.07f, 9}}, s);
}

// Sparse tiny high blips, the glitter on stars and prizes.
inline void Sparkles(Buf& b, Noise& rnd, float from, float to, int count, float amp) {
  for (int i = 0; i < count; ++i)
    AddNote(b, rnd.Range(from, to), rnd.Range(2800, 5200), amp * rnd.Range(0.5f, 1.0f), 0.08f,
            {{1, 1, 0.025f}}, {0.001f, 0.01f});
}

// A sweep of pitch with an envelope: glides, pops, slides.
inline void Glide(Buf& b, float start, float length, float f0, float f1, float amp, float decay,
           float harmonic2 = 0) {
  const int s0 = Frames(start), len = Frames(length), n = static_cast<int>(b.size());
  Osc o1, o2;
  const float glide = std::pow(f1 / f0, 1.0f / len);  // exponential pitch path
  const float fall = std::exp(-1.0f / (decay * kFs));
  const int attack = Frames(0.002f);
  float f = f0, e = amp;
  for (int i = 0; i < len && s0 + i < n; ++i) {
    const float env = i < attack ? e * i / attack : e;
    b[s0 + i] += env * (o1.Next(f) + harmonic2 * o2.Next(2 * f));
    f *= glide;
    e *= fall;
  }
}

// Noise through a band-pass whose centre follows `cutoff(u)` and level `env(u)`.
inline void NoiseBand(Buf& b, Noise& rnd, float start, float length, float q,
               const std::function<float(float)>& cutoff, const std::function<float(float)>& env,
               float amp) {
  const int s0 = Frames(start), len = Frames(length), n = static_cast<int>(b.size());
  Svf f(cutoff(0), q);
  float level = 0;
  for (int i = 0; i < len && s0 + i < n; ++i) {
    if ((i & 15) == 0) {  // the shape moves slowly next to the noise: update it in steps
      const float u = static_cast<float>(i) / len;
      f.Set(cutoff(u), q);
      level = amp * env(u);
    }
    f(rnd.Next());
    b[s0 + i] += level * f.band;
  }
}

inline Buf Seconds(float s) { return Buf(static_cast<size_t>(Frames(s)), 0.0f); }

}  // namespace clipvoices
