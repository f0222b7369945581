/*
 * Checks the mixer's group levels, then the move from a first backend to a device that is opened
 * in the background. Group levels are set and read in decibels and turned into linear gain for
 * playback. In the hand-over tests an opener runs a function on a worker thread, and polling it
 * from the test's thread puts the new backend into the mixer. Voices keep their reference to the
 * mixer throughout, so what they were playing can be carried over.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/audio/AudioDeviceOpener.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct DecibelCase {
  float decibels;
  float gain;
};

TEST(AudioMixerTest, DecibelsBecomeLinearGain) {
  // Gain is 10 to the power of dB / 20, so -6.0206 dB gives 0.5. From -80 dB down the result is
  // zero: -79.9 still gives about 0.0001, which the tolerance of 0.00001 tells apart from silence.
  // NaN counts as silence too.
  const DecibelCase cases[] = {
      {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f},
      {-79.9f, std::pow(10.0f, -79.9f / 20.0f)}, {-80.0f, 0.0f}, {-100.0f, 0.0f}, {NAN, 0.0f},
  };
  for (const DecibelCase& c : cases) {
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
  }
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
}

TEST(AudioMixerTest, DefaultGroupsStartAtFullLevelAndRememberSettings) {
  AudioMixer mixer;
  for (const char* group : {AudioMixer::kShotsGroup, AudioMixer::kMusicGroup}) {
    // Starts at a value no group has, so the check proves that GetFloat wrote the level.
    float level = -1.0f;
    ASSERT_TRUE(mixer.GetFloat(group, level)) << group;
    EXPECT_EQ(level, 0.0f);
  }
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  float music = 0.0f;
  mixer.GetFloat("MusicVolume", music);
  EXPECT_EQ(music, -80.0f);
  EXPECT_EQ(mixer.GroupGain("MusicVolume"), 0.0f);
  EXPECT_EQ(mixer.GroupGain("ShotsVolume"), 1.0f);
}

TEST(AudioMixerTest, UnknownGroupIsRefusedWithAWarning) {
  AudioMixer mixer;
  LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("VoiceVolume", -10.0f));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "VoiceVolume"));
  // The marker value shows that a failed GetFloat leaves its output argument alone.
  float untouched = 42.0f;
  EXPECT_FALSE(mixer.GetFloat("VoiceVolume", untouched));
  EXPECT_EQ(untouched, 42.0f);

  mixer.AddGroup("VoiceVolume", -6.0206f);
  EXPECT_NEAR(mixer.GroupGain("VoiceVolume"), 0.5f, 1e-5f);
}

/// A mixer playing on a first null backend, and the "device" the opener will hand over.
class AudioDeviceOpenerTest : public ::testing::Test {
 protected:
  AudioDeviceOpenerTest() {
    auto first = std::make_unique<NullAudioBackend>();
    // The mixer takes ownership of the backend, so the plain pointer is taken before the move.
    before_ = first.get();
    mixer_ = std::make_unique<AudioMixer>(std::move(first));
  }
  // The returned function writes device_ through this, on the worker, so the fixture must outlive
  // the opener. The tests read device_ only after the hand-over.
  AudioDeviceOpener::Open Device() {
    return [this] {
      auto device = std::make_unique<NullAudioBackend>();
      device_ = device.get();
      return std::unique_ptr<AudioBackend>(std::move(device));
    };
  }
  /// Polls until the device is handed over (the opening runs on a worker).
  static void WaitForHandOver(AudioDeviceOpener& opener) {
    // The number of tries is bounded so that an opening that never completes fails the assertion
    // below instead of hanging the run.
    for (int i = 0; i < 100000 && !opener.Poll(); ++i) std::this_thread::yield();
    ASSERT_TRUE(opener.HandedOver());
  }

  NullAudioBackend* before_ = nullptr;
  NullAudioBackend* device_ = nullptr;
  std::unique_ptr<AudioMixer> mixer_;
};

TEST_F(AudioDeviceOpenerTest, WhatPlaysBeforeTheDeviceOpensCarriesOverToIt) {
  mixer_->SetMasterVolume(0.5f);
  mixer_->SetFloat(AudioMixer::kMusicGroup, -6.0206f);
  AudioVoice music(*mixer_), paused(*mixer_), finished(*mixer_), clicks(*mixer_);
  music.SetGroup(AudioMixer::kMusicGroup);
  music.SetClip(testkit::MakeClip("music", 30.0f));
  music.SetLoop(true);
  music.SetPitch(1.2f);
  music.Play();
  paused.SetClip(testkit::MakeClip("ufo", 2.0f));
  paused.Play();
  paused.Pause();
  finished.SetClip(testkit::MakeClip("coin", 0.1f));
  finished.Play();
  clicks.PlayOneShot(testkit::MakeClip("click", 1.0f));
  mixer_->Update(0.2f);  // the coin is over before the device is open

  AudioDeviceOpener opener(*mixer_, Device());
  EXPECT_FALSE(opener.Poll()) << "nothing is opened before Start";
  opener.Start();
  WaitForHandOver(opener);
  ASSERT_NE(device_, nullptr);
  EXPECT_EQ(&mixer_->Backend(), device_);
  EXPECT_FLOAT_EQ(device_->ListenerGain(), 0.5f);

  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(paused.IsPaused());
  EXPECT_FALSE(finished.IsPlaying());
  EXPECT_EQ(device_->LiveSourceCount(), 2) << "the music and the paused loop; the over coin and the click are not replayed";
  bool musicStarted = false;
  for (const NullAudioBackend::Event& e : device_->Events()) {
    // These two checks stand before the kind filter, so they cover events of every kind, not just
    // starts.
    EXPECT_NE(e.clip, "coin");
    EXPECT_NE(e.clip, "click");
    if (e.kind != NullAudioBackend::EventKind::Start || e.clip != "music") continue;
    musicStarted = true;
    // The 0.5 is the music group's -6.0206 dB alone. The master volume, also 0.5, sits on the
    // listener; folded in here as well, it would give 0.25.
    EXPECT_NEAR(e.gain, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(e.pitch, 1.2f);
    EXPECT_TRUE(e.loop);
  }
  EXPECT_TRUE(musicStarted);

  music.PlayOneShot(testkit::MakeClip("peck", 0.5f));  // sounds asked for afterwards go to the device
  EXPECT_EQ(device_->LiveSourceCount(), 3);
  EXPECT_TRUE(opener.Poll());
  opener.Start();  // already handed over: nothing is opened again
  EXPECT_EQ(&mixer_->Backend(), device_);
}

TEST_F(AudioDeviceOpenerTest, AnOpeningStillUnderWayAtQuitIsWaitedForAndNotHandedOver) {
  {
    // The inner block destroys the opener right after Start with no Poll in between, so the mixer
    // must still hold its first backend.
    AudioDeviceOpener opener(*mixer_, Device());
    opener.Start();
  }
  EXPECT_EQ(&mixer_->Backend(), before_);
}

}  // namespace
}  // namespace engine
