/*
 * Checks the ranges and repeatability of random draws, and how the clock answers the second of the
 * minute. Both keep process-wide state, so each random test seeds before drawing, and the clock
 * test clears its fixed second and its source before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace {

using engine::Random;

TEST(Random, IntRangesExcludeTheTop) {
  struct Case {
    int min, max;
  };
  Random::InitState(7);
  // With 2000 draws over at most four values, each value should turn up: the range -2 to 2 must
  // yield exactly -2, -1, 0 and 1, a set of four.
  for (Case c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
  EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range answers its bottom
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random::InitState(11);
  bool sawMin = false, sawMax = false;
  // Hitting an exact end is rare, hence up to 2^26 draws; the loop stops as soon as both ends were
  // seen.
  for (int i = 0; i < (1 << 26) && !(sawMin && sawMax); ++i) {
    float v = Random::Range(2.0f, 4.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 4.0f);
    sawMin = sawMin || v == 2.0f;
    sawMax = sawMax || v == 4.0f;
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMax);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draw = [](int seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(-1.0f, 1.0f));
      out.push_back(Random::Value());
    }
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(Clock, AFixedSecondOverridesTheWallClock) {
  engine::Clock::SetSource([] { return int64_t{1700000000}; });  // 1700000000 % 60 == 20
  EXPECT_EQ(engine::Clock::SecondOfMinute(), 20);
  struct Case {
    int fixed, answered;
  };
  // Values outside a minute wrap around: 75 answers 75 - 60 = 15, and -1 answers 59, not the -1
  // that a plain C++ remainder gives.
  for (Case c : {Case{0, 0}, Case{17, 17}, Case{59, 59}, Case{75, 15}, Case{-1, 59}}) {
    engine::Clock::FixSecond(c.fixed);
    EXPECT_EQ(engine::Clock::SecondOfMinute(), c.answered) << c.fixed;
  }
  engine::Clock::FixSecond(std::nullopt);
  EXPECT_EQ(engine::Clock::SecondOfMinute(), 20);
  engine::Clock::SetSource(nullptr);
  // The test source answered exactly 1700000000, so a strictly later time shows that it is no
  // longer used.
  EXPECT_EQ(engine::Clock::Now() > 1700000000, true);
}

}  // namespace
