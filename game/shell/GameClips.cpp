#include "game/shell/GameClips.h"

#include <cmath>
#include <functional>

#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthLibrary.h"
#include "game/shell/MusicPieces.h"
#include "game/shell/RestClips.h"

using namespace engine::synth;

namespace {

// Peak levels: effects sit a little above the loops (the music, under both, is MusicPieces).
constexpr float kEffectPeak = 0.5f;
constexpr float kLoopPeak = 0.42f;
constexpr float kFold = 0.08f;  // seconds folded over at a loop's seam

float Smooth(float u) { return u <= 0 ? 0 : (u >= 1 ? 1 : u * u * (3 - 2 * u)); }
float Window(float u) { return u <= 0 || u >= 1 ? 0 : std::sin(kPi * u); }  // 0 -> 1 -> 0

// The bell and music-box voices shared by several clips.
void Bell(Buf& b, float start, float hz, float amp, float length = 1.0f) {
  AddNote(b, start, hz, amp, length,
          {{1, 1, 0.45f}, {2, 0.35f, 0.25f}, {2.76f, 0.2f, 0.15f}, {5.4f, 0.07f, 0.08f}},
          {0.002f, 0.03f});
}
void Brass(Buf& b, float start, float hz, float amp, float length, bool vibrato = false) {
  NoteShape s{0.025f, 0.06f};
  if (vibrato) {
    s.vibratoHz = 5.5f;
    s.vibratoDepth = 0.006f;
  }
  AddNote(b, start, hz, amp, length,
          {{1, 1, 9}, {2, 0.5f, 9}, {3, 0.3f, 9}, {4, 0.15f, 9}, {5, 0.07f, 9}}, s);
}

// Sparse tiny high blips, the glitter on stars and prizes.
void Sparkles(Buf& b, Noise& rnd, float from, float to, int count, float amp) {
  for (int i = 0; i < count; ++i)
    AddNote(b, rnd.Range(from, to), rnd.Range(2800, 5200), amp * rnd.Range(0.5f, 1.0f), 0.08f,
            {{1, 1, 0.025f}}, {0.001f, 0.01f});
}

// A sweep of pitch with an envelope: glides, pops, slides.
void Glide(Buf& b, float start, float length, float f0, float f1, float amp, float decay,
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
void NoiseBand(Buf& b, Noise& rnd, float start, float length, float q,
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

Buf Seconds(float s) { return Buf(static_cast<size_t>(Frames(s)), 0.0f); }

// ---- one-shot effects ----

Buf Click(Noise& rnd) {
  Buf b = Seconds(0.03f);
  LowPass lp(4000);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = i / kFs;
    b[i] = 0.7f * Sine(1900 * t) * std::exp(-t / 0.004f) + 0.3f * lp(rnd.Next()) * std::exp(-t / 0.0015f);
  }
  return b;
}

Buf Button(Noise&) {
  Buf b = Seconds(0.1f);
  Glide(b, 0, 0.1f, 820, 560, 0.8f, 0.016f);
  Glide(b, 0, 0.1f, 410, 380, 0.4f, 0.025f);
  return b;
}

Buf Pop(Noise&) {
  Buf b = Seconds(0.12f);
  Glide(b, 0, 0.05f, 350, 1050, 1.0f, 0.035f, 0.2f);
  Glide(b, 0.05f, 0.07f, 1050, 1100, 0.24f, 0.02f);
  return b;
}

Buf PopHide(Noise&) {
  Buf b = Seconds(0.12f);
  Glide(b, 0, 0.1f, 1000, 350, 1.0f, 0.04f, 0.2f);
  return b;
}

Buf BubblePop(Noise& rnd) {
  Buf b = Seconds(0.1f);
  Glide(b, 0, 0.03f, 500, 2000, 1.0f, 0.018f);
  NoiseBand(b, rnd, 0, 0.006f, 1.0f, [](float) { return 3000.0f; },
            [](float u) { return 1 - u; }, 0.3f);
  return b;
}

Buf Whoosh(Noise& rnd) {
  Buf b = Seconds(0.6f);
  NoiseBand(b, rnd, 0, 0.6f, 0.6f, [](float u) { return 300 * std::pow(8.0f, Window(u)); },
            [](float u) { return std::pow(Window(u), 2.0f); }, 1.0f);
  return b;
}

Buf Swoosh(Noise& rnd) {
  Buf b = Seconds(0.35f);
  NoiseBand(b, rnd, 0, 0.35f, 0.7f, [](float u) { return 700 * std::pow(6.5f, u); },
            [](float u) { return std::fmin(1.0f, u * 8) * std::pow(1 - u, 1.5f); }, 1.0f);
  return b;
}

Buf Squish(Noise& rnd) {
  Buf b = Seconds(0.35f);
  NoiseBand(b, rnd, 0, 0.35f, 2.0f, [](float u) { return 1400 * std::pow(0.25f, u); },
            [](float u) { return std::fmin(1.0f, u * 20) * (1 - u); }, 0.8f);
  const int n = static_cast<int>(b.size());
  Osc o, wob;
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / n;
    const float f = (260 - 120 * u) * (1 + 0.08f * wob.Next(30));
    b[i] += 0.5f * Window(std::fmin(1.0f, u * 1.3f)) * o.Next(f);
  }
  return b;
}

Buf ShearsSnip(Noise& rnd) {
  Buf b = Seconds(0.2f);
  for (float start : {0.0f, 0.08f}) {
    NoiseBand(b, rnd, start, 0.03f, 0.8f, [](float) { return 4500.0f; },
              [](float u) { return std::exp(-u * 5); }, 0.7f);
    const float ring = start == 0 ? 3800.0f : 3400.0f;
    AddNote(b, start, ring, 0.25f, 0.1f, {{1, 1, 0.02f}, {1.37f, 0.5f, 0.015f}}, {0.0005f, 0.01f});
  }
  return b;
}

Buf TyrePump(Noise& rnd) {
  Buf b = Seconds(0.45f);
  const int n = static_cast<int>(b.size());
  LowPass lp(3000);
  Svf body(600, 1.5f);
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / n, t = i / kFs;
    if ((i & 15) == 0) lp.Set(3000 * std::pow(0.13f, u));
    const float env = std::fmin(1.0f, t / 0.015f) * std::exp(-t / 0.1f);
    const float x = rnd.Next();
    body(x);
    b[i] = env * (0.8f * lp(x) + 0.4f * body.band);
  }
  return b;
}

Buf Wax(Noise& rnd) {
  Buf b = Seconds(0.5f);
  const int n = static_cast<int>(b.size());
  Osc o, vib;
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / n;
    const float f = (900 + 400 * Window(u * 0.8f)) * (1 + 0.02f * vib.Next(12));
    b[i] = 0.35f * std::pow(Window(u), 2.0f) * o.Next(f);
  }
  NoiseBand(b, rnd, 0, 0.5f, 1.0f, [](float) { return 1500.0f; }, Window, 0.5f);
  return b;
}

Buf Coin(Noise&) {
  Buf b = Seconds(0.55f);
  AddNote(b, 0, 988, 0.8f, 0.08f, {{1, 1, 0.05f}, {2, 0.3f, 0.03f}}, {0.001f, 0.005f});
  AddNote(b, 0.08f, 1319, 0.8f, 0.47f, {{1, 1, 0.25f}, {2, 0.3f, 0.12f}, {3, 0.1f, 0.06f}},
          {0.001f, 0.05f});
  return b;
}

Buf Chime(Noise&) {
  Buf b = Seconds(1.2f);
  Bell(b, 0, Midi(84), 0.7f, 1.2f);         // C6
  Bell(b, 0.12f, Midi(91), 0.35f, 1.08f);   // G6
  return b;
}

Buf Correct(Noise&) {
  Buf b = Seconds(0.6f);
  Bell(b, 0, Midi(84), 0.6f, 0.6f);
  Bell(b, 0.1f, Midi(91), 0.7f, 0.5f);
  return b;
}

Buf Star(Noise& rnd) {
  Buf b = Seconds(0.8f);
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) Bell(b, 0.06f * i, Midi(notes[i]), 0.45f, 0.8f - 0.06f * i);
  Sparkles(b, rnd, 0.05f, 0.6f, 10, 0.12f);
  return b;
}

Buf Fanfare(Noise&) {
  Buf b = Seconds(1.6f);
  const int notes[] = {67, 72, 76};  // G4 C5 E5, then a held G5 chord
  for (int i = 0; i < 3; ++i) Brass(b, 0.15f * i, Midi(notes[i]), 0.5f, 0.14f);
  Brass(b, 0.45f, Midi(79), 0.5f, 1.1f, true);
  Brass(b, 0.45f, Midi(76), 0.25f, 1.1f);
  Brass(b, 0.45f, Midi(72), 0.2f, 1.1f);
  return b;
}

Buf ErrorSound(Noise&) {
  // Two soft falling "boo-boop" notes: a gentle no, never a buzzer.
  Buf b = Seconds(0.5f);
  AddNote(b, 0, Midi(64), 0.7f, 0.18f, {{1, 1, 0.3f}, {2, 0.15f, 0.2f}}, {0.01f, 0.04f});
  AddNote(b, 0.22f, Midi(60), 0.7f, 0.26f, {{1, 1, 0.3f}, {2, 0.15f, 0.2f}}, {0.01f, 0.08f});
  return b;
}

Buf CarStart(Noise& rnd) {
  Buf b = Seconds(1.0f);
  const int n = static_cast<int>(b.size());
  Osc h[4], am;
  LowPass lp(300);
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / n;
    const float f = 42 + 40 * Smooth(u / 0.7f);
    float x = 0;
    for (int k = 0; k < 4; ++k) x += h[k].Next(f * (k + 1)) / (k + 1);
    const float chug = 0.55f + 0.45f * am.Next(f / 4);
    b[i] = (x * chug + 0.3f * lp(rnd.Next())) * std::fmin(1.0f, u * 12) * (1 - 0.3f * Smooth((u - 0.6f) / 0.4f));
  }
  return b;
}

Buf CashRegister(Noise& rnd) {
  Buf b = Seconds(0.9f);
  for (float start : {0.0f, 0.045f})
    NoiseBand(b, rnd, start, 0.03f, 0.9f, [](float) { return 1800.0f; },
              [](float u) { return std::exp(-u * 6); }, 0.7f);
  AddNote(b, 0.08f, Midi(88), 0.6f, 0.82f,
          {{1, 1, 0.45f}, {2, 0.4f, 0.3f}, {3, 0.2f, 0.15f}, {4.2f, 0.1f, 0.08f}}, {0.001f, 0.05f});
  AddNote(b, 0.14f, Midi(91), 0.35f, 0.76f, {{1, 1, 0.35f}, {2, 0.3f, 0.2f}}, {0.001f, 0.05f});
  Sparkles(b, rnd, 0.15f, 0.5f, 8, 0.15f);
  return b;
}

Buf Curtain(Noise& rnd) {
  Buf b = Seconds(1.2f);
  const int n = static_cast<int>(b.size());
  Svf f(600, 0.6f);
  LowPass rustle(18), low(250);
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / n;
    if ((i & 15) == 0) f.Set(600 + 800 * Window(u), 0.6f);
    const float x = rnd.Next();
    f(x);
    const float flutter = 0.6f + 4.0f * std::fabs(rustle(rnd.Next()));
    b[i] = std::pow(Window(u), 1.5f) * (f.band * flutter + 0.5f * low(x));
  }
  return b;
}

Buf ClawDrop(Noise&) {
  Buf b = Seconds(0.6f);
  const int n = Frames(0.5f);
  Osc o, o2, vib;
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / n, t = i / kFs;
    const float f = 700 * std::pow(180.0f / 700.0f, u) * (1 + 0.03f * vib.Next(8));
    b[i] = 0.7f * std::fmin(1.0f, t / 0.01f) * (1 - u * 0.5f) * (o.Next(f) + 0.2f * o2.Next(2 * f));
  }
  AddNote(b, 0.48f, 90, 0.6f, 0.12f, {{1, 1, 0.05f}}, {0.002f, 0.03f});  // soft bump at the bottom
  return b;
}

Buf Prize(Noise& rnd) {
  Buf b = Seconds(1.2f);
  const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
  for (int i = 0; i < 4; ++i) Bell(b, 0.07f * i, Midi(notes[i]), 0.4f, 0.5f);
  for (int note : {84, 88, 91}) Bell(b, 0.32f, Midi(note), 0.3f, 0.88f);
  Sparkles(b, rnd, 0.3f, 0.9f, 12, 0.1f);
  return b;
}

Buf BalloonPop(Noise& rnd) {
  Buf b = Seconds(0.3f);
  const int n = static_cast<int>(b.size());
  LowPass lp(3500);
  for (int i = 0; i < n; ++i) {
    const float t = i / kFs;
    b[i] = lp(rnd.Next()) * std::fmin(1.0f, t / 0.0005f) * std::exp(-t / 0.025f);
  }
  Glide(b, 0, 0.2f, 110, 60, 0.6f, 0.04f);
  return b;
}

Buf GiftOpen(Noise& rnd) {
  Buf b = Seconds(1.0f);
  NoiseBand(b, rnd, 0, 0.4f, 0.7f, [](float u) { return 500 * std::pow(6.0f, u); },
            [](float u) { return Smooth(u * 1.5f) * (1 - u * 0.6f); }, 0.6f);
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) Bell(b, 0.35f + 0.06f * i, Midi(notes[i]), 0.35f, 0.65f - 0.06f * i);
  Sparkles(b, rnd, 0.4f, 0.9f, 8, 0.1f);
  return b;
}

Buf VoiceYay(Noise& rnd) {
  // A bright rising "ta-da" where a cheer would go.
  Buf b = Seconds(1.0f);
  Brass(b, 0, Midi(79), 0.5f, 0.12f);
  Brass(b, 0.15f, Midi(84), 0.55f, 0.85f, true);
  Brass(b, 0.15f, Midi(91), 0.2f, 0.85f, true);
  Sparkles(b, rnd, 0.2f, 0.8f, 6, 0.08f);
  return b;
}

// ---- loops (made N + fold long, then folded into a seamless N) ----

Buf LoopBuf(float seconds) { return Seconds(seconds + kFold); }
void Seal(Buf& b, bool equalPower) { FoldLoop(b, Frames(kFold), equalPower); }

// Tone and noise parts are folded apart: a periodic tone crossfades linearly with
// itself, noise needs equal power not to dip at the seam.
Buf Mixed(Buf tone, Buf noise) {
  Seal(tone, false);
  Seal(noise, true);
  Add(tone, noise);
  return tone;
}

Buf WaterHiss(Noise& rnd) {
  Buf b = LoopBuf(2.0f);
  HighPass hp(600);
  LowPass lp(5000);
  for (size_t i = 0; i < b.size(); ++i) b[i] = 0.6f * lp(hp(rnd.Next()));
  for (int k = 0; k < 24; ++k)  // droplets
    Glide(b, rnd.Range(0, 2.0f), 0.03f, rnd.Range(1500, 2500), rnd.Range(2600, 3600), 0.25f, 0.008f);
  Seal(b, true);
  return b;
}

Buf CompressorBuzz(Noise& rnd) {
  float kHarm[9];
  for (int k = 1; k <= 8; ++k) kHarm[k] = 1.0f / std::pow(static_cast<float>(k), 1.3f);
  Buf tone = LoopBuf(1.0f), noise = LoopBuf(1.0f);
  LowPass lp(1200);
  for (size_t i = 0; i < tone.size(); ++i) {
    const float t = i / kFs;
    float x = 0;
    for (int k = 1; k <= 8; ++k) x += Sine(100.0 * k * t) * kHarm[k];
    tone[i] = x * (0.75f + 0.25f * Sine(25.0 * t));
    noise[i] = 0.15f * lp(rnd.Next());
  }
  return Mixed(std::move(tone), std::move(noise));
}

Buf EngineHum(Noise& rnd) {
  Buf tone = LoopBuf(2.0f), noise = LoopBuf(2.0f);
  LowPass lp(200);
  for (size_t i = 0; i < tone.size(); ++i) {
    const float t = i / kFs;
    float x = 0;
    for (int k = 1; k <= 6; ++k) x += Sine(60.0 * k * t) / k;
    const float putt = 0.5f + 0.5f * Sine(15.0 * t);
    tone[i] = x * (0.6f + 0.4f * putt * putt);
    noise[i] = 0.2f * lp(rnd.Next());
  }
  return Mixed(std::move(tone), std::move(noise));
}

Buf LeafBlower(Noise& rnd) {
  Buf tone = LoopBuf(2.0f), noise = LoopBuf(2.0f);
  Svf air(1200, 0.5f);
  LowPass rumble(300);
  for (size_t i = 0; i < tone.size(); ++i) {
    const float t = i / kFs;
    tone[i] = 0.12f * (Sine(95.0 * t) + 0.5f * Sine(190.0 * t) + 0.25f * Sine(285.0 * t));
    const float x = rnd.Next();
    air(x);
    noise[i] = (0.7f * air.band + 0.5f * rumble(x)) * (0.9f + 0.1f * Sine(2.0 * t));
  }
  return Mixed(std::move(tone), std::move(noise));
}

Buf SpongeScrub(Noise& rnd) {
  Buf b = LoopBuf(1.5f);
  Svf f(900, 1.2f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = i / kFs;
    const float stroke = std::pow(Window(std::fmod(t, 0.5f) / 0.5f), 2.0f);  // three strokes
    if ((i & 15) == 0) f.Set(900 + 500 * stroke, 1.2f);
    f(rnd.Next());
    b[i] = stroke * f.band;
  }
  for (int k = 0; k < 3; ++k) Glide(b, 0.5f * k + 0.1f, 0.12f, 180, 300, 0.35f, 0.05f);  // squelch
  Seal(b, true);
  return b;
}

Buf FuelPump(Noise& rnd) {
  Buf tone = LoopBuf(1.5f), noise = LoopBuf(1.5f);
  LowPass lp(400);
  for (size_t i = 0; i < tone.size(); ++i) {
    tone[i] = 0.1f * Sine(120.0 * i / kFs);
    noise[i] = 0.2f * lp(rnd.Next());
  }
  for (float t = 0.05f; t < 1.5f; t += rnd.Range(0.18f, 0.3f)) {  // glugs
    Buf g = Seconds(0.07f);
    Glide(g, 0, 0.07f, rnd.Range(160, 190), rnd.Range(300, 340), 0.5f, 1.0f);
    for (size_t i = 0; i < g.size(); ++i) {
      const size_t at = Frames(t) + i;
      if (at < noise.size()) noise[at] += g[i] * Window(static_cast<float>(i) / g.size());
    }
  }
  return Mixed(std::move(tone), std::move(noise));
}

Buf WheelBrush(Noise& rnd) {
  Buf b = LoopBuf(1.0f);
  HighPass bristle(1800);
  LowPass rumble(200);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = i / kFs;
    const float am = 0.5f + 0.5f * std::sqrt(std::fabs(Sine(4.0 * t)));  // eight scrubs a second
    const float x = rnd.Next();
    b[i] = 0.6f * am * bristle(x) + 0.4f * rumble(x);
  }
  Seal(b, true);
  return b;
}

Buf Polish(Noise& rnd) {
  Buf b = LoopBuf(1.5f);
  Svf f(900, 0.8f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = i / kFs;
    const float sweep = Sine(t / 0.75);  // two soft swishes per loop
    if ((i & 15) == 0) f.Set(900 * std::pow(1.8f, sweep), 0.8f);
    f(rnd.Next());
    b[i] = (0.7f + 0.3f * sweep) * f.band;
  }
  Seal(b, true);
  return b;
}

Buf WaterGun(Noise& rnd) {
  Buf b = LoopBuf(1.0f);
  Svf jet(3000, 0.6f);
  HighPass fizz(5000);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = i / kFs;
    const float x = rnd.Next();
    jet(x);
    b[i] = (0.85f + 0.15f * Sine(6.0 * t)) * (0.8f * jet.band + 0.2f * fizz(x));
  }
  for (int k = 0; k < 10; ++k)
    Glide(b, rnd.Range(0, 1.0f), 0.03f, rnd.Range(1200, 2000), rnd.Range(2200, 3200), 0.2f, 0.008f);
  Seal(b, true);
  return b;
}

Buf RotatingBrush(Noise& rnd) {
  Buf tone = LoopBuf(2.0f), noise = LoopBuf(2.0f);
  Svf swish(1000, 0.7f);
  for (size_t i = 0; i < tone.size(); ++i) {
    const float t = i / kFs;
    float x = 0;
    for (int k = 1; k <= 4; ++k) x += Sine(150.0 * k * t) / k;
    tone[i] = 0.15f * x;
    const float turn = 0.5f + 0.5f * Sine(5.0 * t);
    swish(rnd.Next());
    noise[i] = (0.3f + 0.7f * turn * turn) * swish.band;
  }
  return Mixed(std::move(tone), std::move(noise));
}

Buf ClawMotor(Noise& rnd) {
  Buf tone = LoopBuf(1.0f), noise = LoopBuf(1.0f);
  LowPass lp(800);
  for (size_t i = 0; i < tone.size(); ++i) {
    const float t = i / kFs;
    const float x = Sine(200.0 * t) + 0.5f * Sine(400.0 * t) + 0.25f * Sine(600.0 * t);
    tone[i] = 0.4f * x * (0.85f + 0.15f * Sine(10.0 * t));
    noise[i] = 0.12f * lp(rnd.Next());
  }
  return Mixed(std::move(tone), std::move(noise));
}

// The claw's arms: a short soft ratchet of clicks that slows down as they close.
Buf ClawArm(Noise& rnd) {
  Buf b = Seconds(0.7f);
  float t = 0;
  for (int i = 0; i < 9; ++i) {
    AddNote(b, t, 1400 + 90 * (i % 2), 0.35f, 0.04f, {{1, 1, 0.012f}, {2.3f, 0.3f, 0.008f}}, {0.0005f, 0.005f});
    t += 0.045f + 0.008f * i;
  }
  NoiseBand(b, rnd, 0, 0.6f, 2.0f, [](float) { return 900.0f; }, [](float u) { return Window(u); }, 0.08f);
  return b;
}

// A toy bouncing into the prize chute: a rubbery up-down boing.
Buf ToyBoing(Noise&) {
  Buf b = Seconds(0.5f);
  Glide(b, 0, 0.22f, 260, 520, 0.7f, 0.12f, 0.25f);
  Glide(b, 0.2f, 0.25f, 480, 300, 0.5f, 0.1f, 0.2f);
  return b;
}

// A coin rolling into the slot and dropping inside the machine.
Buf CoinSlot(Noise& rnd) {
  Buf b = Seconds(0.7f);
  NoiseBand(b, rnd, 0, 0.25f, 4.0f, [](float u) { return 2500.0f + 1500.0f * u; }, [](float u) { return Window(u); },
            0.15f);
  AddNote(b, 0.26f, 1760, 0.55f, 0.3f, {{1, 1, 0.12f}, {2.4f, 0.4f, 0.05f}}, {0.001f, 0.02f});
  AddNote(b, 0.38f, 2093, 0.4f, 0.3f, {{1, 1, 0.12f}, {2.4f, 0.3f, 0.05f}}, {0.001f, 0.02f});
  return b;
}

// The counter ticking up: a bright tick ten times a second, looped while it counts.
Buf CountTick(Noise&) {
  Buf b = Seconds(1.0f);  // each tick dies away inside its tenth of a second: no seam to fold
  for (int i = 0; i < 10; ++i)
    AddNote(b, 0.1f * i, 2349, 0.5f, 0.05f, {{1, 1, 0.015f}, {2, 0.25f, 0.01f}}, {0.0005f, 0.004f});
  return b;
}

struct Recipe {
  const char* name;
  Buf (*make)(Noise&);
  bool loop;
  float peak;
};

const Recipe kRecipes[] = {
    {"click", Click, false, 0.4f},
    {"button", Button, false, kEffectPeak},
    {"pop", Pop, false, kEffectPeak},
    {"pop_hide", PopHide, false, kEffectPeak},
    {"bubble_pop", BubblePop, false, 0.45f},
    {"whoosh", Whoosh, false, kEffectPeak},
    {"swoosh", Swoosh, false, kEffectPeak},
    {"squish", Squish, false, kEffectPeak},
    {"shears_snip", ShearsSnip, false, 0.45f},
    {"tyre_pump", TyrePump, false, kEffectPeak},
    {"wax", Wax, false, 0.45f},
    {"coin", Coin, false, 0.45f},
    {"chime", Chime, false, 0.45f},
    {"correct", Correct, false, 0.45f},
    {"star", Star, false, 0.45f},
    {"fanfare", Fanfare, false, kEffectPeak},
    {"error", ErrorSound, false, 0.4f},
    {"car_start", CarStart, false, kEffectPeak},
    {"cash_register", CashRegister, false, 0.45f},
    {"curtain", Curtain, false, 0.45f},
    {"claw_drop", ClawDrop, false, kEffectPeak},
    {"prize", Prize, false, 0.45f},
    {"balloon_pop", BalloonPop, false, 0.4f},
    {"gift_open", GiftOpen, false, 0.45f},
    {"voice_yay", VoiceYay, false, kEffectPeak},
    {"water_hiss", WaterHiss, true, kLoopPeak},
    {"compressor_buzz", CompressorBuzz, true, 0.35f},
    {"engine_hum", EngineHum, true, kLoopPeak},
    {"leaf_blower", LeafBlower, true, kLoopPeak},
    {"sponge_scrub", SpongeScrub, true, kLoopPeak},
    {"fuel_pump", FuelPump, true, kLoopPeak},
    {"wheel_brush", WheelBrush, true, kLoopPeak},
    {"polish", Polish, true, 0.35f},
    {"water_gun", WaterGun, true, kLoopPeak},
    {"rotating_brush", RotatingBrush, true, kLoopPeak},
    {"claw_motor", ClawMotor, true, 0.35f},
    {"claw_arm", ClawArm, false, 0.4f},
    {"toy_boing", ToyBoing, false, 0.45f},
    {"coin_slot", CoinSlot, false, 0.45f},
    {"count_tick", CountTick, true, 0.3f},
};

}  // namespace

namespace GameClips {

void Register() {
  for (const Recipe& r : kRecipes) engine::SynthLibrary::Register(r.name, {r.make, r.loop, r.peak});
  MusicPieces::Register();
  RestClips::Register();
}

}  // namespace GameClips
