/*
 * Checks the library's sounds by measuring their samples. Each named sound must exist, be loud
 * enough to hear and stay below full scale, and the two music tracks must be long and quieter at
 * their peak than the quietest effect. The last test covers reuse of finished clips and unknown
 * names.
 */
#include "art/sound/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace art {
namespace {

struct Level {
  float rms = 0.0f;
  float peak = 0.0f;
};

// The root mean square is taken over the samples of all channels together, summed in double so
// that long clips lose little precision. A clip at a constant 0.25 gives 0.25 for both values. The
// clip needs at least one frame, since the sum is divided by the number of samples.
Level Measure(const engine::AudioClip& clip) {
  double sum = 0.0;
  Level level;
  for (std::size_t f = 0; f < clip.FrameCount(); ++f) {
    for (int c = 0; c < clip.Channels(); ++c) {
      float v = clip.SampleAt(f, c);
      sum += static_cast<double>(v) * v;
      level.peak = std::max(level.peak, std::fabs(v));
    }
  }
  level.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip.FrameCount() * clip.Channels())));
  return level;
}

TEST(SoundLibraryTest, EverySoundTheGameNamesExists) {
  for (const char* name : {"peck", "wood", "bomb", "laser", "worm", "coin", "click", "error", "star", "victory",
                           "fail", "freeze", "ufo", "ufo_shot", "blink", "fireworks", "buzz", "music", "fogmusic"}) {
    EXPECT_NE(std::find(SoundLibrary::Names().begin(), SoundLibrary::Names().end(), name), SoundLibrary::Names().end())
        << name;
  }
}

TEST(SoundLibraryTest, EverySoundIsAudibleAndUnclipped) {
  for (const std::string& name : SoundLibrary::Names()) {
    auto clip = SoundLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_GT(clip->FrameCount(), 0u) << name;
    Level level = Measure(*clip);
    EXPECT_GT(level.rms, 0.02f) << name << " is close to silent";
    EXPECT_LT(level.peak, 0.99f) << name << " clips";
  }
}

TEST(SoundLibraryTest, MusicLoopsLastLongAndSitBelowTheEffects) {
  // Full scale is the upper bound to start from; each effect can only lower it.
  float quietestEffectPeak = 1.0f;
  for (const std::string& name : SoundLibrary::Names()) {
    if (name != "music" && name != "fogmusic") quietestEffectPeak = std::min(quietestEffectPeak, Measure(*SoundLibrary::Get(name)).peak);
  }
  for (const char* track : {"music", "fogmusic"}) {
    auto clip = SoundLibrary::Get(track);
    EXPECT_GE(clip->Length(), 30.0f) << track;
    EXPECT_TRUE(SoundLibrary::IsLoop(track));
    EXPECT_LT(Measure(*clip).peak, quietestEffectPeak) << track << " would cover the sounds";
  }
}

TEST(SoundLibraryTest, ClipsAreMadeOnceAndUnknownNamesWarn) {
  // Comparing shared pointers compares addresses, so this proves that the second call returns the
  // same clip object, not an equal copy.
  EXPECT_EQ(SoundLibrary::Get("coin"), SoundLibrary::Get("coin"));
  engine::LogCapture log;
  EXPECT_EQ(SoundLibrary::Get("trumpet"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "trumpet"));
}

}  // namespace
}  // namespace art
