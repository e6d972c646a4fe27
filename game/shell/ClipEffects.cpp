/*
 * Computes short sound effects sample by sample, one function for each sound. A function sizes its
 * buffer in seconds, mixes tones and noise into it and returns it; in the loops t is the time in
 * seconds and u the fraction of the clip already passed. Nothing is kept between calls except what
 * the caller's noise source holds. Where a loop assigns samples with =, it has to run before the
 * other layers are added, or it would wipe them out.
 */
#include "game/shell/ClipEffects.h"

namespace clipvoices {

Buf Click(Noise& rnd) {
  Buf b = Seconds(0.03f);
  LowPass lp(4000);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = i / kFs;
    // The noise dies sooner than the tone: after 4 ms the tone's decay is at about 37% and the
    // noise's at about 7%, so only the very start is a tick.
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
  // Takes over at 0.05 s from the 1050 the first glide ended on, and fills the remaining 0.07 s.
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
  // The power makes the sweep even in pitch rather than in hertz: 300 where Window gives 0, 2400
  // where it gives 1.
  NoiseBand(b, rnd, 0, 0.6f, 0.6f, [](float u) { return 300 * std::pow(8.0f, Window(u)); },
            [](float u) { return std::pow(Window(u), 2.0f); }, 1.0f);
  return b;
}

Buf Swoosh(Noise& rnd) {
  Buf b = Seconds(0.35f);
  // Climbs from 700 to 4550. The level is capped at 1 from an eighth of the clip on, while the
  // second factor fades it to zero at the end.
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
    // The base pitch sinks from 260 to 140 while the slower oscillator wobbles it by a share of
    // itself, so the wobble narrows along with it.
    const float f = (260 - 120 * u) * (1 + 0.08f * wob.Next(30));
    // Added to the noise band already in the buffer. Window's argument reaches 1 at about 77% of
    // the clip and is held there.
    b[i] += 0.5f * Window(std::fmin(1.0f, u * 1.3f)) * o.Next(f);
  }
  return b;
}

Buf ShearsSnip(Noise& rnd) {
  Buf b = Seconds(0.2f);
  for (float start : {0.0f, 0.08f}) {
    NoiseBand(b, rnd, start, 0.03f, 0.8f, [](float) { return 4500.0f; },
              [](float u) { return std::exp(-u * 5); }, 0.7f);
    // Comparing a float exactly works here because start is taken straight from the list. The
    // second snip rings lower.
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
    // The cutoff slides from 3000 towards 390, reset every 16th sample to spare a power
    // calculation on the others.
    if ((i & 15) == 0) lp.Set(3000 * std::pow(0.13f, u));
    const float env = std::fmin(1.0f, t / 0.015f) * std::exp(-t / 0.1f);
    const float x = rnd.Next();
    // Called for its effect on the filter: the result is read from body.band below.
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
  // Starts as the first note's 0.08 s end and lasts to the end of the 0.55 s buffer.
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
  // Each later bell is shortened by its delay, so all end together: the last starts at 0.18 s and
  // lasts 0.62 s.
  for (int i = 0; i < 4; ++i) Bell(b, 0.06f * i, Midi(notes[i]), 0.45f, 0.8f - 0.06f * i);
  Sparkles(b, rnd, 0.05f, 0.6f, 10, 0.12f);
  return b;
}

Buf Fanfare(Noise&) {
  Buf b = Seconds(1.6f);
  const int notes[] = {67, 72, 76};  // G4 C5 E5, then a held G5 chord
  // Notes come every 0.15 s but last 0.14 s, which leaves a small gap before the next; the chord
  // follows at 0.45 s, the fourth step.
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
    // Rises from 42 to 82. Smooth gets values above 1 here once u passes 0.7, and below 0 in the
    // level further down until u reaches 0.6.
    const float f = 42 + 40 * Smooth(u / 0.7f);
    float x = 0;
    // Four multiples of the base pitch, each weaker by its number: at 42 these are 42, 84, 126 and
    // 168, weighted 1, 1/2, 1/3 and 1/4.
    for (int k = 0; k < 4; ++k) x += h[k].Next(f * (k + 1)) / (k + 1);
    // The beat is tied to the pitch, so it quickens with the engine, from 10.5 to 20.5 a second.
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
    // Uses a noise value of its own, so the flutter does not follow x. The absolute value keeps
    // the factor from falling below 0.6.
    const float flutter = 0.6f + 4.0f * std::fabs(rustle(rnd.Next()));
    b[i] = std::pow(Window(u), 1.5f) * (f.band * flutter + 0.5f * low(x));
  }
  return b;
}

Buf ClawDrop(Noise&) {
  Buf b = Seconds(0.6f);
  // The falling tone fills only 0.5 s of the 0.6 s buffer; the bump at 0.48 s overlaps its last 20
  // ms.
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
  // The chord repeats the run's upper three notes and lasts from 0.32 s to the end of the buffer.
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
    // A rise of half a millisecond avoids a hard jump at the first sample, and the burst then
    // decays within hundredths of a second.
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
  // The bells wait until the noise sweep is nearly over at 0.4 s, and all end at 1.0 s.
  for (int i = 0; i < 4; ++i) Bell(b, 0.35f + 0.06f * i, Midi(notes[i]), 0.35f, 0.65f - 0.06f * i);
  Sparkles(b, rnd, 0.4f, 0.9f, 8, 0.1f);
  return b;
}

Buf VoiceYay(Noise& rnd) {
  // A bright rising "ta-da" where a cheer would go.
  Buf b = Seconds(1.0f);
  Brass(b, 0, Midi(79), 0.5f, 0.12f);
  // Follows the short first note after a 0.03 s gap and holds to the end, with a fifth above it on
  // the next line.
  Brass(b, 0.15f, Midi(84), 0.55f, 0.85f, true);
  Brass(b, 0.15f, Midi(91), 0.2f, 0.85f, true);
  Sparkles(b, rnd, 0.2f, 0.8f, 6, 0.08f);
  return b;
}

}  // namespace clipvoices
