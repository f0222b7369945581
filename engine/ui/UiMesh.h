#pragma once
#include <initializer_list>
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
  void AddConvexPolygon(const std::vector<UiVertex>& points) { AddFan(points.begin(), points.end()); }
  /// The same for a polygon written out in place (a quad), without a list made for it.
  void AddConvexPolygon(std::initializer_list<UiVertex> points) { AddFan(points.begin(), points.end()); }

 private:
  template <typename It>
  void AddFan(It begin, It end) {
    const int count = static_cast<int>(end - begin);
    if (count < 3) return;
    if (indices.empty()) {  // the first polygon: room for it at once (later ones grow as usual)
      vertices.reserve(static_cast<size_t>(count));
      indices.reserve(static_cast<size_t>(3 * (count - 2)));
    }
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), begin, end);
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
  }

 public:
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
