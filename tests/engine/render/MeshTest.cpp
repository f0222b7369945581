/*
 * Checks the geometry Mesh builds by reading back its raw vertices and indices, with no device
 * involved. Tests append shapes to a fresh mesh, or ask static helpers for points or a segment
 * count, and compare positions, colours, bounds or area with values worked out by hand.
 * CoveredArea sums the triangles, so a fringed shape can be checked without fixing how it is cut
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

const std::vector<Vec2> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Total signed area of the mesh's triangles, all taken positive.
float CoveredArea(const Mesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
         c = mesh.vertices[mesh.indices[i + 2]].position;
    // Taking the absolute value per triangle makes overlaps add up instead of cancelling, whatever
    // the winding. For (0, 0), (10, 0), (10, 10) the cross product is 100, which gives 50.
    area += std::fabs(Cross(b - a, c - a)) * 0.5f;
  }
  return area;
}

TEST(MeshTest, ConvexPolygonIsAFanCoveringItsArea) {
  Mesh mesh;
  mesh.AddConvexPolygon(kSquare, Color::White());
  EXPECT_EQ(mesh.indices.size(), 6u);
  EXPECT_FLOAT_EQ(CoveredArea(mesh), 100.0f);
}

TEST(MeshTest, FringeFadesOutsideTheEdgeForEitherWinding) {
  for (bool reversed : {false, true}) {
    std::vector<Vec2> points = kSquare;
    if (reversed) std::reverse(points.begin(), points.end());
    Mesh mesh;
    mesh.AddConvexPolygon(points, Color::White(), 2.0f);
    for (const Vertex& v : mesh.vertices) {
      bool outside = v.position.x < 0 || v.position.x > 10 || v.position.y < 0 || v.position.y > 10;
      // The equality works both ways: a vertex outside the square must have alpha 0, and one
      // inside or on the edge must not.
      EXPECT_EQ(outside, v.color.a == 0) << "vertex (" << v.position.x << ", " << v.position.y << ")";
    }
    // Inset by 1 and outset by 1: the full-colour core plus the fading band.
    EXPECT_NEAR(CoveredArea(mesh), 12.0f * 12.0f, 1e-3f) << "reversed " << reversed;
  }
}

TEST(MeshTest, GradientColoursFollowTheAxis) {
  Mesh mesh;
  mesh.AddGradientPolygon(kSquare, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, {0, 0}, {0, 10});
  for (const Vertex& v : mesh.vertices) {
    float t = v.position.y / 10.0f;
    EXPECT_FLOAT_EQ(v.color.r, 1 - t);
    EXPECT_FLOAT_EQ(v.color.b, t);
  }
}

TEST(MeshTest, PolylineIsAsWideAsAskedAndRoundedAtItsEnds) {
  Mesh mesh;
  const std::vector<Vec2> points{{0, 0}, {10, 0}, {10, 10}};
  mesh.AddPolyline(points, 2.0f, Color::White(), false);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Vertex& v : mesh.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  // Half the width of 2 lies on each side of the path, which spans 0 to 10. Reaching x = -1 and y
  // = 11 takes the round ends, since the path runs along those axes there.
  EXPECT_NEAR(minX, -1, 1e-4f);
  EXPECT_NEAR(maxX, 11, 1e-4f);
  EXPECT_NEAR(minY, -1, 1e-4f);
  EXPECT_NEAR(maxY, 11, 1e-4f);
}

TEST(MeshTest, TransformMovesOnlyVerticesFromTheMark) {
  Mesh mesh;
  mesh.AddConvexPolygon(kSquare, Color::White());
  int mark = mesh.VertexCount();
  mesh.AddConvexPolygon(kSquare, Color::White());
  mesh.Transform(Affine2::Trs({100, 0}, 0, {2, 2}), mark);
  EXPECT_EQ(mesh.vertices[2].position, (Vec2{10, 10}));
  // (10, 10) is doubled to (20, 20) and then moved by 100 in x; moving first would give (220, 20).
  EXPECT_EQ(mesh.vertices[mark + 2].position, (Vec2{120, 20}));
}

TEST(MeshTest, CircleSegmentsKeepTheOutlineWithinAQuarterPixel) {
  for (float radius : {2.0f, 10.0f, 50.0f, 200.0f}) {
    int segments = Mesh::SegmentsForRadius(radius);
    // A chord lies furthest from its arc at its middle, by r(1 - cos(pi / n)). For radius 10, 8
    // segments give 0.76, which is too much, and 15 give 0.22.
    float sagitta = radius * (1 - std::cos(kPi / static_cast<float>(segments)));
    EXPECT_LE(sagitta, 0.25f + 1e-4f) << "radius " << radius;
    EXPECT_GE(segments, 8);
  }
  EXPECT_LT(Mesh::SegmentsForRadius(10), Mesh::SegmentsForRadius(100));
}

TEST(MeshTest, RoundedRectStaysInsideItsRectAndTouchesEverySide) {
  RectF rect{0, 0, 20, 10};
  std::vector<Vec2> points = Mesh::RoundedRectPoints(rect, 3, 4);
  // Four segments per corner need five points, and four corners make 20.
  EXPECT_EQ(points.size(), 20u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(minX, 0, 1e-4f);
  EXPECT_NEAR(maxX, 20, 1e-4f);
  EXPECT_NEAR(minY, 0, 1e-4f);
  EXPECT_NEAR(maxY, 10, 1e-4f);
  for (Vec2 corner : {Vec2{0, 0}, Vec2{20, 0}, Vec2{20, 10}, Vec2{0, 10}}) {
    for (Vec2 p : points) EXPECT_GT(Vec2::Distance(p, corner), 0.5f) << "corners are cut";
  }
}

}  // namespace
}  // namespace engine
