#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempPaths.h"

using namespace engine;
using namespace engine::synth;

namespace {

// A flat buffer: whatever shaping the clip shows came from the library.
SynthRecipe Flat(float seconds, float level, bool loop, float peak) {
  // The arguments are captured by value because the library runs this after Flat has returned.
  return {[=](Noise&) { return Buf(static_cast<size_t>(Frames(seconds)), level); }, loop, peak};
}

SynthRecipe Hiss(float seconds) {
  return {[=](Noise& rnd) {
            Buf b(static_cast<size_t>(Frames(seconds)));
            // Drawing from the generator passed in, not from a global one, is what lets the
            // library repeat the same noise for a name.
            for (float& x : b) x = rnd.Next();
            return b;
          },
          false, 0.5f};
}

float Peak(const std::vector<float>& s) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  return m;
}

// The library starts empty in every test and is left empty for the next.
class SynthLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { SynthLibrary::Clear(); }
  void TearDown() override { SynthLibrary::Clear(); }
};

TEST_F(SynthLibraryTest, EffectsGetFadedEndsLoopsKeepTheirsAndBothReachTheirPeak) {
  // Both raw levels are well past their targets, so each clip has to be scaled: 3.0 down to 0.4,
  // and -2.0 to a size of 0.3.
  SynthLibrary::Register("beep", Flat(0.2f, 3.0f, false, 0.4f));
  SynthLibrary::Register("drone", Flat(1.0f, -2.0f, true, 0.3f));
  struct Case {
    const char* name;
    bool loop;
    float peak;
    int frames;
  } cases[] = {{"beep", false, 0.4f, Frames(0.2f)}, {"drone", true, 0.3f, Frames(1.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClipRef clip = SynthLibrary::Get(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->loopable, c.loop);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_NEAR(Peak(clip->samples), c.peak, 1e-6f);
    // A fade on a loop would be heard as a dip at each wrap, so its ends stay at the peak, while
    // an effect starts from zero to avoid a click. The last sample gets a wider tolerance, as a
    // fade may stop just short of zero.
    const float edge = c.loop ? c.peak : 0.0f;
    EXPECT_NEAR(std::fabs(clip->samples.front()), edge, 1e-6f);
    EXPECT_NEAR(std::fabs(clip->samples.back()), edge, 0.01f);
    EXPECT_EQ(SynthLibrary::Get(c.name), clip);  // made once, then shared
  }
}

TEST_F(SynthLibraryTest, EachNameHasItsOwnRepeatableNoise) {
  SynthLibrary::Register("rain", Hiss(0.1f));
  SynthLibrary::Register("wind", Hiss(0.1f));
  // The samples are copied so they can be compared by content with the clip made after Rebuild.
  const std::vector<float> rain = SynthLibrary::Get("rain")->samples;
  EXPECT_NE(rain, SynthLibrary::Get("wind")->samples);
  SynthLibrary::Rebuild();
  EXPECT_EQ(rain, SynthLibrary::Get("rain")->samples);
}

TEST_F(SynthLibraryTest, RecipesCanArriveAfterABuildAndReplaceEarlierOnes) {
  EXPECT_TRUE(SynthLibrary::Names().empty());
  SynthLibrary::Register("b", Flat(0.1f, 1, false, 0.5f));
  SynthLibrary::Build();
  SynthLibrary::Register("a", Flat(0.1f, 1, false, 0.5f));
  // Names come back sorted, not in the order they were registered: "b" was first.
  EXPECT_EQ(SynthLibrary::Names(), (std::vector<std::string>{"a", "b"}));
  ASSERT_NE(SynthLibrary::Get("a"), nullptr);

  AudioClipRef held = SynthLibrary::Get("b");
  SynthLibrary::Register("b", Flat(0.3f, 1, true, 0.5f));
  EXPECT_EQ(SynthLibrary::Get("b")->frames(), Frames(0.3f));
  EXPECT_EQ(held->frames(), Frames(0.1f));  // a source keeps the clip it has

  Log::Clear();
  EXPECT_EQ(SynthLibrary::Get("kazoo"), nullptr);
  EXPECT_TRUE(Log::Contains("kazoo"));
  SynthLibrary::Clear();
  EXPECT_EQ(SynthLibrary::Get("a"), nullptr);
}

// Reads a little-endian number. The bytes 44 AC 00 00 in hex give 0x44 + (0xAC << 8) = 68 + 44032
// = 44100. Without the uint8_t cast, AC could be a negative char and fill the upper bits with
// ones.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return v;
}

TEST_F(SynthLibraryTest, WritesAPlayableWav) {
  SynthLibrary::Register("beep", Flat(0.2f, 1, false, 0.5f));
  const std::string path = testsupport::OwnTempPath("bw_beep.wav").string();
  ASSERT_TRUE(SynthLibrary::WriteWav("beep", path));
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), {});
  const uint32_t frames = SynthLibrary::Get("beep")->frames();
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
  EXPECT_FALSE(SynthLibrary::WriteWav("beep", "/nonexistent-dir/x.wav"));
  EXPECT_TRUE(Log::Contains("cannot write"));
  EXPECT_FALSE(SynthLibrary::WriteWav("kazoo", path));
}

}  // namespace

namespace {

// A ten-second piece: a soft note every quarter second, each ringing on for a second.
SynthPiece Tinkle(float seconds = 10.0f) {
  SynthPiece p;
  p.seconds = seconds;
  p.peak = 0.3f;
  p.gain = 4.0f;  // far too loud on purpose: the limiter must hold it
  p.echoSeconds = 0.2f;
  p.echoFeedback = 0.4f;
  p.echoMix = 0.3f;
  p.compose = [](Noise& rnd) {
    auto pitches = std::make_shared<std::vector<float>>();
    for (int i = 0; i < 400; ++i) pitches->push_back(rnd.Range(300, 900));
    return SynthPiece::Player([pitches](std::vector<float>& b, float offset, float from, float to) {
      for (int i = static_cast<int>(std::ceil(from * 4)); i < to * 4; ++i)
        AddNote(b, i / 4.0f - offset, (*pitches)[i], 0.5f, 1.0f, {{1, 1, 0.4f}, {2, 0.3f, 0.2f}});
    });
  };
  return p;
}

TEST_F(SynthLibraryTest, APiecesStreamHoldsWhatTheWholePieceHoldsLapAfterLap) {
  SynthLibrary::RegisterPiece("tinkle", Tinkle());
  EXPECT_TRUE(SynthLibrary::IsPiece("tinkle"));
  SynthLibrary::Build();  // pieces wait for their first use
  AudioClipRef c = SynthLibrary::Get("tinkle");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->streams, nullptr);
  EXPECT_TRUE(c->pcm.empty() && c->samples.empty());  // the clip itself holds nothing
  EXPECT_TRUE(c->loopable);
  EXPECT_EQ(c->rate, kAudioSampleRate / 2);
  EXPECT_NEAR(c->length(), 10.0f, 1e-3f);
  EXPECT_EQ(SynthLibrary::Get("tinkle"), c);  // one clip for every source

  AudioClipRef whole = SynthLibrary::GetWhole("tinkle");
  ASSERT_EQ(whole->frames(), c->frames());
  EXPECT_EQ(whole->streams, nullptr);
  EXPECT_LE(Peak(whole->Floats()), 0.3f);  // under the limiter's ceiling however loud
  EXPECT_GT(Peak(whole->Floats()), 0.2f);
  EXPECT_EQ(whole->pcm.back(), 0);  // the loop's seam is closed
  EXPECT_EQ(SynthLibrary::GetWhole("tinkle")->pcm, whole->pcm);  // made again, the same

  // A two-second window made in uneven steps, read as it comes: two laps of the piece.
  const int window = 2 * c->rate, n = c->frames();
  std::unique_ptr<ClipStream> s = c->streams->Open(window);
  s->MakeUntil(3 * n, 0);
  EXPECT_LE(s->made(), window);  // never over a frame still to be read
  std::vector<float> heard;
  for (int step = 1; static_cast<int64_t>(heard.size()) < 2 * n; step = step % 7 + 1) {
    const int64_t keep = static_cast<int64_t>(heard.size());
    s->MakeUntil(keep + step * 997, keep);
    for (int64_t f = keep; f < s->made() && f < 2 * n; ++f) heard.push_back(s->At(f));
    ASSERT_GT(s->made(), keep);
  }
  std::vector<float> twice = whole->Floats();
  twice.insert(twice.end(), twice.begin(), twice.end());
  EXPECT_EQ(heard, twice);
  EXPECT_EQ(s->At(0), 0.0f);  // long let go
}

TEST_F(SynthLibraryTest, ANoteRingingLongerThanThePieceSaysIsWarnedAbout) {
  SynthPiece p = Tinkle(2.0f);
  p.longestNote = 0.3f;  // its notes ring a second
  SynthLibrary::RegisterPiece("tinkle", p);
  Log::Clear();
  SynthLibrary::GetWhole("tinkle");
  EXPECT_EQ(Log::Count("SynthLibrary: a note of a piece rings longer than its longestNote"), 1);
}

// Two voices of one piece through the real mixer: the first plays into its first lap and
// fades out while the second starts at the beginning; the second goes round twice, taken
// over half way by another source, and is sent back to its start. Every sample is the
// one the whole piece holds.
TEST_F(SynthLibraryTest, VoicesPlayingAPieceHearExactlyTheWholePieceThroughItsLaps) {
  SynthPiece tinkle = Tinkle(8.0f);  // longer than a voice's window
  tinkle.longestNote = 1.0f;
  SynthLibrary::RegisterPiece("tinkle", tinkle);
  AudioClipRef streamed = SynthLibrary::Get("tinkle");
  AudioClipRef whole = SynthLibrary::GetWhole("tinkle");
  ASSERT_NE(streamed->streams, nullptr);
  ASSERT_EQ(whole->streams, nullptr);
  auto play = [](const AudioClipRef& clip, size_t* mostHeld) {
    AudioMixer& m = AudioMixer::Instance();
    m.Reset();
    m.SetClockDriven(false);
    auto tune = [&](const char* name) {
      auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
      src->clip = clip;
      src->loop = true;
      src->music = true;
      src->crossFade = 1.5f;
      return src;
    };
    AudioSource* first = tune("First");
    AudioSource* second = tune("Second");
    AudioSource* third = nullptr;
    first->Play();
    constexpr int kBlock = 735;
    std::vector<float> out(kBlock * 1500);  // 25 seconds
    for (int b = 0; b < 1500; ++b) {
      if (b == 300) {  // five seconds in: the second starts and the first gives way
        second->Play();
        first->Stop();
      }
      if (b == 900) {  // the second's second lap: its scene goes, the next one's takes over
        second->Stop();
        third = tune("Third");
        third->Play();
      }
      if (b == 1200) third->SetTime(0.5f);  // back to the start, long let go by the stream
      m.Sync();
      m.Mix(out.data() + kBlock * b, kBlock, 1);
      *mostHeld = std::max(*mostHeld, m.streamBytes());
    }
    EXPECT_EQ(m.voiceCount(), 1);
    EXPECT_GT(third->time(), 1.0f);  // round twice and on
    third->Stop();
    std::vector<float> after(kBlock);
    for (int b = 0; b < 200; ++b) {
      m.Sync();
      m.Mix(after.data(), kBlock, 1);
    }
    m.Sync();
    EXPECT_EQ(m.voiceCount(), 0);
    EXPECT_EQ(m.streamBytes(), 0u);  // gone with its voices
    for (AudioSource* src : {first, second, third}) Destroy(src->gameObject());
    return out;
  };
  size_t heldStreamed = 0, heldWhole = 0;
  const std::vector<float> heard = play(streamed, &heldStreamed);
  EXPECT_GT(Peak(heard), 0.1f);
  EXPECT_EQ(heard, play(whole, &heldWhole));
  EXPECT_EQ(heldWhole, 0u);
  EXPECT_GT(heldStreamed, 0u);
}

// Music is kept as 16 bits: through the mixer, round its loop, it sounds exactly like the
// same samples kept as floats.
TEST_F(SynthLibraryTest, APieceKeptAs16BitsPlaysLikeItsSamplesAsFloats) {
  SynthLibrary::RegisterPiece("tinkle", Tinkle(3.0f));
  AudioClipRef piece = SynthLibrary::GetWhole("tinkle");
  auto floats = std::make_shared<AudioClip>();
  floats->samples = piece->Floats();
  floats->rate = piece->rate;
  floats->loopable = true;
  auto play = [](AudioClipRef clip) {
    AudioMixer::Instance().Reset();
    AudioMixer::Instance().SetClockDriven(false);
    auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    src->loop = true;
    src->Play();
    std::vector<float> out(735 * 300);  // five seconds of frames: round the loop and on
    for (int frame = 0; frame < 300; ++frame) {
      AudioMixer::Instance().Sync();
      AudioMixer::Instance().Mix(out.data() + 735 * frame, 735, 1);
    }
    Destroy(src->gameObject());
    return out;
  };
  const std::vector<float> heard = play(piece);
  EXPECT_GT(Peak(heard), 0.1f);
  EXPECT_EQ(heard, play(floats));
}

}  // namespace

namespace {

TEST_F(SynthLibraryTest, ATuneKeptAs16BitsHoldsWhatItsSoundFileHolds) {
  auto tune = [](bool pcm16) {  // no noise: the same tune under either name
    return SynthRecipe{[](Noise&) {
                         Buf b(static_cast<size_t>(Frames(0.5f)));
                         for (size_t i = 0; i < b.size(); ++i) b[i] = std::sin(0.05f * i) * (0.3f + 0.001f * (i % 97));
                         return b;
                       },
                       true, 0.33f, true, pcm16};
  };
  SynthLibrary::Register("floats", tune(false));
  SynthLibrary::Register("small", tune(true));
  AudioClipRef small = SynthLibrary::Get("small");
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(small->samples.empty());
  EXPECT_EQ(small->frames(), SynthLibrary::Get("floats")->frames());
  EXPECT_TRUE(small->loopable);
  auto wav = [](const char* name) {
    const std::string path = testsupport::OwnTempPath(std::string("bw_") + name + ".wav").string();
    EXPECT_TRUE(SynthLibrary::WriteWav(name, path));
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    std::remove(path.c_str());
    return b;
  };
  EXPECT_EQ(wav("small"), wav("floats"));
}

TEST_F(SynthLibraryTest, AClipMarkedForFirstUseIsNotMadeByTheStartsBuild) {
  static int made = 0;
  made = 0;
  SynthRecipe lullaby{[](Noise&) {
                        ++made;
                        return Buf(1000, 0.5f);
                      },
                      true, 0.3f, true};
  SynthLibrary::Register("lullaby", lullaby);
  SynthLibrary::Register("beep", Flat(0.1f, 1, false, 0.5f));
  SynthLibrary::Build();
  EXPECT_EQ(made, 0);
  ASSERT_NE(SynthLibrary::Get("lullaby"), nullptr);
  EXPECT_EQ(made, 1);
  SynthLibrary::Get("lullaby");
  EXPECT_EQ(made, 1);  // then kept like any other
}

TEST_F(SynthLibraryTest, AClipHeldWhileUsedIsLetGoAfterItsLastUserAndMadeAgainTheSame) {
  static int made = 0;
  made = 0;
  SynthRecipe night = Hiss(0.5f);
  night.make = [](Noise& rnd) {
    ++made;
    Buf b(1000);
    for (float& x : b) x = rnd.Next();
    return b;
  };
  night.onFirstUse = night.pcm16 = night.whileUsed = true;
  SynthLibrary::Register("night", night);
  SynthLibrary::Build();
  EXPECT_EQ(made, 0);
  AudioClipRef held = SynthLibrary::Get("night");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(SynthLibrary::Get("night"), held);  // shared while somebody holds it
  EXPECT_EQ(made, 1);
  const std::vector<int16_t> first = held->pcm;
  std::weak_ptr<const AudioClip> gone = held;
  held.reset();
  EXPECT_TRUE(gone.expired());  // the library does not keep it
  EXPECT_EQ(SynthLibrary::Get("night")->pcm, first);
  EXPECT_EQ(made, 2);
}

}  // namespace
