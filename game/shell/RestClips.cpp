#include "game/shell/RestClips.h"

#include <cmath>

#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthLibrary.h"

using namespace engine::synth;

namespace {

// A lullaby in F, three slow beats a bar, on a music box over a soft low hum: sixteen bars
// (about 35 s), the answering half a little softer. The rest scene lets it come
// round a few times and then lets the night fall silent.
Buf Lullaby(Noise&) {
  constexpr float kBeat = 0.72f;
  struct Bar {
    int bass;
    int melody[3];  // 0 holds the previous note
  };
  const Bar bars[16] = {
      {41, {72, 0, 69}}, {46, {70, 0, 67}}, {41, {69, 72, 77}}, {48, {76, 0, 0}},
      {46, {74, 0, 70}}, {41, {72, 0, 69}}, {43, {67, 69, 70}}, {48, {69, 0, 67}},
      {41, {72, 0, 69}}, {46, {70, 0, 74}}, {41, {72, 69, 65}}, {50, {67, 0, 69}},
      {46, {70, 69, 67}}, {48, {65, 67, 69}}, {48, {67, 0, 64}}, {41, {65, 0, 0}},
  };
  const int rounds = 2, barsPerRound = 8;
  Buf b(static_cast<size_t>(Frames(rounds * barsPerRound * 3 * kBeat)), 0.0f);
  NoteShape box{0.003f, 0.25f};
  box.wrap = true;
  NoteShape hum{0.4f, 0.6f};
  hum.wrap = true;
  for (int round = 0; round < rounds; ++round) {
    const int shift = 0;
    const float amp = round == 0 ? 0.30f : 0.26f;
    for (int bar = 0; bar < barsPerRound; ++bar) {
      const Bar& B = bars[round * barsPerRound + bar];
      const float t0 = (round * barsPerRound + bar) * 3 * kBeat;
      AddNote(b, t0, Midi(B.bass), 0.16f, 3 * kBeat + 0.3f, {{1, 1, 2.5f}, {2, 0.2f, 1.2f}}, hum);
      AddNote(b, t0 + kBeat, Midi(B.bass + 12), 0.05f, 2 * kBeat, {{1, 1, 1.0f}}, hum);
      for (int beat = 0; beat < 3; ++beat) {
        if (!B.melody[beat]) continue;
        int held = 1;
        while (beat + held < 3 && B.melody[beat + held] == 0) ++held;
        // A music-box tine: a bright ring that dies away, with a faint inharmonic shimmer.
        AddNote(b, t0 + beat * kBeat, Midi(B.melody[beat] + shift), amp, kBeat * held + 0.9f,
                {{1, 1, 0.9f}, {2.0f, 0.18f, 0.4f}, {4.2f, 0.05f, 0.12f}}, box);
      }
    }
  }
  // Soften the tines a little so nothing is sharp at bedtime.
  LowPass lp(3200);
  for (float& v : b) v = lp(v);
  return b;
}

// A sleepy yawn: a breathy voice that rises, opens and sinks, then a little sigh.
Buf Yawn(Noise& rnd) {
  const float len = 1.9f;
  Buf b(static_cast<size_t>(Frames(len)), 0.0f);
  Osc voice;
  Svf formant(700, 2.5f);
  LowPass breath(1200);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kFs;
    const float u = t / 1.45f;
    // Pitch: up from 260 Hz to 380, then a long slide down to 170.
    const float hz = u < 0.3f ? 260 + 120 * (u / 0.3f) : 380 - 210 * std::fmin(1.0f, (u - 0.3f) / 0.7f);
    float v = 0;
    for (int h = 1; h <= 6; ++h) v += Sine(voice.phase * h) / (h * 1.3f);
    voice.Next(hz);
    // The mouth opens ("aah") and closes ("ooh"): the formant moves with it.
    formant.Set(u < 0.5f ? 500 + 500 * (u / 0.5f) : 1000 - 600 * std::fmin(1.0f, (u - 0.5f) / 0.5f), 2.5f);
    formant(v);
    const float env = t < 1.45f ? std::sin(kPi * std::fmin(1.0f, t / 1.45f)) : 0.0f;
    const float sighEnv = t > 1.35f ? std::sin(kPi * std::fmin(1.0f, (t - 1.35f) / 0.55f)) * 0.5f : 0.0f;
    b[i] = env * (0.8f * formant.band + 0.15f * breath(rnd.Next())) + sighEnv * breath(rnd.Next()) * 0.6f;
  }
  return b;
}

}  // namespace

namespace RestClips {

void Register() {
  // The lullaby sits under the effects like the other music; the yawn is a soft effect.
  // Made when the rest begins, as 16 bits, and let go once the rest is over.
  engine::SynthLibrary::Register("lullaby", {Lullaby, true, 0.33f, true, true, true});
  engine::SynthLibrary::Register("yawn", {Yawn, false, 0.42f});
}

}  // namespace RestClips
