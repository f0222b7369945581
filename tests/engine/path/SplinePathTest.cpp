#include <gtest/gtest.h>

#include <cmath>

#include "engine/path/SplinePath.h"

namespace engine {
namespace {

SplinePath Prepared(std::vector<Vec2> points) {
  SplinePath path(std::move(points));
  path.Prepare();
  return path;
}

/// Points on a circle of radius r about the origin, from angle a0 to a1 (degrees, CCW from +x).
std::vector<Vec2> ArcPoints(float r, float a0, float a1, int count) {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) {
    const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(count - 1)) * kDeg2Rad;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

TEST(SplinePathTest, AStraightLineIsMeasuredAndWalkedEvenly) {
  // Uneven control points along one line: the fraction still means a share of the length.
  const SplinePath path = Prepared({{1, 1}, {2, 1}, {5, 1}, {7, 1}});
  EXPECT_NEAR(path.Length(), 6.0f, 1e-3f);
  for (float f : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    const Vec2 p = path.PositionAt(f);
    EXPECT_NEAR(p.x, 1 + 6 * f, 2e-3f) << "f " << f;
    EXPECT_NEAR(p.y, 1.0f, 1e-4f) << "f " << f;
    EXPECT_NEAR(path.DirectionAt(f), -90.0f, 0.05f) << "heading right turns a node's up by -90";
  }
}

TEST(SplinePathTest, TwoPointsMakeASegmentInAnyDirection) {
  struct Case {
    Vec2 from, to;
    float direction;
  };
  for (const Case& c : {Case{{0, 0}, {0, 3}, 0}, Case{{0, 0}, {-2, 0}, 90}, Case{{1, 1}, {1, -1}, 180},
                        Case{{0, 0}, {3, 3}, -45}}) {
    const SplinePath path = Prepared({c.from, c.to});
    EXPECT_NEAR(path.Length(), (c.to - c.from).Length(), 1e-3f);
    const Vec2 mid = path.PositionAt(0.5f);
    EXPECT_NEAR(mid.x, (c.from.x + c.to.x) / 2, 1e-3f);
    EXPECT_NEAR(mid.y, (c.from.y + c.to.y) / 2, 1e-3f);
    EXPECT_NEAR(path.DirectionAt(0.3f), c.direction, 0.05f);
  }
}

TEST(SplinePathTest, ACircleArcHasTheArcsLengthPositionsAndDirections) {
  // A quarter circle of radius 2 from +x to +y, counter-clockwise.
  const float r = 2;
  const SplinePath path = Prepared(ArcPoints(r, 0, 90, 9));
  EXPECT_NEAR(path.Length(), r * kPi / 2, 2e-3f);
  for (float f : {0.0f, 0.2f, 0.5f, 0.75f, 1.0f}) {
    const float a = 90 * f;
    const Vec2 p = path.PositionAt(f);
    EXPECT_NEAR(p.x, r * std::cos(a * kDeg2Rad), 3e-3f) << "f " << f;
    EXPECT_NEAR(p.y, r * std::sin(a * kDeg2Rad), 3e-3f) << "f " << f;
    // The tangent of a CCW circle at angle a heads at a + 90; the node's up then turns by a.
    EXPECT_NEAR(path.DirectionAt(f), a, 0.5f) << "f " << f;
  }
}

TEST(SplinePathTest, FractionsOutsideThePathStopAtItsEnds) {
  const SplinePath path = Prepared({{0, 0}, {1, 2}, {3, 2}});
  EXPECT_EQ(path.PositionAt(-0.5f), path.PositionAt(0));
  EXPECT_EQ(path.PositionAt(1.7f), path.PositionAt(1));
  EXPECT_NEAR(path.Start().x, 0, 1e-5f);
  EXPECT_NEAR(path.End().x, 3, 1e-5f);
  EXPECT_NEAR(path.End().y, 2, 1e-5f);
}

TEST(SplinePathTest, DistancesAlongACurveGrowEvenly) {
  // Equal steps of the fraction are equal steps along the curve, however the points are spaced.
  const SplinePath path = Prepared({{0, 0}, {0.2f, 1}, {2, 1.5f}, {2.5f, 0}, {4, -1}});
  const int steps = 40;
  const float chord = path.Length() / steps;
  for (int i = 0; i < steps; ++i) {
    const float a = static_cast<float>(i) / steps, b = static_cast<float>(i + 1) / steps;
    EXPECT_NEAR((path.PositionAt(b) - path.PositionAt(a)).Length(), chord, chord * 0.02f) << "step " << i;
  }
}

TEST(SplinePathTest, DegeneratePathsAnswerWithoutFailing) {
  SplinePath empty;
  empty.Prepare();
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_EQ(empty.PositionAt(0.5f), (Vec2{0, 0}));
  const SplinePath single = Prepared({{2, 3}});
  EXPECT_EQ(single.Length(), 0);
  EXPECT_EQ(single.PositionAt(0.5f), (Vec2{2, 3}));
  EXPECT_TRUE(std::isfinite(single.DirectionAt(0.5f)));
  const SplinePath repeated = Prepared({{1, 1}, {1, 1}, {2, 1}});
  EXPECT_NEAR(repeated.Length(), 1.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(repeated.PositionAt(0.2f).x));
}

}  // namespace
}  // namespace engine
