#include "game/shell/ShellClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kRate = static_cast<float>(engine::kAudioSampleRate);
constexpr float kTwoPi = 6.28318530718f;

int FramesOf(float seconds) { return static_cast<int>(seconds * kRate); }

// Scales to a soft peak so no clip is louder than the library's effects.
void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  for (float& v : s) v *= peak / m;
}

struct Rng {
  uint32_t s;
  float Next() {  // [-1, 1]
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) * (2.0f / 4294967296.0f) - 1.0f;
  }
};

// Two soft falling notes: a gentle "uh-oh" rather than a buzzer.
std::vector<float> ErrorLow() {
  std::vector<float> out;
  const float notes[2] = {330.0f, 247.0f};
  for (float hz : notes) {
    const int n = FramesOf(0.16f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float env = std::min(1.0f, t / 0.008f) * std::exp(-t * 14.0f);
      phase += hz / kRate;
      const float p = static_cast<float>(phase) * kTwoPi;
      out.push_back(env * (std::sin(p) + 0.3f * std::sin(2 * p) + 0.1f * std::sin(3 * p)));
    }
    out.insert(out.end(), FramesOf(0.03f), 0.0f);
  }
  Normalise(out, 0.4f);
  return out;
}

// Dry leaves: short bright noise grains scattered over half a second.
std::vector<float> LeavesRustle() {
  const int n = FramesOf(0.55f);
  std::vector<float> out(n, 0.0f);
  Rng rng{0x51ed2705u};
  const int grains = 38;
  for (int g = 0; g < grains; ++g) {
    const int start = static_cast<int>((rng.Next() * 0.5f + 0.5f) * (n - FramesOf(0.03f)));
    const int len = FramesOf(0.008f + 0.02f * (rng.Next() * 0.5f + 0.5f));
    const float amp = 0.4f + 0.6f * (rng.Next() * 0.5f + 0.5f);
    for (int i = 0; i < len && start + i < n; ++i) {
      const float e = std::sin(3.14159f * static_cast<float>(i) / static_cast<float>(len));
      out[start + i] += amp * e * rng.Next();
    }
  }
  // Take off the low end so it reads as crisp, not as a rumble; fade the whole clip out.
  float lp = 0;
  for (int i = 0; i < n; ++i) {
    lp += 0.08f * (out[i] - lp);
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    out[i] = (out[i] - lp) * std::sqrt(fade);
  }
  Normalise(out, 0.35f);
  return out;
}

// An engine revving up as the vehicle leaves: a rising, throbbing low tone.
std::vector<float> EngineRev() {
  const int n = FramesOf(1.3f);
  std::vector<float> out(n);
  double phase = 0;
  float lp = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 55.0f + 65.0f * std::min(1.0f, t / 1.0f);
    phase += hz / kRate;
    const float p = static_cast<float>(phase) * kTwoPi;
    float v = 0;
    for (int h = 1; h <= 6; ++h) v += std::sin(p * h) / static_cast<float>(h);  // a soft saw
    const float throb = 0.75f + 0.25f * std::sin(p * 0.25f);
    lp += 0.12f * (v * throb - lp);
    const float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (1.3f - t) / 0.3f);
    out[i] = lp * env;
  }
  Normalise(out, 0.4f);
  return out;
}

}  // namespace

namespace ShellClips {

engine::AudioClipRef Get(std::string_view name) {
  // Built once on first use; clips are immutable and shared.
  static const engine::AudioClipRef errorLow = engine::MakeClip("error_low", ErrorLow());
  static const engine::AudioClipRef leaves = engine::MakeClip("leaves_rustle", LeavesRustle());
  static const engine::AudioClipRef rev = engine::MakeClip("engine_rev", EngineRev());
  if (name == "error_low") return errorLow;
  if (name == "leaves_rustle") return leaves;
  if (name == "engine_rev") return rev;
  return nullptr;
}

std::vector<std::string_view> Names() { return {"engine_rev", "error_low", "leaves_rustle"}; }

}  // namespace ShellClips
