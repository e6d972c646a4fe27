#include "game/shell/MusicPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/GameObject.h"

using namespace engine::synth;

namespace {

// ---- the band: soft, round voices, nothing above a few gentle partials ----

enum Instrument : uint8_t { kMusicBox, kMarimba, kFlute, kPad, kBass, kHarp, kCelesta, kBubble };

void PlayNote(Buf& b, Instrument ins, float start, float hz, float amp, float len) {
  switch (ins) {
    case kMusicBox:
      AddNote(b, start, hz, amp, len, {{1, 1, 0.7f}, {2, 0.28f, 0.3f}, {3, 0.06f, 0.12f}}, {0.003f, 0.06f});
      break;
    case kMarimba:
      AddNote(b, start, hz, amp, len, {{1, 1, 0.45f}, {3.9f, 0.12f, 0.05f}, {2, 0.08f, 0.2f}}, {0.002f, 0.05f});
      break;
    case kFlute: {
      NoteShape s{0.045f, 0.14f, 5.0f, 0.0045f, 0.22f};
      AddNote(b, start, hz, amp, len, {{1, 1, 4}, {2, 0.2f, 3}, {3, 0.05f, 2}}, s);
      break;
    }
    case kPad:
      AddNote(b, start, hz, amp, len, {{1, 1, 8}, {2, 0.22f, 5}, {0.5f, 0.25f, 8}}, {0.35f, 0.5f});
      break;
    case kBass:
      AddNote(b, start, hz, amp, len, {{1, 1, 0.9f}, {2, 0.3f, 0.4f}, {3, 0.07f, 0.2f}}, {0.012f, 0.09f});
      break;
    case kHarp:
      AddNote(b, start, hz, amp, len, {{1, 1, 0.55f}, {2, 0.2f, 0.25f}, {3, 0.05f, 0.1f}}, {0.004f, 0.08f});
      break;
    case kCelesta:
      AddNote(b, start, hz, amp, len, {{1, 1, 0.6f}, {2, 0.35f, 0.25f}, {2.76f, 0.12f, 0.12f}}, {0.002f, 0.06f});
      break;
    case kBubble: {
      // A soft rising "bloop": a sine gliding up an octave as it fades.
      const int s0 = Frames(start), n = std::min(Frames(len), static_cast<int>(b.size()) - s0);
      Osc o;
      for (int i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / Frames(len);
        const float env = std::min(1.0f, i / (0.004f * kFs)) * std::exp(-u * 5);
        b[s0 + i] += amp * env * o.Next(hz * (1 + u));
      }
      break;
    }
  }
}

struct Note {
  float start, hz, amp, length;
  Instrument ins;
};

// ---- the writing: a key, a style, and a seeded tune-smith ----

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// Scale degree (any integer, 7 = the octave) to semitones above the tonic.
int Semis(int degree) {
  const int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return 12 * oct + kMajor[degree - 7 * oct];
}

enum class Accomp { kWaltz, kArpeggio, kBounce, kPadAndBass };

struct Style {
  float bpm;
  int beats;     // per bar
  int tonic;     // MIDI note of the melody's home
  Instrument lead, answer, comp, sparkle;
  Accomp accomp;
  // Chords (scale degrees of the root) of the two eight-bar progressions.
  std::array<int, 8> progA, progB;
  const char* form;  // one letter a section: A theme, B second tune, C quiet bridge
  bool bubbles = false;
};

struct Event {
  float beat;  // from the bar's start
  float len;   // beats
  int degree;
};
using Bar = std::vector<Event>;

class Composer {
 public:
  Composer(const Style& s, Noise& rnd) : s_(s), rnd_(rnd), beat_(60.0f / s.bpm) {}

  std::vector<Note> Write() {
    std::vector<Bar> themeA = Tune(s_.progA, 0), themeB = Tune(s_.progB, 2);
    int sectionNo = 0, countA = 0, countB = 0;
    for (const char* f = s_.form; *f; ++f, ++sectionNo) {
      const bool last = f[1] == '\0';
      const char kind = *f;
      const auto& prog = kind == 'B' ? s_.progB : s_.progA;
      std::vector<Bar> tune;
      if (kind == 'A') tune = countA++ == 0 ? themeA : Vary(themeA, s_.progA, 0.3f + 0.1f * countA);
      else if (kind == 'B') tune = countB++ == 0 ? themeB : Vary(themeB, s_.progB, 0.4f);
      else tune = Sparse(Tune(s_.progA, 4));
      const float t0 = static_cast<float>(sectionNo * 8 * s_.beats) * beat_;
      const Instrument voice = kind == 'B' ? s_.answer : s_.lead;
      const float leadAmp = kind == 'C' ? 0.22f : 0.3f;
      for (int bar = 0; bar < 8; ++bar) {
        const float bt = t0 + static_cast<float>(bar * s_.beats) * beat_;
        const bool end = last && bar == 7;
        for (const Event& e : tune[bar]) {
          const int midi = s_.tonic + Semis(e.degree);
          Add(bt + e.beat * beat_, midi, leadAmp * (e.beat == 0 ? 1.0f : 0.85f), e.len * beat_ * 1.15f, voice);
          // Later verses get a soft third below on the longer notes.
          if (kind == 'A' && countA > 2 && e.len >= 1)
            Add(bt + e.beat * beat_, s_.tonic + Semis(e.degree - 2), 0.12f, e.len * beat_, s_.sparkle);
        }
        Accompany(bt, prog[bar], kind == 'C', end);
        if (bar == 3 || bar == 7) Sparkle(bt, prog[bar]);
      }
    }
    const float total = Length(s_);
    for (Note& n : notes_) n.length = std::min(n.length, total - n.start - 0.08f);
    notes_.erase(std::remove_if(notes_.begin(), notes_.end(), [](const Note& n) { return n.length <= 0.02f; }),
                 notes_.end());
    std::sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
    return std::move(notes_);
  }

  static float Length(const Style& s) {
    int sections = 0;
    for (const char* f = s.form; *f; ++f) ++sections;
    return static_cast<float>(sections * 8 * s.beats) * 60.0f / s.bpm;
  }

 private:
  void Add(float start, int midi, float amp, float len, Instrument ins) {
    notes_.push_back({start, Midi(midi), amp, len, ins});
  }

  bool Chance(float p) { return rnd_.Range(0, 1) < p; }
  int Pick(int n) { return std::min(n - 1, static_cast<int>(rnd_.Range(0, 1) * n)); }

  static bool InChord(int degree, int root) {
    const int d = ((degree - root) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
  }

  // The chord tone of `root` nearest to `from`, now and then the next one up or down.
  int ChordTone(int from, int root) {
    std::vector<int> tones;
    for (int d = from - 4; d <= from + 4; ++d)
      if (InChord(d, root) && d >= kLow && d <= kHigh) tones.push_back(d);
    std::sort(tones.begin(), tones.end(), [from](int a, int b) { return std::abs(a - from) < std::abs(b - from); });
    if (tones.empty()) return std::clamp(from, kLow, kHigh);
    return tones[tones.size() > 1 && Chance(0.3f) ? 1 : 0];
  }

  const std::vector<std::vector<float>>& Rhythms() const {
    static const std::vector<std::vector<float>> four = {
        {1, 1, 1, 1}, {2, 1, 1}, {1, 1, 2}, {0.5f, 0.5f, 1, 1, 1}, {1, 0.5f, 0.5f, 2}, {1.5f, 0.5f, 1, 1}, {1, 1, 0.5f, 0.5f, 1}};
    static const std::vector<std::vector<float>> three = {
        {1, 1, 1}, {2, 1}, {1, 2}, {0.5f, 0.5f, 1, 1}, {1.5f, 0.5f, 1}, {1, 0.5f, 0.5f, 1}};
    return s_.beats == 3 ? three : four;
  }

  // A bar's notes over its chord, walking from `degree` with a rise or a fall in mind.
  Bar MakeBar(int& degree, int root, int climb, bool cadence, bool final) {
    std::vector<float> rhythm;
    if (final) rhythm = s_.beats == 3 ? std::vector<float>{3} : std::vector<float>{1, 3};
    else if (cadence) rhythm = s_.beats == 3 ? std::vector<float>{2, 1} : std::vector<float>{1, 1, 2};
    else rhythm = Rhythms()[Pick(static_cast<int>(Rhythms().size()))];
    Bar bar;
    float at = 0;
    for (size_t i = 0; i < rhythm.size(); ++i) {
      const bool strong = at == 0 || (s_.beats == 4 && at == 2);
      if (final && i + 1 == rhythm.size()) degree = degree > 3 ? 7 : 0;  // home
      else if (strong) degree = ChordTone(degree + (climb > 0 ? 1 : climb < 0 ? -1 : 0), root);
      else {
        int step = Chance(0.75f) ? 1 : 2;
        int dir = climb != 0 ? (Chance(0.7f) ? climb : -climb) : (Chance(0.5f) ? 1 : -1);
        degree = std::clamp(degree + dir * step, kLow, kHigh);
      }
      bar.push_back({at, rhythm[i], degree});
      at += rhythm[i];
    }
    return bar;
  }

  // Eight bars: two four-bar phrases, the first rising and the second coming home.
  std::vector<Bar> Tune(const std::array<int, 8>& prog, int startDegree) {
    std::vector<Bar> bars;
    int degree = startDegree;
    for (int bar = 0; bar < 8; ++bar) {
      const int climb = bar < 2 ? 1 : (bar < 4 ? 0 : (bar < 6 ? 1 : -1));
      bars.push_back(MakeBar(degree, prog[bar], climb, bar == 3, bar == 7));
    }
    return bars;
  }

  // The theme again, with some bars rewritten: the same song, never the same twice.
  std::vector<Bar> Vary(const std::vector<Bar>& theme, const std::array<int, 8>& prog, float amount) {
    std::vector<Bar> out = theme;
    for (int bar = 0; bar < 8; ++bar) {
      if (bar == 0 || bar == 7 || !Chance(amount)) continue;  // the opening and the ending stay
      int degree = theme[bar].front().degree;
      if (Chance(0.5f)) {
        out[bar] = MakeBar(degree, prog[bar], bar < 4 ? 1 : -1, bar == 3, false);
      } else {
        // Same notes, a turn added: the longest note splits into a step and back.
        Bar b = theme[bar];
        auto longest = std::max_element(b.begin(), b.end(), [](const Event& x, const Event& y) { return x.len < y.len; });
        if (longest->len >= 1) {
          Event turn = *longest;
          longest->len *= 0.5f;
          turn.beat += longest->len;
          turn.len = longest->len;
          turn.degree = std::clamp(turn.degree + (Chance(0.5f) ? 1 : -1), kLow, kHigh);
          b.insert(longest + 1, turn);
        }
        out[bar] = b;
      }
    }
    // Now and then the verse is sung a step higher in its middle.
    if (Chance(0.35f))
      for (int bar = 4; bar < 6; ++bar)
        for (Event& e : out[bar]) e.degree = std::min(kHigh, e.degree + 2);
    return out;
  }

  // The bridge: only the long notes of a tune, with room to breathe.
  static std::vector<Bar> Sparse(std::vector<Bar> tune) {
    for (Bar& b : tune) {
      Bar keep;
      for (const Event& e : b)
        if (e.beat == 0 || e.len >= 1.5f) keep.push_back({e.beat, std::max(e.len, 1.0f), e.degree});
      b = keep;
    }
    return tune;
  }

  void Accompany(float bt, int root, bool quiet, bool finalBar) {
    const int bass = s_.tonic - 24 + Semis(root) - (Semis(root) > 7 ? 12 : 0);
    const int chordBase = s_.tonic - 12;
    auto chord = [&](int k) { return chordBase + Semis(root + 2 * k) - (Semis(root) > 7 ? 12 : 0); };
    const float bar = s_.beats * beat_;
    if (finalBar) {  // the last chord dies away before the loop comes round
      Add(bt, bass, 0.22f, bar * 0.9f, kBass);
      for (int k = 0; k < 3; ++k) Add(bt, chord(k), 0.05f, bar * 0.9f, kPad);
      return;
    }
    if (quiet || s_.accomp == Accomp::kPadAndBass) {
      for (int k = 0; k < 3; ++k) Add(bt, chord(k), quiet ? 0.05f : 0.06f, bar * 1.02f, kPad);
      Add(bt, bass, quiet ? 0.15f : 0.2f, bar * 0.55f, kBass);
      if (!quiet && s_.beats == 4) Add(bt + 2 * beat_, bass + 7, 0.16f, bar * 0.45f, kBass);
      if (!quiet) return;
      // The bridge keeps a slow harp under the long notes.
      for (int i = 0; i < s_.beats; ++i) Add(bt + i * beat_, chord(i % 3) + 12, 0.06f, beat_ * 1.5f, kHarp);
      return;
    }
    switch (s_.accomp) {
      case Accomp::kWaltz:
        Add(bt, bass, 0.22f, beat_ * 1.6f, kBass);
        for (int i = 1; i < s_.beats; ++i)
          for (int k = 0; k < 3; ++k) Add(bt + i * beat_, chord(k), 0.07f, beat_ * 0.9f, s_.comp);
        break;
      case Accomp::kArpeggio: {
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int i = 0; i < s_.beats * 2; ++i) {
          const int k = order[i % 8];
          const int midi = k == 3 ? chord(0) + 12 : chord(k);
          Add(bt + i * beat_ * 0.5f, midi, i % 2 ? 0.06f : 0.08f, beat_ * 1.2f, s_.comp);
        }
        Add(bt, bass, 0.2f, bar * 0.5f, kBass);
        Add(bt + bar * 0.5f, bass + 7, 0.16f, bar * 0.45f, kBass);
        break;
      }
      case Accomp::kBounce:
        for (int i = 0; i < s_.beats; ++i) {
          if (i % 2 == 0) Add(bt + i * beat_, i == 0 ? bass : bass + 7, 0.21f, beat_ * 0.9f, kBass);
          else
            for (int k = 0; k < 3; ++k) Add(bt + i * beat_, chord(k), 0.065f, beat_ * 0.6f, s_.comp);
        }
        break;
      case Accomp::kPadAndBass:
        break;
    }
  }

  // A few high notes at a phrase's end, like light on a soap bubble.
  void Sparkle(float bt, int root) {
    const int count = 1 + Pick(3);
    const float bar = s_.beats * beat_;
    for (int i = 0; i < count; ++i) {
      const float at = bt + bar * (0.5f + 0.15f * i);
      if (s_.bubbles && Chance(0.6f)) {
        notes_.push_back({at, Midi(s_.tonic + 12 + Semis(root + 2 * Pick(3))), 0.07f, 0.18f, kBubble});
      } else {
        Add(at, s_.tonic + 12 + Semis(root + 2 * Pick(3)), 0.08f, 0.9f, kCelesta);
      }
    }
  }

  static constexpr int kLow = -2, kHigh = 9;  // the tune's range in scale degrees
  const Style& s_;
  Noise& rnd_;
  float beat_;
  std::vector<Note> notes_;
};

// Plays a composed score slice by slice (notes sorted by start).
engine::SynthPiece::Player Perform(std::vector<Note> notes) {
  auto score = std::make_shared<std::vector<Note>>(std::move(notes));
  return [score](std::vector<float>& b, float offset, float from, float to) {
    auto it = std::lower_bound(score->begin(), score->end(), from,
                               [](const Note& n, float t) { return n.start < t; });
    for (; it != score->end() && it->start < to; ++it)
      PlayNote(b, it->ins, it->start - offset, it->hz, it->amp, it->length);
  };
}

struct PieceDef {
  const char* name;
  Style style;
  float gain;  // evens out the pieces' loudness (measured)
};

constexpr float kPeak = 0.4f;  // under the effects' 0.5, as the music always was

// Chords by scale degree: I=0 ii=1 iii=2 IV=3 V=4 vi=5
const PieceDef kPieces[] = {
    // Home: a slow music-box waltz in F, a flute answering.
    {"music_home",
     {88, 3, 65, kMusicBox, kFlute, kHarp, kCelesta, Accomp::kWaltz,
      {0, 5, 3, 4, 0, 3, 4, 0}, {3, 0, 3, 4, 5, 3, 1, 4}, "AABACBA"},
     0.56f},
    // Wash: bubbly marimba in G over a bouncing bass, bubbles at the phrase ends.
    {"music_wash",
     {112, 4, 67, kMarimba, kMusicBox, kMarimba, kCelesta, Accomp::kBounce,
      {0, 3, 4, 0, 5, 3, 1, 4}, {3, 4, 0, 5, 3, 4, 1, 4}, "AABACBA", true},
     0.62f},
    // Garage: an easy flute tune in D over a rolling harp, a sunny afternoon in the workshop.
    {"music_garage",
     {100, 4, 62, kFlute, kMarimba, kHarp, kCelesta, Accomp::kArpeggio,
      {0, 5, 1, 4, 0, 5, 3, 4}, {3, 0, 3, 4, 2, 5, 1, 4}, "AABACA"},
     0.5f},
    // Claw machines: a twinkly celesta in C, quick and light like an arcade, never loud.
    {"music_claw",
     {126, 4, 72, kCelesta, kMusicBox, kMarimba, kMusicBox, Accomp::kBounce,
      {0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 3, 1, 4}, "AABACBAA"},
     0.56f},
};

}  // namespace

namespace MusicPieces {

void Register() {
  for (const PieceDef& d : kPieces) {
    engine::SynthPiece p;
    p.seconds = Composer::Length(d.style);
    const Style style = d.style;
    p.compose = [style](Noise& rnd) { return Perform(Composer(style, rnd).Write()); };
    p.longestNote = 2.5f;  // a bar of pad in the garage, the longest (measured: 2.45 s)
    p.gain = d.gain;
    p.peak = kPeak;
    p.echoSeconds = 60.0f / d.style.bpm * 0.75f;  // a dotted-eighth echo, soft
    p.echoFeedback = 0.3f;
    p.echoMix = 0.22f;
    engine::SynthLibrary::RegisterPiece(d.name, std::move(p));
  }
}

const std::vector<std::string_view>& Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const PieceDef& d : kPieces) n.push_back(d.name);
    return n;
  }();
  return names;
}

engine::AudioSource* AddSceneMusic(const char* objectName, std::string_view piece, bool playNow) {
  engine::GameObject* go = engine::GameObject::Create(objectName);
  auto* tune = go->AddComponent<engine::AudioSource>();
  tune->clip = engine::SynthLibrary::Get(piece);
  tune->loop = true;
  tune->volume = kVolume;
  tune->music = true;
  tune->crossFade = kCrossFade;
  tune->playOnAwake = playNow;
  return tune;
}

}  // namespace MusicPieces
