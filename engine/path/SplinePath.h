#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A smooth open path through control points (a centripetal Catmull-Rom curve, which neither
/// loops nor overshoots between unevenly spaced points), measured by an arc-length table so that
/// a fraction of the path means a fraction of its length, not of its parameter. Two points give
/// a straight segment. Points are in whatever space the owner keeps them in (usually a node's).
///
/// Call Prepare() once after the points are set; the queries before that see a path of length 0
/// at the first point.
class SplinePath {
 public:
  SplinePath() = default;
  explicit SplinePath(std::vector<Vec2> points);

  /// Builds the arc-length table (`samplesPerSegment` chords per span between control points).
  void Prepare(int samplesPerSegment = 64);
  /// The path's length, as measured by Prepare().
  float Length() const { return length_; }
  /// The point at fraction `f` of the path's length (f is clamped to [0, 1]).
  Vec2 PositionAt(float f) const;
  /// The unit tangent at fraction `f`, pointing the way f grows.
  Vec2 TangentAt(float f) const;
  /// The rotation (degrees, counter-clockwise) that turns a node's up axis along the path at
  /// fraction `f`: 0 for a path heading straight up, 90 heading left, -90 heading right.
  float DirectionAt(float f) const;

  const std::vector<Vec2>& Points() const { return points_; }
  Vec2 Start() const { return PositionAt(0); }
  Vec2 End() const { return PositionAt(1); }

 private:
  /// The curve at parameter t in [0, spans]: span i runs between control points i and i + 1.
  Vec2 Evaluate(float t) const;
  /// The parameter at which the arc length from the start reaches `distance`.
  float ParameterAt(float distance) const;
  int Spans() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

  std::vector<Vec2> points_;
  std::vector<float> tableParameter_;  ///< sample parameters, increasing
  std::vector<float> tableDistance_;   ///< arc length from the start at each sample
  float length_ = 0;
};

}  // namespace engine
