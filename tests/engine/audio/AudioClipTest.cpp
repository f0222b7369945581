/*
 * Builds clips from float and 16-bit samples and checks their length, their sample conversion in
 * both directions, and the refusal of layouts that cannot be played.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(AudioClipTest, FloatAndInt16ClipsDescribeThemselves) {
  // 88200 samples over 2 channels make 44100 frames, which last 2 seconds at 22050 Hz.
  auto stereo = AudioClip::FromFloat("hum", std::vector<float>(44100 * 2, 0.5f), 2, 22050);
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->FrameCount(), 44100u);
  EXPECT_FLOAT_EQ(stereo->Length(), 2.0f);
  auto pcm = AudioClip::FromInt16("knock", {0, 16384, -32768}, 1, 3);
  ASSERT_TRUE(pcm);
  EXPECT_FLOAT_EQ(pcm->SampleAt(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(pcm->SampleAt(2, 0), -1.0f);
  EXPECT_NE(stereo->Id(), pcm->Id());
}

TEST(AudioClipTest, FloatsConvertToInt16RoundedAndClamped) {
  auto clip = AudioClip::FromFloat("edge", {0.0f, 0.5f, -0.5f, 1.0f, 1.7f, -2.0f}, 1, 8000);
  // The 16-bit range is lopsided, so full scale upwards ends at 32767 and downwards at -32768; 1.7
  // and -2.0 are held at those limits instead of wrapping round.
  std::vector<int16_t> expected = {0, 16384, -16384, 32767, 32767, -32768};
  EXPECT_EQ(clip->ToInt16(), expected);
}

TEST(AudioClipTest, InvalidLayoutsAreRefusedWithAReason) {
  struct Case {
    std::size_t samples;
    int channels;
    int rate;
    const char* reason;
  };
  const Case cases[] = {
      {4, 3, 44100, "channels"}, {4, 1, 0, "sample rate"}, {5, 2, 44100, "whole stereo frames"}};
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's error from satisfying this one.
    LogCapture log;
    EXPECT_EQ(AudioClip::FromFloat("bad", std::vector<float>(c.samples), c.channels, c.rate), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.reason;
  }
}

}  // namespace
}  // namespace engine
