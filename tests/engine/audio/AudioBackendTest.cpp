/*
 * Checks which output backend the audio system ends up with and that sources play the same way on
 * either one. The tests steer SDL through an environment variable, so an AudioDriver object must
 * exist before Audio::Init is called, and its destructor shuts audio down before it restores the
 * variable. In between, sources are played and the engine is stepped to see playback run on or
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioTestUtil.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    // The value is copied because setenv below may invalidate the pointer from getenv. had_ tells
    // an unset variable from one set to an empty string.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    // The second test has already shut audio down when this runs, so Shutdown must accept being
    // called twice.
    Audio::Shutdown();
    if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(Audio, AFailingDeviceLeavesTheGameRunningSilent) {
  AudioDriver driver("nonexistent");
  Log::Clear();
  Audio::Init(true);
  EXPECT_TRUE(Log::Contains("Audio device unavailable"));
  EXPECT_TRUE(Log::Contains("(running silent)"));
  EXPECT_FALSE(Audio::usingDevice());
  EXPECT_STREQ(AudioMixer::Instance().backendName(), "null");

  // Everything still works, on game time.
  AudioSource* src = MakeSource(Constant(0.3f, kAudioSampleRate / 2));  // half a second
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Engine::Advance(1.0);
  EXPECT_FALSE(src->isPlaying());
}

TEST(Audio, InitPicksTheDeviceOrTheNullBackend) {
  struct Case {
    bool useDevice;
    const char* backend;
  } cases[] = {{true, "sdl"}, {false, "null"}};
  AudioDriver driver("dummy");  // SDL's silent driver: a real device thread, no sound card
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backend);
    Audio::Init(c.useDevice);
    EXPECT_STREQ(AudioMixer::Instance().backendName(), c.backend);
    EXPECT_EQ(Audio::usingDevice(), c.useDevice);
    AudioSource* src = MakeSource(Constant(0.2f, kAudioSampleRate, true));
    src->loop = true;
    src->Play();
    Engine::RunFrames(3);
    EXPECT_TRUE(src->isPlaying());
    Destroy(src->gameObject());
    // Destroy takes effect at the end of a frame, so one more frame runs before the backend goes
    // away.
    Engine::RunFrames(1);
    Audio::Shutdown();
    EXPECT_STREQ(AudioMixer::Instance().backendName(), "none");
  }
}

}  // namespace
