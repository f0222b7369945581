#include "engine/audio/OpenALBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioTestClips.h"

namespace engine {
namespace {

// OpenAL Soft's "null" driver mixes in real time without a sound card (the test environment
// sets ALSOFT_DRIVERS=null; running the test by hand does too).
std::unique_ptr<OpenALBackend> OpenNullDriver() {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return OpenALBackend::TryOpen();
}

TEST(OpenALBackendTest, PlaysAdjustsAndStopsOnTheNullDriver) {
  LogCapture log;
  auto backend = OpenNullDriver();
  ASSERT_TRUE(backend) << "OpenAL Soft's null driver did not open";
  OpenALBackend* openal = backend.get();
  {
    AudioMixer mixer(std::move(backend));
    mixer.SetMasterVolume(0.5f);
    AudioVoice voice(mixer);
    voice.SetClip(testkit::MakeClip("long", 20.0f));
    voice.SetLoop(true);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    voice.SetPitch(0.0f);
    voice.SetPitch(1.5f);
    voice.SetVolume(0.3f);
    mixer.SetFloat("ShotsVolume", -12.0f);
    voice.PlayOneShot(testkit::MakeClip("short", 0.1f), 2.0f);
    voice.Pause();
    EXPECT_TRUE(voice.IsPaused());
    voice.UnPause();
    EXPECT_TRUE(voice.IsPlaying());
    mixer.Update(1.5f);  // runs the once-a-second device check
    EXPECT_TRUE(openal->HasDevice());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(OpenALBackendTest, HeadlessRunsUseTheNullBackend) {
  EXPECT_EQ(AudioBackend::OpenDefault(true)->Name(), "null");
}

}  // namespace
}  // namespace engine
