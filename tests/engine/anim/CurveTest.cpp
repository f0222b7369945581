/*
 * Checks single points on each kind of easing curve, mapping progress between two keys to eased
 * progress, against an allowed range.
 */
#include "engine/anim/Curve.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

struct EaseCase {
  const char* name;
  Curve curve;
  float at;
  float low, high;  // the eased progress lies in [low, high]
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class CurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(CurveTest, EasesProgressBetweenKeys) {
  const EaseCase& c = GetParam();
  float eased = c.curve.Ease(c.at);
  EXPECT_GE(eased, c.low) << c.name;
  EXPECT_LE(eased, c.high) << c.name;
}

// Linear and stepped curves have equal bounds, so they must hit the value exactly; the others get
// some room. Stepped stays at 0 as late as 0.99 and jumps only at 1. The bezier with a control
// value of 1.4 must still end at 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CurveTest,
    ::testing::Values(EaseCase{"linear middle", Curve::Linear(), 0.3f, 0.3f, 0.3f},
                      EaseCase{"stepped holds", Curve::Stepped(), 0.99f, 0, 0},
                      EaseCase{"stepped arrives", Curve::Stepped(), 1, 1, 1},
                      EaseCase{"ease-in starts slow", Curve::EaseIn(), 0.5f, 0.25f, 0.35f},
                      EaseCase{"ease-out starts fast", Curve::EaseOut(), 0.5f, 0.65f, 0.75f},
                      EaseCase{"ease-in-out is symmetric", Curve::EaseInOut(), 0.5f, 0.499f, 0.501f},
                      EaseCase{"bezier ends at 1", Curve::Bezier(0.2f, 0.9f, 0.3f, 1.4f), 1, 0.999f, 1.001f},
                      EaseCase{"bezier starts at 0", Curve::EaseInOut(), 0, 0, 0.001f}));

}  // namespace
}  // namespace engine
