/*
 * Checks the game's sound effects against a table of names and loop flags. One test walks the
 * table and judges each clip by its samples: loudness, length and whether it loops. Another walks
 * the library's own name list and looks at the clip edges, where clicks would come from. The last
 * compares the two sizes, so a clip added to the library without a row here fails too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthLibrary.h"
#include "game/shell/MusicPieces.h"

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
    {"fanfare", false},        {"error", false},
    {"leaf_blower", true},     {"shears_snip", false},   {"sponge_scrub", true},
    {"bubble_pop", false},     {"tyre_pump", false},     {"fuel_pump", true},
    {"wheel_brush", true},     {"polish", true},         {"wax", false},
    {"water_gun", true},       {"rotating_brush", true}, {"star", false},
    {"button", false},         {"swoosh", false},        {"curtain", false},
    {"cash_register", false},  {"claw_motor", true},     {"claw_drop", false},
    {"claw_arm", false},       {"toy_boing", false},     {"coin_slot", false},
    {"count_tick", true},
    {"prize", false},          {"balloon_pop", false},   {"gift_open", false},
    {"voice_yay", false},      {"correct", false},       {"car_start", false},
    {"pop_hide", false},
    {"lullaby", true},         {"yawn", false},
};

TEST(GameClips, EveryClipIsThereAudibleGentleAndSized) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    AudioClipRef c = SynthLibrary::Get(e.name);
    // ASSERT leaves the whole test, since the lines below dereference the clip; the rows after a
    // missing one then go unchecked.
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->frames(), 0);
    EXPECT_EQ(c->loopable, e.loop);
    float peak = 0;
    double energy = 0;
    for (float x : c->Floats()) {
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
      energy += double(x) * x;
    }
    EXPECT_LT(peak, 0.9f);
    EXPECT_GT(peak, 0.2f);
    // This is the root mean square. A single sample of 0.5 in 44100 silent frames passes the peak
    // check, but gives sqrt(0.25 / 44100), about 0.002, and fails here.
    EXPECT_GT(std::sqrt(energy / c->frames()), 0.01);  // more than a lone blip
    if (std::string(e.name) == "lullaby") {
      EXPECT_GE(c->length(), 30.0f);  // the rest's tune: a whole sixteen-bar song before it comes round
    } else if (e.loop) {
      // Loops last one to two seconds, with a hundredth of slack for rounding to whole frames.
      EXPECT_GE(c->length(), 0.99f);
      EXPECT_LE(c->length(), 2.01f);
    } else {
      EXPECT_LE(c->length(), 2.0f);
    }
  }
}

TEST(GameClips, LoopsHaveNoSeamAndEffectsNoEdgeClicks) {
  for (const std::string& name : SynthLibrary::Names()) {
    if (SynthLibrary::IsPiece(name)) continue;  // the music has its own test
    SCOPED_TRACE(name);
    const std::vector<float> s = SynthLibrary::Get(name)->Floats();
    if (SynthLibrary::Get(name)->loopable) {
      // The jump from the last sample back to the first is no bigger than the clip's
      // own steps between neighbours.
      float step = 0;
      for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
      EXPECT_LE(std::fabs(s.front() - s.back()), step);
    } else {
      // A one-shot starts from and ends in silence, so both ends must be almost zero.
      EXPECT_LT(std::fabs(s.front()), 0.01f);
      EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
  }
}

TEST(GameClips, TheLibraryHoldsExactlyTheGamesClips) {
  // Names() lists the music pieces as well, so they are added to the table's rows. A name entered
  // twice in the table would upset this count.
  EXPECT_EQ(SynthLibrary::Names().size(), std::size(kClips) + MusicPieces::Names().size());
}

}  // namespace
