/*
 * Synthesises the looping sounds and a few one-shots, and registers them together with the shared
 * effects. Register walks kRecipes and passes SynthLibrary each maker function, not a finished
 * buffer, with its loop flag and peak. Apart from count_tick, a loop is built in a LoopBuf of N
 * seconds plus kFold, and Seal or Mixed then folds the surplus into its start. For a smooth seam,
 * a periodic part must complete whole cycles in N seconds.
 */
#include "game/shell/GameClips.h"
#include "game/shell/ClipEffects.h"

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

using namespace clipvoices;  // the voices and the one-shot effects (ClipEffects.cpp)

// ---- loops (made N + fold long, then folded into a seamless N) ----

Buf LoopBuf(float seconds) { return Seconds(seconds + kFold); }
// Expects a buffer from LoopBuf: the extra 0.08 s is blended into the seam, so 2.08 s become 2 s.
// A buffer made without the extra would lose part of its real length.
void Seal(Buf& b, bool equalPower) { FoldLoop(b, Frames(kFold), equalPower); }

// Tone and noise parts are folded apart: a periodic tone crossfades linearly with
// itself, noise needs equal power not to dip at the seam.
Buf Mixed(Buf tone, Buf noise) {
  Seal(tone, false);
  Seal(noise, true);
  // Added only after both folds, since once summed the parts could no longer be crossfaded by
  // different curves.
  Add(tone, noise);
  return tone;
}

Buf WaterHiss(Noise& rnd) {
  Buf b = LoopBuf(2.0f);
  // The filters carry state from sample to sample, so they are built once, outside the loop.
  // Together they keep roughly 600 to 5000 Hz.
  HighPass hp(600);
  LowPass lp(5000);
  for (size_t i = 0; i < b.size(); ++i) b[i] = 0.6f * lp(hp(rnd.Next()));
  // Droplets start before 2.0 s and last 0.03 s, so the latest ends by 2.03 s, inside the 2.08 s
  // buffer; what spills past 2 s is folded into the start.
  for (int k = 0; k < 24; ++k)  // droplets
    Glide(b, rnd.Range(0, 2.0f), 0.03f, rnd.Range(1500, 2500), rnd.Range(2600, 3600), 0.25f, 0.008f);
  Seal(b, true);
  return b;
}

Buf CompressorBuzz(Noise& rnd) {
  // Slot 0 stays unused so that the index equals the harmonic number. The weights fall from 1 to
  // about 0.41 for the second harmonic and 0.07 for the eighth.
  float kHarm[9];
  for (int k = 1; k <= 8; ++k) kHarm[k] = 1.0f / std::pow(static_cast<float>(k), 1.3f);
  Buf tone = LoopBuf(1.0f), noise = LoopBuf(1.0f);
  LowPass lp(1200);
  for (size_t i = 0; i < tone.size(); ++i) {
    const float t = i / kFs;
    float x = 0;
    // Sine takes its argument in cycles, so this is k times 100 Hz, which fits the one-second loop
    // in whole cycles.
    for (int k = 1; k <= 8; ++k) x += Sine(100.0 * k * t) * kHarm[k];
    // The level swings between 0.5 and 1.0, 25 times a second.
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
    // Runs from 0 to 1 fifteen times a second, thirty times in the loop. Squaring it narrows the
    // peaks: at 0.5 the level is 0.7, where the plain value would give 0.8.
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
    // The three partials make 190, 380 and 570 whole cycles in two seconds, so the tone meets
    // itself at the seam.
    tone[i] = 0.12f * (Sine(95.0 * t) + 0.5f * Sine(190.0 * t) + 0.25f * Sine(285.0 * t));
    // One draw feeds both filters, so the hiss and the rumble are cut from the same noise.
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
    // The window restarts every 0.5 s. A quarter of the way into a stroke the sine is 0.71 and its
    // square 0.5, so squaring leaves more quiet between strokes.
    const float stroke = std::pow(Window(std::fmod(t, 0.5f) / 0.5f), 2.0f);  // three strokes
    // The centre rises from 900 Hz at the ends of a stroke to 1400 Hz at its middle. It is retuned
    // only once in 16 samples, because the stroke changes slowly.
    if ((i & 15) == 0) f.Set(900 + 500 * stroke, 1.2f);
    f(rnd.Next());
    b[i] = stroke * f.band;
  }
  // The squelches start at 0.1, 0.6 and 1.1 s, each shortly before its stroke peaks 0.25 s in.
  for (int k = 0; k < 3; ++k) Glide(b, 0.5f * k + 0.1f, 0.12f, 180, 300, 0.35f, 0.05f);  // squelch
  Seal(b, true);
  return b;
}

Buf FuelPump(Noise& rnd) {
  Buf tone = LoopBuf(1.5f), noise = LoopBuf(1.5f);
  LowPass lp(400);
  for (size_t i = 0; i < tone.size(); ++i) {
    // 120 Hz makes 180 whole cycles in 1.5 s.
    tone[i] = 0.1f * Sine(120.0 * i / kFs);
    noise[i] = 0.2f * lp(rnd.Next());
  }
  // Gaps of 0.18 to 0.3 s give five to nine glugs. One that starts just under 1.5 s ends by 1.57
  // s, inside the 1.58 s buffer.
  for (float t = 0.05f; t < 1.5f; t += rnd.Range(0.18f, 0.3f)) {  // glugs
    // Each glug gets its own buffer so that the window shapes it without touching the noise
    // already laid down. The decay of 1.0 s is nearly flat over 0.07 s, which leaves the shaping
    // to the window.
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
    // The square root keeps the level up for most of a scrub and makes the dips short: a sine of
    // 0.25 gives 0.75, where without the root it would give 0.625.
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
    // Using sweep as an exponent moves the centre by equal ratios, up to 1620 Hz and down to 500
    // Hz around 900. The level below follows it between 1.0 and 0.4.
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
    // The jet wavers between 0.7 and 1.0 six times in the loop, a whole number, so the wobble
    // joins up at the seam.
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
    // Five turns a second, ten to the loop. Halfway up, the square is 0.25 and the level 0.475, so
    // the swish peaks briefly above a floor of 0.3.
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
    // The level pulses between 0.7 and 1.0 ten times a second.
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
    // The gaps grow from 0.045 s by 0.008 s each, which puts the ninth click at 0.584 s, inside
    // the 0.7 s buffer. More clicks or wider gaps need a longer buffer.
    t += 0.045f + 0.008f * i;
  }
  NoiseBand(b, rnd, 0, 0.6f, 2.0f, [](float) { return 900.0f; }, [](float u) { return Window(u); }, 0.08f);
  return b;
}

// A toy bouncing into the prize chute: a rubbery up-down boing.
Buf ToyBoing(Noise&) {
  Buf b = Seconds(0.5f);
  Glide(b, 0, 0.22f, 260, 520, 0.7f, 0.12f, 0.25f);
  // The fall starts 0.02 s before the rise ends, so no silence splits the boing.
  Glide(b, 0.2f, 0.25f, 480, 300, 0.5f, 0.1f, 0.2f);
  return b;
}

// A coin rolling into the slot and dropping inside the machine.
Buf CoinSlot(Noise& rnd) {
  Buf b = Seconds(0.7f);
  NoiseBand(b, rnd, 0, 0.25f, 4.0f, [](float u) { return 2500.0f + 1500.0f * u; }, [](float u) { return Window(u); },
            0.15f);
  // The two clinks follow the 0.25 s of rolling noise. The second is higher and softer, and its
  // 0.3 s end at 0.68 s, just within the buffer.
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

// The loop flag only describes the clip: the maker itself has to return a buffer that repeats
// without a seam before its row may say true.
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
