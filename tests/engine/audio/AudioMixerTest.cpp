#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct DecibelCase {
  float decibels;
  float gain;
};

TEST(AudioMixerTest, DecibelsBecomeLinearGain) {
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
  float untouched = 42.0f;
  EXPECT_FALSE(mixer.GetFloat("VoiceVolume", untouched));
  EXPECT_EQ(untouched, 42.0f);

  mixer.AddGroup("VoiceVolume", -6.0206f);
  EXPECT_NEAR(mixer.GroupGain("VoiceVolume"), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
