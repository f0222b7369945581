// A ring's places: a bomb's reach wraps round the ring's seam, also on rings too small to hold
// two places on each side, and seeds laid by their widths fill the ring without gaps.
#include <array>

#include <gtest/gtest.h>

#include "fruits/SeedRing.h"

namespace grainfall::test {
namespace {

TEST(SeedRingTest, ABombReachesTwoPlacesEachSideAcrossTheSeam) {
  struct Case {
    int place, n;
    std::array<int, 4> reached;
  };
  for (const Case& c : {Case{0, 8, {1, 2, 7, 6}}, Case{7, 8, {0, 1, 6, 5}}, Case{1, 3, {2, 0, 0, 2}},
                        Case{0, 2, {1, 0, 1, 0}}, Case{0, 1, {0, 0, 0, 0}}})
    EXPECT_EQ(SeedRing::TwoEachSide(c.place, c.n), c.reached) << "place " << c.place << " of " << c.n;
}

TEST(SeedRingTest, WidthsFillTheRingAndSpecialsKeepTheAverageShare) {
  // Plain seeds drawn at exactly 50 beside one special of 100, scaled to fill 360 degrees.
  const std::vector<float> widths = SeedRing::DrawWidths(5, [](int i) { return i == 1; }, 50, 50, 360);
  ASSERT_EQ(widths.size(), 5u);
  for (size_t i = 0; i < widths.size(); ++i) EXPECT_FLOAT_EQ(widths[i], i == 1 ? 120 : 60) << "seed " << i;
  // The centres lie half a width in from each edge, each seed touching the next.
  const std::vector<float> centres = SeedRing::CentreAngles({40, 80, 240}, -180);
  ASSERT_EQ(centres.size(), 3u);
  EXPECT_FLOAT_EQ(centres[0], -160);
  EXPECT_FLOAT_EQ(centres[1], -100);
  EXPECT_FLOAT_EQ(centres[2], 60);
}

}  // namespace
}  // namespace grainfall::test
