#pragma once
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

/// Triangles under construction: the geometry builders every shape, line and quad goes through.
/// Points may be in any space; Transform() maps the vertices added since a mark to target pixels.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void Clear();
  bool Empty() const { return indices.empty(); }
  int VertexCount() const { return static_cast<int>(vertices.size()); }

  /// Solid convex polygon (either winding). With fringe > 0 the edge fades to transparent over
  /// that width (half inside, half outside), which antialiases untextured shapes.
  void AddConvexPolygon(std::span<const Vec2> points, Color color, float fringe = 0);
  /// Convex polygon whose colour goes linearly from `from` at axisStart to `to` at axisEnd
  /// (clamped beyond them).
  void AddGradientPolygon(std::span<const Vec2> points, Color from, Color to, Vec2 axisStart, Vec2 axisEnd,
                          float fringe = 0);
  /// Thick line through the points; joins and ends are rounded with `roundSegments` per half turn.
  /// Translucent lines show their overlaps at joins slightly darker.
  void AddPolyline(std::span<const Vec2> points, float width, Color color, bool closed, int roundSegments = 8);
  /// Textured quad from 4 corners (in order around the quad) and their texture coordinates.
  void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
  /// Appends another mesh.
  void Append(const Mesh& other);
  /// Applies the transform to the positions of vertices from index `first` on.
  void Transform(const Affine2& transform, int first = 0);

  /// Points of a circle (counter-clockwise in y-up space) with a segment count fit for the radius.
  static std::vector<Vec2> CirclePoints(Vec2 center, float radius, int segments);
  /// Points of a rectangle with rounded corners; radius is clamped to half the shorter side.
  static std::vector<Vec2> RoundedRectPoints(RectF rect, float radius, int segmentsPerCorner);
  /// Polygon segment count that keeps a circle of that radius in pixels smooth.
  static int SegmentsForRadius(float radiusPixels);

 private:
  void AddFan(Vec2 center, float radius, float fromAngle, float toAngle, Color color, int segments);
  void AddFringedPolygon(std::span<const Vec2> points, std::span<const Color> colors, float fringe);
};

}  // namespace engine
