// The game's music: one long piece for each part of the game, heard in its scenes, and
// one scene's music giving way to the next one's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/shell/MusicPieces.h"
#include "game/shell/SoundManager.h"
#include "support/PlayerDay.h"

using namespace engine;

namespace {

double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

TEST(MusicPieces, EachIsLongUnclippedSeamlessAndAsLoudAsTheOthers) {
  ASSERT_EQ(MusicPieces::Names().size(), 4u);
  double quietest = 0, loudest = -200;
  Log::Clear();
  for (std::string_view name : MusicPieces::Names()) {
    SCOPED_TRACE(std::string(name));
    // Playing, a piece holds a voice's few seconds, not its minutes.
    AudioClipRef streamed = SynthLibrary::Get(name);
    ASSERT_NE(streamed->streams, nullptr);
    std::unique_ptr<ClipStream> voice = streamed->streams->Open(AudioMixer::kStreamSeconds * streamed->rate);
    voice->MakeUntil(AudioMixer::kMakeAhead * streamed->rate, 0);
    EXPECT_LT(voice->bytes(), 1000000u);
    AudioClipRef c = SynthLibrary::GetWhole(name);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->frames(), static_cast<int>(c->pcm.size()));
    EXPECT_TRUE(c->loopable);
    EXPECT_GE(c->length(), 90.0f);  // a parent hears it come round at most every minute and a half
    EXPECT_LE(c->length(), 150.0f);
    const std::vector<float> s = c->Floats();
    float peak = 0, step = 0;
    double energy = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const float x = s[i];
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
      energy += double(x) * x;
      if (i) step = std::max(step, std::fabs(x - s[i - 1]));
    }
    EXPECT_LE(peak, 0.4f);  // under the effects, far from clipping
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(std::fabs(s.back() - s.front()), step);  // no click at the seam
    // No long silence anywhere: music all the way through.
    const int second = c->rate;
    for (int at = 0; at + second <= c->frames(); at += second) {
      double e = 0;
      for (int i = at; i < at + second; ++i) e += double(s[i]) * s[i];
      ASSERT_GT(Db(std::sqrt(e / second)), -45.0) << "second " << at / second;
    }
    const double rms = Db(std::sqrt(energy / c->frames()));
    quietest = std::min(quietest, rms);
    loudest = std::max(loudest, rms);
  }
  EXPECT_FALSE(Log::Contains("rings longer"));  // no note is cut short
  EXPECT_LE(loudest - quietest, 2.0);
  // About as loud as the old loop was, so the effects stay on top.
  EXPECT_GT(quietest, -24.0);
  EXPECT_LT(loudest, -18.0);
}

class SceneMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    testsupport::StartPlayerDay();
  }

  static AudioSource* Tune(const char* object) {
    GameObject* go = GameObject::Find(object, true);
    return go ? go->GetComponent<AudioSource>() : nullptr;
  }
};

TEST_F(SceneMusic, EveryPartOfTheGamePlaysItsOwnPiece) {
  struct Case {
    const char* scene;
    const char* object;
    std::string_view piece;
  } cases[] = {
      {"MainScene", "HomeMusic", MusicPieces::kHome},
      {"SelectCar", "selectionsnd", MusicPieces::kGarage},
      {"Gameplay", "SoundManager", MusicPieces::kWash},
      {"Mini_Games", "HubMusic", MusicPieces::kClaw},
      {"ClawMachineSelection", "ArcadeMusic", MusicPieces::kClaw},
      {"LoadingScene", "BalloonMusic", MusicPieces::kClaw},
      {"Machine3", "ClawMusic", MusicPieces::kClaw},
      {"ShopScene", "ShopMusic", MusicPieces::kClaw},
      {"BunnyShop", "ShopMusic", MusicPieces::kClaw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SceneManager::LoadSceneNow(c.scene);
    Engine::Advance(2.0);
    AudioSource* tune = Tune(c.object);
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(tune->clip, nullptr);
    EXPECT_EQ(tune->clip->name, c.piece);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_FALSE(tune->mute);
    EXPECT_TRUE(tune->music);
    EXPECT_FLOAT_EQ(tune->volume, MusicPieces::kVolume);  // every piece at one level
    EXPECT_GT(AudioMixer::Instance().VoiceLevel(tune->mainVoice_), 0.3f);
  }
}

TEST_F(SceneMusic, TheHomesTuneCrossFadesIntoTheGamesAndTheGamesPlaysOnFromDoorToDoor) {
  SceneManager::LoadSceneNow("MainScene");
  Engine::Advance(2.0);
  AudioSource* home = Tune("HomeMusic");
  ASSERT_TRUE(home && home->isPlaying());
  const uint32_t homeVoice = home->mainVoice_;
  const float full = AudioMixer::Instance().VoiceLevel(homeVoice);
  EXPECT_NEAR(full, MusicPieces::kVolume, 0.01f);

  SceneManager::LoadSceneNow("Mini_Games");
  Engine::RunFrames(1);
  AudioSource* hub = Tune("HubMusic");
  ASSERT_TRUE(hub && hub->isPlaying());
  const uint32_t hubVoice = hub->mainVoice_;
  bool bothHeard = false;
  float lastHome = full, lastHub = 0;
  for (int frame = 0; frame < 120; ++frame) {  // two seconds
    const float h = AudioMixer::Instance().VoiceLevel(homeVoice);
    const float g = AudioMixer::Instance().VoiceLevel(hubVoice);
    ASSERT_LE(h, lastHome + 1e-6f) << frame;  // the home's tune only falls
    ASSERT_GE(g, lastHub - 1e-6f) << frame;   // the games' tune only rises
    bothHeard |= h > 0.1f && g > 0.1f;
    lastHome = h;
    lastHub = g;
    Engine::RunFrames(1);
  }
  EXPECT_TRUE(bothHeard);  // a cross-fade, not a cut
  EXPECT_EQ(AudioMixer::Instance().VoiceLevel(homeVoice), 0.0f);
  EXPECT_NEAR(AudioMixer::Instance().VoiceLevel(hubVoice), MusicPieces::kVolume, 0.01f);

  // Through the door to the machines: the same piece, played on where it was.
  const float at = hub->time();
  SceneManager::LoadSceneNow("ClawMachineSelection");
  AudioSource* arcade = Tune("ArcadeMusic");
  ASSERT_TRUE(arcade && arcade->isPlaying());
  EXPECT_NEAR(arcade->time(), at, 0.1f);
  Engine::RunFrames(1);
  EXPECT_GT(AudioMixer::Instance().VoiceLevel(arcade->mainVoice_), 0.3f);
}

}  // namespace
