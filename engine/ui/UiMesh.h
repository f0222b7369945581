#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A vertex of UI geometry: position (a graphic's local rect units or screen pixels, y up),
/// texture coordinate 0..1 with v up, colour.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// Indexed triangles of one graphic.
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<int> indices;

  bool Empty() const { return indices.empty(); }
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  /// Adds a convex polygon (points in order) as a fan from its first point.
  void AddConvexPolygon(const std::vector<UiVertex>& points) {
    if (points.size() < 3) return;
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
  /// The covered area (sum over triangles), for checks of fill geometry.
  float Area() const {
    float sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position, c = vertices[indices[i + 2]].position;
      sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
  }
};

}  // namespace engine
