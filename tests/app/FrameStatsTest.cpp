/*
 * Checks the figures drawn from a run's frame times. Times go in as seconds and come out as
 * milliseconds, and the report puts them into text.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, MedianPercentileAndSlowestFrame) {
  app::FrameStats stats;
  EXPECT_EQ(stats.MedianMs(), 0);
  EXPECT_EQ(stats.SlowestFrame(), 0u);
  // 100 frames of 1..100 ms, the slowest one third.
  for (int i = 1; i <= 100; ++i) stats.Add((i == 3 ? 100 : i == 100 ? 3 : i) / 1000.0);
  // Swapping 3 and 100 keeps the set 1 to 100, so the median is the 50th smallest value, not the
  // midpoint 50.5.
  EXPECT_NEAR(stats.MedianMs(), 50, 1e-9);
  EXPECT_NEAR(stats.Percentile99Ms(), 99, 1e-9);
  EXPECT_NEAR(stats.SlowestMs(), 100, 1e-9);
  // Frames count from 1, which leaves 0 to mean that no frame was added.
  EXPECT_EQ(stats.SlowestFrame(), 3u);
  stats.SetPixels(200 * 1000, 100, 20);  // 2000 px a frame over 100 frames: a screen of 2000 px
  EXPECT_NE(stats.Report().find("1.00 screens of pixels"), std::string::npos) << stats.Report();
}

TEST(FrameStats, OneFrameIsItsOwnMedianAndPercentile) {
  app::FrameStats stats;
  stats.Add(0.016);
  EXPECT_NEAR(stats.MedianMs(), 16, 1e-9);
  EXPECT_NEAR(stats.Percentile99Ms(), 16, 1e-9);
  EXPECT_NE(stats.Report().find("stats: 1 frames"), std::string::npos);
}

}  // namespace
