/*
 * Checks the mixer and its sources by pulling blocks of samples and comparing them with clips
 * whose values are known: a constant clip reveals the gain, a ramp reveals the playback position.
 * Pull copies the source fields to the voices and then mixes, so a field changed between pulls
 * counts from the next one. Gain changes glide over kRamp frames, which tests skip before
 * measuring a level. Without a device, game time also pulls the mix, so tests that need exact
 * positions across ticks, or their own mixing thread, turn that off first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

constexpr int kRamp = AudioMixer::kRampFrames;

TEST(AudioMixer, VolumeScalesTheClipAndIsClamped) {
  // Volume is held to 0..1: 1.7 plays at the clip's own 0.25, and -1 is silent.
  struct Case {
    float volume, expected;
  } cases[] = {{1, 0.25f}, {0.5f, 0.125f}, {0.1f, 0.025f}, {0, 0}, {1.7f, 0.25f}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    AudioSource* src = MakeSource(Constant(0.25f, 44100));
    src->Play();
    src->volume = c.volume;  // changed while playing: reaches the voice on the next sync
    SkipRamp();
    for (float x : Pull(512)) ASSERT_NEAR(x, c.expected, 1e-5f);
    src->Stop();
    // Stop fades out as well; draining the fade keeps this case's tail out of the next case's
    // samples.
    SkipRamp();
  }
}

TEST(AudioMixer, StereoCarriesTheSameMixOnBothChannels) {
  MakeSource(Constant(0.3f, 1000))->Play();
  auto out = Pull(256, 2);
  // Samples are interleaved, one per channel for each frame. The very first already has full
  // level, because starting an effect is not ramped.
  for (int i = 0; i < 256; ++i) {
    ASSERT_FLOAT_EQ(out[2 * i], 0.3f);
    ASSERT_FLOAT_EQ(out[2 * i + 1], 0.3f);
  }
}

TEST(AudioMixer, PitchChangesHowLongAClipLasts) {
  struct Case {
    float pitch;
    // Lengths are 1000 / pitch rounded up, so pitch 3 gives 334. Pitch is held to 0.1..3, hence 7
    // also gives 334 and 0.01 gives 10000.
    int framesToEnd;  // for a 1000-frame clip
  } cases[] = {{1, 1000}, {2, 500}, {0.5f, 2000}, {3, 334}, {7, 334}, {0.01f, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource* src = MakeSource(Constant(0.1f, 1000));
    src->pitch = c.pitch;
    src->Play();
    // Stops one frame short so that the next single frame pins the exact end.
    Pull(c.framesToEnd - 1);
    EXPECT_TRUE(src->isPlaying());
    Pull(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(MaxAbs(Pull(64)), 0.0f);
  }
}

TEST(AudioMixer, PitchInterpolatesBetweenSamples) {
  AudioSource* src = MakeSource(Ramp(1000, 0.001f));
  src->pitch = 0.5f;
  src->Play();
  auto out = Pull(400);
  // At half speed, odd output frames fall between two samples: frame 1 reads position 0.5 and must
  // give 0.0005.
  for (int j = 0; j < 400; ++j) ASSERT_NEAR(out[j], j * 0.5f * 0.001f, 1e-6f) << j;

  // 400 frames at half speed consumed 200 samples. The new step applies from the first frame,
  // since pitch changes have no glide.
  src->pitch = 1.5f;  // from 200 on, in steps of 1.5
  auto faster = Pull(100);
  for (int j = 0; j < 100; ++j) ASSERT_NEAR(faster[j], (200 + 1.5f * j) * 0.001f, 1e-5f) << j;
}

TEST(AudioMixer, MuteSilencesWhilePlaybackRunsOn) {
  AudioSource* src = MakeSource(Ramp(44100, 1e-5f));
  src->Play();
  Pull(1000);
  src->mute = true;
  SkipRamp();
  EXPECT_EQ(MaxAbs(Pull(3000)), 0.0f);
  EXPECT_TRUE(src->isPlaying());
  // Position counts the frames before the mute, the fade and the silent block alike, so a muted
  // voice keeps consuming its clip.
  EXPECT_NEAR(src->time(), (1000 + kRamp + 3000) / 44100.0f, 1e-4f);

  src->mute = false;
  SkipRamp();
  // Picks up where the clip is now, not where it was muted.
  EXPECT_NEAR(Pull(1)[0], (1000 + 2 * kRamp + 3000) * 1e-5f, 1e-5f);
}

TEST(AudioMixer, ListenerVolumeScalesEverything) {
  struct Case {
    float volume, expected;
  } cases[] = {{1, 0.4f}, {0.5f, 0.2f}, {0, 0}, {3, 0.4f}};
  MakeSource(Constant(0.2f, 44100))->Play();
  MakeSource(Constant(0.2f, 44100))->Play();
  // Two sources of 0.2 sum to 0.4 at full volume; the listener's 3 is clamped to 1 and gives the
  // same 0.4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    AudioListener::volume = c.volume;
    SkipRamp();
    for (float x : Pull(256)) ASSERT_NEAR(x, c.expected, 1e-5f);
  }
}

TEST(AudioMixer, ListenerPauseHoldsEveryVoice) {
  AudioSource* src = MakeSource(Constant(0.2f, 44100));
  src->Play();
  Pull(441);
  AudioListener::pause = true;
  // The whole block is silent from its first frame: pausing the listener cuts at once instead of
  // ramping.
  EXPECT_EQ(MaxAbs(Pull(4410)), 0.0f);
  // 441 frames are 0.01 s, so the 4410 frames pulled while paused moved nothing.
  EXPECT_NEAR(src->time(), 0.01f, 1e-5f);
  AudioListener::pause = false;
  EXPECT_NEAR(Pull(1)[0], 0.2f, 1e-5f);
}

// A sine loud enough to clip on its own once a few of them stack up.
AudioClipRef LoudSine(float hz) {
  // One second of samples: a whole-number frequency completes whole cycles, so the loop joins
  // without a step.
  std::vector<float> s(44100);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.9f * std::sin(2 * M_PI * hz * i / 44100.0);
  return MakeClip("loud", std::move(s), true);
}

TEST(AudioMixer, LimiterNeverLetsTheSumReachOne) {
  std::vector<AudioSource*> loud;
  // Forty sines of amplitude 0.9 could reach 36 unlimited. Slightly different frequencies keep
  // them from staying in phase.
  for (int i = 0; i < 40; ++i) {
    loud.push_back(MakeSource(LoudSine(220.0f + 7 * i)));
    loud.back()->loop = true;
    loud.back()->Play();
  }
  // Non-finite samples inside a clip must not reach the output or spoil the samples that follow.
  auto bad = std::vector<float>{0.5f, NAN, INFINITY, -INFINITY, 0.5f};
  MakeSource(MakeClip("bad", bad))->Play();
  auto out = Pull(44100, 2);
  float peak = 0;
  for (float x : out) {
    ASSERT_TRUE(std::isfinite(x));
    ASSERT_LT(std::fabs(x), 1.0f);
    peak = std::max(peak, std::fabs(x));
  }
  EXPECT_GT(peak, 0.5f);  // limited, not silenced

  // Once the din stops the gain comes back: a quiet sound plays at its own level.
  for (AudioSource* s : loud) s->Stop();
  MakeSource(Constant(0.25f, 88200))->Play();
  // Gives the limiter's gain a second to recover before measuring. The quiet clip lasts two
  // seconds, so it is still playing afterwards.
  Pull(44100);
  for (float x : Pull(256)) ASSERT_NEAR(x, 0.25f, 1e-3f);
}

TEST(AudioMixer, LoopWrapsAndANonLoopEnds) {
  AudioClipRef ramp = Ramp(100, 0.001f);
  AudioSource* looped = MakeSource(ramp);
  looped->loop = true;
  looped->Play();
  // 250 frames are two full passes and half of a third, leaving the position at 50.
  auto out = Pull(250);
  for (int j = 0; j < 250; ++j) ASSERT_NEAR(out[j], (j % 100) * 0.001f, 1e-6f) << j;
  EXPECT_TRUE(looped->isPlaying());

  looped->loop = false;  // finishes the current pass, then ends
  // 50 frames of the pass remain: 49 keep it playing and the next one ends it and resets the time
  // to zero.
  Pull(49);
  EXPECT_TRUE(looped->isPlaying());
  Pull(1);
  EXPECT_FALSE(looped->isPlaying());
  EXPECT_EQ(looped->time(), 0.0f);
  EXPECT_EQ(MaxAbs(Pull(100)), 0.0f);
}

TEST(AudioSource, StopPlayPauseAndUnPause) {
  AudioSource* src = MakeSource(Ramp(44100, 1e-5f));
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Pull(2000);

  src->Pause();
  // A paused source reports not playing; isPaused is what tells it from a stopped one.
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->isPaused());
  EXPECT_EQ(MaxAbs(Pull(1000)), 0.0f);
  EXPECT_NEAR(src->time(), 2000 / 44100.0f, 1e-6f);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  // The first sample after UnPause is the one at position 2000, at full level, so resuming neither
  // skips nor fades.
  EXPECT_NEAR(Pull(1)[0], 2000e-5f, 1e-6f);

  src->Play();  // restarts from the top
  EXPECT_NEAR(src->time(), 0.0f, 1e-6f);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(src->isPaused());
  auto tail = Pull(kRamp + 1);  // a short fade, then nothing
  EXPECT_EQ(tail.back(), 0.0f);
  EXPECT_EQ(MaxAbs(Pull(500)), 0.0f);
  // The voice itself is released once its fade has finished, not just silenced.
  EXPECT_EQ(AudioMixer::Instance().voiceCount(), 0);
}

TEST(AudioSource, GoesQuietWithItsObject) {
  struct Case {
    const char* name;
    void (*act)(AudioSource*);
  } cases[] = {
      {"object destroyed", [](AudioSource* s) { Destroy(s->gameObject()); }},
      {"component destroyed", [](AudioSource* s) { Destroy(s); }},
      {"object deactivated", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
      {"parent deactivated", [](AudioSource* s) { s->gameObject()->parent()->SetActive(false); }},
      {"component disabled", [](AudioSource* s) { s->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    auto* src = GameObject::Create("Child", parent)->AddComponent<AudioSource>();
    // Ten seconds of looping sound, so silence below can only come from the action under test and
    // not from the clip ending.
    src->clip = Constant(0.2f, 441000);
    src->loop = true;
    src->Play();
    // Adds a second voice on the same source, because one-shots must disappear with the object
    // too.
    src->PlayOneShot(Constant(0.2f, 441000));
    c.act(src);
    Engine::Tick(1.0 / 60);  // removal happens at the end of the frame
    Pull(kRamp + 1);
    EXPECT_EQ(MaxAbs(Pull(256)), 0.0f);
    EXPECT_EQ(AudioMixer::Instance().voiceCount(), 0);
    // Some cases leave the child in place; removing the parent clears it before the next case.
    Destroy(parent);
    Engine::Tick(1.0 / 60);
  }
}

TEST(AudioSource, PlayOnADisabledSourceWarnsOnceAndStaysSilent) {
  AudioSource* src = MakeSource(Constant(0.2f, 1000));
  src->SetEnabled(false);
  Log::Clear();
  src->Play();
  src->PlayOneShot(src->clip);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(AudioMixer::Instance().voiceCount(), 0);
  int warnings = 0;
  for (auto& l : Log::Captured())
    if (l.text.find("disabled audio source") != std::string::npos) ++warnings;
  // Play and PlayOneShot were both refused, but they share one warning.
  EXPECT_EQ(warnings, 1);

  src->clip = nullptr;
  src->SetEnabled(true);
  src->Play();  // no clip: a warning, no voice
  EXPECT_TRUE(Log::Contains("no clip"));
  EXPECT_EQ(AudioMixer::Instance().voiceCount(), 0);
}

TEST(AudioSource, OneShotsLayerAndFollowTheSource) {
  AudioSource* src = MakeSource(nullptr);
  AudioClipRef shot = Constant(0.1f, 1000);
  // The source has no clip of its own; a one-shot brings its own sound.
  src->PlayOneShot(shot);
  src->PlayOneShot(shot, 0.5f);
  EXPECT_FALSE(src->isPlaying());  // one-shots are not "the clip"
  // The second shot is scaled by its own 0.5, so the layers give 0.1 + 0.05 = 0.15. Halving the
  // source volume afterwards halves both, to 0.075.
  EXPECT_NEAR(Pull(1)[0], 0.15f, 1e-6f);
  src->volume = 0.5f;
  SkipRamp();
  EXPECT_NEAR(Pull(1)[0], 0.075f, 1e-6f);
  src->mute = true;
  SkipRamp();
  EXPECT_EQ(Pull(1)[0], 0.0f);
  src->Stop();
  Pull(kRamp + 1);
  EXPECT_EQ(AudioMixer::Instance().voiceCount(), 0);
}

TEST(AudioSource, PlayOnAwakeStartsWithEveryActivation) {
  // Created inactive so that the clip and playOnAwake are in place before the first activation.
  GameObject* g = GameObject::Create("Music", nullptr, false);
  auto* src = g->AddComponent<AudioSource>();
  src->clip = Constant(0.2f, 44100);
  src->playOnAwake = true;
  EXPECT_FALSE(src->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  // Moves playback off zero; otherwise the final check could not tell a restart from a resume.
  Pull(1000);
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_NEAR(src->time(), 0.0f, 1e-6f);
}

TEST(AudioSource, CloneTakesTheSettingsNotThePlayback) {
  AudioSource* src = MakeSource(Constant(0.2f, 44100));
  src->volume = 0.3f;
  src->pitch = 1.5f;
  src->loop = true;
  src->mute = true;
  src->Play();
  // Cloned while the original plays, so a copy that took over the playback state would report
  // playing.
  GameObject* copy = Instantiate(src->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, src->clip);
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_FLOAT_EQ(c->pitch, 1.5f);
  EXPECT_TRUE(c->loop && c->mute);
  EXPECT_FALSE(c->isPlaying());
  src->Stop();
  EXPECT_FALSE(c->isPlaying());
  c->Play();
  EXPECT_TRUE(c->isPlaying());
  EXPECT_FALSE(src->isPlaying());
}

// Without a device the frames of game time pull the mix, so clips end in headless runs.
TEST(AudioMixer, WithoutADeviceClipsRunOnGameTime) {
  AudioSource* src = MakeSource(Constant(0.3f, 22050));  // half a second
  src->Play();
  // 0.4 s leaves the half-second clip running; the later frames and 0.2 s take it past its end.
  Engine::Advance(0.4);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(AudioMixer::Instance().lastPeak(), 0.3f, 1e-4f);
  AudioListener::volume = 0;
  // The first frame may still contain the glide down to zero; the second one's peak must be fully
  // silent.
  Engine::RunFrames(1);
  Engine::RunFrames(1);
  EXPECT_EQ(AudioMixer::Instance().lastPeak(), 0.0f);
  Engine::Advance(0.2);
  EXPECT_FALSE(src->isPlaying());

  // With game time no longer pulling, a full second passes and the half-second clip does not
  // advance.
  AudioMixer::Instance().SetClockDriven(false);
  src->Play();
  Engine::Advance(1.0);
  EXPECT_TRUE(src->isPlaying());  // nothing pulled
}

// The device thread mixes while the game thread starts, stops and destroys sources.
TEST(AudioMixer, MixesSafelyFromAnotherThread) {
  // Leaves the thread below as the one that mixes; otherwise each Tick would pull the mix as well.
  AudioMixer::Instance().SetClockDriven(false);
  std::atomic<bool> done{false};
  std::atomic<bool> badSample{false};
  std::thread device([&] {
    std::vector<float> buf(512 * 2);
    while (!done) {
      AudioMixer::Instance().Mix(buf.data(), 512, 2);
      for (float x : buf)
        if (!std::isfinite(x) || std::fabs(x) >= 1) badSample = true;
      std::this_thread::yield();  // a device sleeps between blocks; give the game a turn
    }
  });
  AudioClipRef loud = LoudSine(330);
  for (int i = 0; i < 100; ++i) {
    AudioSource* s = MakeSource(loud);
    // Even passes loop and keep their source, so loud voices pile up, while odd ones are destroyed
    // mid-play. The other conditions mix in stops and deactivations.
    s->loop = (i % 2) == 0;
    s->Play();
    s->PlayOneShot(loud);
    if (i % 3 == 0) s->Stop();
    if (i % 5 == 0) s->gameObject()->SetActive(false);
    s->volume = 0.5f;
    if (i % 2) Destroy(s->gameObject());
    Engine::Tick(1.0 / 60);
  }
  done = true;
  // Join before reading the flag, so the last block has been checked; destroying a thread that is
  // still joinable would end the program.
  device.join();
  EXPECT_FALSE(badSample);
}

}  // namespace

namespace {

// A music source as a scene makes it: looping, cross-fading over `fade` seconds.
AudioSource* MusicSource(const AudioClipRef& clip, float fade, const char* name = "Music") {
  AudioSource* src = MakeSource(clip, name);
  src->loop = true;
  src->music = true;
  src->crossFade = fade;
  return src;
}

TEST(AudioMixer, OneScenesMusicCrossFadesIntoTheNextOnes) {
  // Engine::Tick is called below only to carry out Destroy; it must not consume frames of the
  // fades being measured.
  AudioMixer::Instance().SetClockDriven(false);
  const int fade = 4410;  // 0.1 s
  AudioSource* home = MusicSource(Constant(0.4f, 44100, true), 0.1f, "HomeMusic");
  home->Play();
  std::vector<float> in = Pull(fade);
  EXPECT_LT(in.front(), 0.01f);            // fades in, no jump
  EXPECT_NEAR(in[fade / 2], 0.2f, 0.01f);  // half way up half way through
  EXPECT_NEAR(Pull(16).back(), 0.4f, 1e-4f);

  // The scene goes (its source with it) and the next scene's music starts.
  Destroy(home->gameObject());
  Engine::Tick(1.0 / 60);
  AudioSource* games = MusicSource(Constant(0.2f, 44100, true), 0.1f, "HubMusic");
  games->Play();
  std::vector<float> across = Pull(fade + 16);
  // Half way through, the old music is at 0.4 / 2 and the new at 0.2 / 2, together 0.3.
  EXPECT_NEAR(across[fade / 2], 0.2f + 0.1f, 0.02f);  // both, each half way
  // A smooth fade changes by at most about 0.4 / 4410, roughly 0.0001 a frame, so a step of 0.001
  // means a click.
  for (size_t i = 1; i < across.size(); ++i) ASSERT_LT(std::fabs(across[i] - across[i - 1]), 0.001f) << i;
  EXPECT_NEAR(across.back(), 0.2f, 1e-4f);
  EXPECT_EQ(AudioMixer::Instance().voiceCount(), 1);

  // Muting music glides as well.
  games->mute = true;
  // Half the fade brings 0.2 down to 0.1, showing that mute uses the music's cross-fade time and
  // not the short ramp.
  std::vector<float> out = Pull(fade / 2);
  EXPECT_NEAR(out.back(), 0.1f, 0.01f);
  Pull(fade);
  // Effects keep their quick de-click ramp.
  AudioSource* fx = MakeSource(Constant(0.3f, 44100));
  fx->Play();
  fx->Stop();
  Pull(kRamp + 1);
  EXPECT_NEAR(Pull(8).back(), 0.0f, 0.01f);
}

TEST(AudioMixer, APieceSharedByTwoScenesPlaysOnAcrossTheChange) {
  AudioMixer::Instance().SetClockDriven(false);
  // Both clips hold identical samples but are separate objects, so the takeover below must depend
  // on which clip it is, not on its contents.
  AudioClipRef tune = Ramp(44100, 1.0f / 44100);  // the output tells the position
  AudioClipRef other = Ramp(44100, 1.0f / 44100);
  AudioSource* first = MusicSource(tune, 0.5f);
  first->Play();
  Pull(11025);
  const float at = first->time();
  EXPECT_NEAR(at, 0.25f, 0.01f);
  Destroy(first->gameObject());
  Engine::Tick(1.0 / 60);

  AudioSource* same = MusicSource(tune, 0.5f);
  same->Play();
  // Checked before anything is pulled: the new source adopts the position, about 0.25 s, as soon
  // as it plays.
  EXPECT_NEAR(same->time(), at, 0.01f);  // taken over, not started again
  // A single voice shows that the old one was handed over, not faded out beside a new one.
  EXPECT_EQ(AudioMixer::Instance().voiceCount(), 1);
  // Another piece starts from its beginning, and a source playing itself again restarts.
  AudioSource* next = MusicSource(other, 0.5f);
  next->Play();
  EXPECT_EQ(next->time(), 0.0f);
  // Advances playback so that returning to zero on the repeated Play is visible.
  Pull(4410);
  same->Play();
  EXPECT_EQ(same->time(), 0.0f);
}

}  // namespace
