#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

/// Axis-aligned rectangle of the UI: lower-left corner and size, y up (canvas units or screen
/// pixels, as the function returning it says).
struct UiRect {
  Vec2 min{};
  Vec2 size{};

  constexpr Vec2 Max() const { return min + size; }
  constexpr Vec2 Center() const { return min + size * 0.5f; }
  constexpr bool operator==(const UiRect&) const = default;
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  /// The overlap of two rectangles; empty (zero size) when they do not meet.
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    Vec2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    Vec2 hi{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
  }
  /// The smallest rectangle holding the four points.
  static UiRect Bounds(const Vec2 (&p)[4]) {
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& q : p) {
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo, hi - lo};
  }
};

}  // namespace engine
