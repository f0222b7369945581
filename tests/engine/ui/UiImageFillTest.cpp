/*
 * Checks the meshes UiImage builds for partly filled images and the rect it picks when the aspect
 * ratio is kept. Both functions are static, so the tests pass in rects and options directly,
 * without an engine or canvas. Meshes are judged by area, by sample points tested with Covers and
 * by their vertices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiImage.h"

namespace engine::test {
namespace {

/// Does any triangle of the mesh cover the point?
bool Covers(const UiMesh& mesh, Vec2 p) {
  // Twice the signed area of a, b, q: positive when q lies to the left of the line from a to b.
  auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
         c = mesh.vertices[mesh.indices[i + 2]].position;
    float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
    // Equal signs mean inside, whichever way the triangle winds. Zero counts as inside because the
    // quadrant points below lie on the rect's diagonals, where two triangles may meet.
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
  }
  return false;
}

// A 200×100 rect: quarter points of its four quadrants.
const UiRect kRect{{0, 0}, {200, 100}};
constexpr Vec2 kUpperRight{150, 75}, kUpperLeft{50, 75}, kLowerLeft{50, 25}, kLowerRight{150, 25};

struct RadialCase {
  const char* name;
  UiImage::FillOrigin origin;
  bool clockwise;
  Vec2 coveredQuadrant;
  friend std::ostream& operator<<(std::ostream& out, const RadialCase& c) { return out << c.name; }
};

class RadialQuarterFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialQuarterFill, CoversExactlyOneQuadrant) {
  const RadialCase& c = GetParam();
  UiMesh mesh = UiImage::BuildFillMesh(kRect, Color::White(), {UiImage::FillMethod::Radial360, c.origin, 0.25f, c.clockwise});
  // The area catches spill that the four sample points would miss.
  EXPECT_NEAR(mesh.Area(), 200 * 100 / 4.0f, 1e-2f);
  for (Vec2 q : {kUpperRight, kUpperLeft, kLowerLeft, kLowerRight})
    EXPECT_EQ(Covers(mesh, q), q == c.coveredQuadrant) << "quadrant at " << q.x << ", " << q.y;
  for (const UiVertex& v : mesh.vertices) {  // texture coordinates follow the position
    EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5f);
    EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Origins, RadialQuarterFill,
    ::testing::Values(RadialCase{"TopClockwise", UiImage::FillOrigin::Top, true, kUpperRight},
                      RadialCase{"TopCounterClockwise", UiImage::FillOrigin::Top, false, kUpperLeft},
                      RadialCase{"BottomClockwise", UiImage::FillOrigin::Bottom, true, kLowerLeft},
                      RadialCase{"RightClockwise", UiImage::FillOrigin::Right, true, kLowerRight},
                      RadialCase{"LeftCounterClockwise", UiImage::FillOrigin::Left, false, kLowerLeft}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiImageFill, RadialSweepEndsAtTheAmountsAngleAndGrowsSteadily) {
  // Starts below any area; the amounts must stay in rising order for the growth check.
  float previousArea = -1;
  for (float amount : {0.05f, 0.125f, 0.4f, 0.5f, 0.8f, 0.99f}) {
    UiMesh mesh = UiImage::BuildFillMesh(kRect, Color::White(), {UiImage::FillMethod::Radial360, UiImage::FillOrigin::Bottom, amount, true});
    // The last vertex is on the border, on the ray from the centre at -90° - amount × 360°,
    // the angle taken in the rect's own proportions.
    Vec2 end = mesh.vertices.back().position;
    // Maps the rect to the square -1..1 around its centre, so a border point has 1 as its larger
    // coordinate. An amount of 0.125 turns 45° from the bottom to -135°, the lower-left corner
    // (-1, -1).
    Vec2 n{(end.x - 100) / 100, (end.y - 50) / 50};
    EXPECT_NEAR(std::max(std::fabs(n.x), std::fabs(n.y)), 1.0f, 1e-4f);
    // The expected angle goes down to -446.4° while atan2 stays within ±180°, so the two are
    // compared without regard to full turns.
    EXPECT_NEAR(DeltaAngle(std::atan2(n.y, n.x) * kRad2Deg, -90 - 360 * amount), 0.0f, 1e-2f) << amount;
    EXPECT_GT(mesh.Area(), previousArea);
    previousArea = mesh.Area();
  }
  EXPECT_NEAR(UiImage::BuildFillMesh(kRect, Color::White(), {UiImage::FillMethod::Radial360, UiImage::FillOrigin::Bottom, 0.125f, true}).Area(),
              20000 / 8.0f, 1e-2f);
}

TEST(UiImageFill, LinearFillsCutFromTheirOrigin) {
  UiMesh left = UiImage::BuildFillMesh(kRect, Color::White(), {UiImage::FillMethod::Horizontal, UiImage::FillOrigin::Left, 0.3f, true});
  // 30% of the width is 60, so the cut is at x = 60 from the left and at x = 140 from the right.
  EXPECT_TRUE(Covers(left, {50, 50}));
  EXPECT_FALSE(Covers(left, {70, 50}));
  UiMesh right = UiImage::BuildFillMesh(kRect, Color::White(), {UiImage::FillMethod::Horizontal, UiImage::FillOrigin::Right, 0.3f, true});
  EXPECT_TRUE(Covers(right, {150, 50}));
  EXPECT_FALSE(Covers(right, {130, 50}));
  UiMesh top = UiImage::BuildFillMesh(kRect, Color::White(), {UiImage::FillMethod::Vertical, UiImage::FillOrigin::Top, 0.5f, true});
  EXPECT_TRUE(Covers(top, {100, 80}));
  EXPECT_FALSE(Covers(top, {100, 40}));
  for (const UiVertex& v : top.vertices) EXPECT_GE(v.uv.y, 0.5f);
  // An amount of 0 must give an empty mesh, not triangles of no height.
  EXPECT_TRUE(UiImage::BuildFillMesh(kRect, Color::White(), {UiImage::FillMethod::Vertical, UiImage::FillOrigin::Bottom, 0, true}).Empty());
}

TEST(UiImageFill, PreservedAspectIsPlacedByThePivot) {
  UiRect wide{{0, 0}, {400, 100}};
  UiRect centred = UiImage::FitAspect(wide, {50, 50}, {0.5f, 0.5f});
  // The square grows to the height of 100, and the pivot shares out the spare width: 300 × 0.5 =
  // 150 on the left, or 0 with a pivot of 0.
  EXPECT_EQ(centred, (UiRect{{150, 0}, {100, 100}}));
  UiRect left = UiImage::FitAspect(wide, {50, 50}, {0, 0.5f});
  EXPECT_EQ(left, (UiRect{{0, 0}, {100, 100}}));
}

}  // namespace
}  // namespace engine::test
