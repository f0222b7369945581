/*
 * Turns outlines, lines and quads into indexed triangles, appended to one vertex list and one
 * index list. Each builder takes the vertex count as its base before adding and offsets its
 * indices by it, so shapes pile up until Clear. Solid and gradient polygons differ just in their
 * colours per point and share AddFringedPolygon, while a polyline is made of quads and discs. The
 * static functions leave the mesh alone and compute outlines or segment counts for callers.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {
namespace {

// Shoelace formula, whose sign tells the winding: (0,0), (1,0), (1,1) gives +0.5, and the reverse
// order gives -0.5.
float SignedArea(std::span<const Vec2> points) {
  float area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 a = points[i], b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Turns the edge direction a quarter turn; winding flips the result so that it points out of the
// polygon. With positive area, the edge (0,0) to (1,0) gives (0,-1).
Vec2 OutwardNormal(Vec2 a, Vec2 b, float winding) {
  Vec2 d = (b - a).Normalized();
  return Vec2{d.y, -d.x} * winding;
}

}  // namespace

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

void Mesh::AddConvexPolygon(std::span<const Vec2> points, Color color, float fringe) {
  std::vector<Color> colors(points.size(), color);
  AddFringedPolygon(points, colors, fringe);
}

void Mesh::AddGradientPolygon(std::span<const Vec2> points, Color from, Color to, Vec2 axisStart, Vec2 axisEnd,
                              float fringe) {
  Vec2 axis = axisEnd - axisStart;
  // The floor keeps the division finite when both axis ends coincide; every point then gets the
  // `from` colour.
  float lengthSq = std::max(axis.SqrLength(), 1e-12f);
  std::vector<Color> colors;
  colors.reserve(points.size());
  for (Vec2 p : points) colors.push_back(Color::Lerp(from, to, Clamp01(Vec2::Dot(p - axisStart, axis) / lengthSq)));
  AddFringedPolygon(points, colors, fringe);
}

void Mesh::AddFringedPolygon(std::span<const Vec2> points, std::span<const Color> colors, float fringe) {
  const int n = static_cast<int>(points.size());
  if (n < 3) return;
  const int base = VertexCount();
  if (fringe <= 0) {
    for (int i = 0; i < n; ++i) vertices.push_back({points[i], colors[i], {}});
    // A fan from the first point, which fills the outline correctly because it is convex.
    for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
    return;
  }
  // Inner ring in full colour, outer ring transparent; the strip between them is the soft edge.
  const float winding = SignedArea(points) >= 0 ? 1.0f : -1.0f;
  for (int i = 0; i < n; ++i) {
    Vec2 prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
    Vec2 nPrev = OutwardNormal(prev, here, winding), nNext = OutwardNormal(here, next, winding);
    // The summed normals point along the corner's bisector. At a square corner the dot product
    // with an edge normal is about 0.707, so the scale below is about 1.414 and both edges move by
    // the full distance; the 0.25 floor caps the scale at 4.
    Vec2 normal = (nPrev + nNext).Normalized();
    // Keep the fringe width constant along both edges, limited at sharp corners.
    normal = normal * (1.0f / std::max(Vec2::Dot(normal, nNext), 0.25f));
    vertices.push_back({here - normal * (fringe * 0.5f), colors[i], {}});
    vertices.push_back({here + normal * (fringe * 0.5f), colors[i].WithAlpha(0), {}});
  }
  // Inner vertices sit at even offsets from base, each followed by its outer partner, so steps of
  // 2 fan the full-colour interior alone.
  for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {base, base + 2 * i, base + 2 * (i + 1)});
  for (int i = 0; i < n; ++i) {
    // The modulo closes the strip: with four points, the last edge runs from offset 6 back to
    // offset 0.
    int inA = base + 2 * i, outA = inA + 1, inB = base + 2 * ((i + 1) % n), outB = inB + 1;
    indices.insert(indices.end(), {inA, inB, outB, inA, outB, outA});
  }
}

void Mesh::AddPolyline(std::span<const Vec2> points, float width, Color color, bool closed, int roundSegments) {
  const int n = static_cast<int>(points.size());
  if (n == 0 || width <= 0) return;
  const float half = width * 0.5f;
  // Closing two points would lay the same segment down twice, so it takes at least three. A single
  // point has no segment and becomes just a disc.
  const int segmentCount = closed && n > 2 ? n : n - 1;
  for (int i = 0; i < segmentCount; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % n];
    Vec2 d = b - a;
    // Coinciding points give no direction for a normal; the discs still cover the spot.
    if (d.SqrLength() < 1e-12f) continue;
    Vec2 normal = Vec2{-d.y, d.x}.Normalized() * half;
    const Vec2 corners[4] = {a + normal, b + normal, b - normal, a - normal};
    const Vec2 uvs[4] = {};
    AddQuad(corners, uvs, color);
  }
  // A disc at every point rounds both the joins and the two ends.
  for (int i = 0; i < n; ++i) AddFan(points[i], half, 0, 2 * kPi, color, 2 * std::max(roundSegments, 2));
}

void Mesh::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
  const int base = VertexCount();
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddFan(Vec2 center, float radius, float fromAngle, float toAngle, Color color, int segments) {
  const int base = VertexCount();
  vertices.push_back({center, color, {}});
  // There is one more rim vertex than segments, so a full turn repeats its first point and the
  // indices need no wrap-around. The division needs segments above 0.
  for (int i = 0; i <= segments; ++i) {
    float angle = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(segments);
    vertices.push_back({center + Vec2{std::cos(angle), std::sin(angle)} * radius, color, {}});
  }
  for (int i = 0; i < segments; ++i) indices.insert(indices.end(), {base, base + 1 + i, base + 2 + i});
}

void Mesh::Append(const Mesh& other) {
  // Must be read before the insertion, since it shifts the appended indices: index 0 becomes 10 in
  // a mesh that held 10 vertices.
  const int base = VertexCount();
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (int index : other.indices) indices.push_back(base + index);
}

void Mesh::Transform(const Affine2& transform, int first) {
  // To move just newly added shapes, take VertexCount() before adding them and pass it as `first`.
  // A negative value moves everything.
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < vertices.size(); ++i) {
    vertices[i].position = transform.Apply(vertices[i].position);
  }
}

std::vector<Vec2> Mesh::CirclePoints(Vec2 center, float radius, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vec2> points;
  points.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  return points;
}

std::vector<Vec2> Mesh::RoundedRectPoints(RectF rect, float radius, int segmentsPerCorner) {
  // Keeps the corner arcs from overlapping: a 10 by 4 rectangle asked for radius 5 gets 2.
  radius = Clamp(radius, 0, std::min(rect.width, rect.height) * 0.5f);
  if (radius <= 0 || segmentsPerCorner < 1) {
    return {{rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}};
  }
  const Vec2 centers[4] = {{rect.Right() - radius, rect.y + radius},
                           {rect.Right() - radius, rect.Bottom() - radius},
                           {rect.x + radius, rect.Bottom() - radius},
                           {rect.x + radius, rect.y + radius}};
  std::vector<Vec2> points;
  points.reserve(4 * (segmentsPerCorner + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // Each corner sweeps a quarter turn starting from -90 degrees, so the order of `centers` must
    // follow the angle. The straight sides arise between one arc's last point and the next arc's
    // first.
    float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
    for (int i = 0; i <= segmentsPerCorner; ++i) {
      float angle = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segmentsPerCorner);
      points.push_back(centers[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
  }
  return points;
}

int Mesh::SegmentsForRadius(float radiusPixels) {
  // Enough segments that the polygon strays at most a quarter pixel from the true circle.
  if (radiusPixels <= 1) return 8;
  // A chord spanning this angle strays radius * (1 - cos(step / 2)) from the circle, set here to
  // 0.25. Radius 100 gives a step of about 0.1414 and 45 segments.
  float step = 2 * std::acos(std::max(1.0f - 0.25f / radiusPixels, -1.0f));
  int segments = static_cast<int>(std::ceil(2 * kPi / std::max(step, 1e-3f)));
  return std::clamp(segments, 8, 256);
}

}  // namespace engine
