#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/audio/SynthLibrary.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Expected {
  const char* name;
  bool loop;
};

// What the game's sound manager asks for.
const Expected kClips[] = {
    {"click", false},          {"pop", false},           {"whoosh", false},
    {"water_hiss", true},      {"squish", false},        {"compressor_buzz", true},
    {"engine_hum", true},      {"coin", false},          {"chime", false},
    {"fanfare", false},        {"error", false},         {"music_loop", true},
    {"leaf_blower", true},     {"shears_snip", false},   {"sponge_scrub", true},
    {"bubble_pop", false},     {"tyre_pump", false},     {"fuel_pump", true},
    {"wheel_brush", true},     {"polish", true},         {"wax", false},
    {"water_gun", true},       {"rotating_brush", true}, {"star", false},
    {"button", false},         {"swoosh", false},        {"curtain", false},
    {"cash_register", false},  {"claw_motor", true},     {"claw_drop", false},
    {"prize", false},          {"balloon_pop", false},   {"gift_open", false},
    {"voice_yay", false},      {"correct", false},       {"car_start", false},
    {"pop_hide", false},
};

TEST(SynthLibrary, EveryClipIsThereAudibleGentleAndSized) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    AudioClipRef c = SynthLibrary::Get(e.name);
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->frames(), 0);
    EXPECT_EQ(c->loopable, e.loop);
    float peak = 0;
    double energy = 0;
    for (float x : c->samples) {
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
      energy += double(x) * x;
    }
    EXPECT_LT(peak, 0.9f);
    EXPECT_GT(peak, 0.2f);
    EXPECT_GT(std::sqrt(energy / c->frames()), 0.01);  // more than a lone blip
    if (std::string(e.name) == "music_loop") {
      EXPECT_GE(c->length(), 8.0f);
      EXPECT_LE(c->length(), 16.0f);
    } else if (e.loop) {
      EXPECT_GE(c->length(), 0.99f);
      EXPECT_LE(c->length(), 2.01f);
    } else {
      EXPECT_LE(c->length(), 2.0f);
    }
  }
}

TEST(SynthLibrary, LoopsHaveNoSeamAndEffectsNoEdgeClicks) {
  for (const std::string& name : SynthLibrary::Names()) {
    SCOPED_TRACE(name);
    const auto& s = SynthLibrary::Get(name)->samples;
    if (SynthLibrary::Get(name)->loopable) {
      // The jump from the last sample back to the first is no bigger than the clip's
      // own steps between neighbours.
      float step = 0;
      for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
      EXPECT_LE(std::fabs(s.front() - s.back()), step);
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01f);
      EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
  }
}

TEST(SynthLibrary, NamesAreSortedAndUnknownNamesWarn) {
  auto names = SynthLibrary::Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.size(), std::size(kClips));
  Log::Clear();
  EXPECT_EQ(SynthLibrary::Get("kazoo"), nullptr);
  EXPECT_TRUE(Log::Contains("kazoo"));
}

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return v;
}

TEST(SynthLibrary, WritesAPlayableWav) {
  const std::string path = ::testing::TempDir() + "bw_coin.wav";
  ASSERT_TRUE(SynthLibrary::WriteWav("coin", path));
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), {});
  const uint32_t frames = SynthLibrary::Get("coin")->frames();
  ASSERT_EQ(b.size(), 44 + 2 * frames);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(Le(b, 4, 4), 36 + 2 * frames);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(b, 22, 2), 1u);      // mono
  EXPECT_EQ(Le(b, 24, 4), 44100u);  // rate
  EXPECT_EQ(Le(b, 34, 2), 16u);     // bits
  EXPECT_EQ(Le(b, 40, 4), 2 * frames);
  std::remove(path.c_str());

  Log::Clear();
  EXPECT_FALSE(SynthLibrary::WriteWav("coin", "/nonexistent-dir/x.wav"));
  EXPECT_TRUE(Log::Contains("cannot write"));
  EXPECT_FALSE(SynthLibrary::WriteWav("kazoo", path));
}

}  // namespace
