#include "engine/path/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Knot spacing of the centripetal form: the square root of the chord, kept off zero so that
/// repeated points do not divide by zero.
float KnotStep(Vec2 a, Vec2 b) { return std::max(1e-4f, std::sqrt((b - a).Length())); }

Vec2 Mix(Vec2 a, Vec2 b, float ta, float tb, float t) { return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta)); }

}  // namespace

SplinePath::SplinePath(std::vector<Vec2> points) : points_(std::move(points)) {}

Vec2 SplinePath::Evaluate(float t) const {
  if (points_.empty()) return {};
  const int spans = Spans();
  if (spans == 0) return points_.front();
  t = Clamp(t, 0.0f, static_cast<float>(spans));
  const int i = std::min(spans - 1, static_cast<int>(std::floor(t)));
  const float u = t - static_cast<float>(i);
  const size_t n = points_.size();
  const Vec2 p1 = points_[static_cast<size_t>(i)];
  const Vec2 p2 = points_[static_cast<size_t>(i) + 1];
  // Past its ends the curve goes on as the parabola through the last three points (a straight
  // line when there are only two), so an end bends the way its neighbours do instead of heading
  // straight for the next point.
  auto at = [this](size_t k) { return points_[k]; };
  Vec2 p0, p3;
  if (i > 0) {
    p0 = at(static_cast<size_t>(i) - 1);
  } else {
    p0 = n >= 3 ? at(0) * 3 - at(1) * 3 + at(2) : p1 * 2 - p2;
  }
  if (static_cast<size_t>(i) + 2 < n) {
    p3 = at(static_cast<size_t>(i) + 2);
  } else {
    p3 = n >= 3 ? at(n - 1) * 3 - at(n - 2) * 3 + at(n - 3) : p2 * 2 - p1;
  }
  const float t0 = 0;
  const float t1 = t0 + KnotStep(p0, p1);
  const float t2 = t1 + KnotStep(p1, p2);
  const float t3 = t2 + KnotStep(p2, p3);
  const float k = t1 + u * (t2 - t1);
  const Vec2 a1 = Mix(p0, p1, t0, t1, k);
  const Vec2 a2 = Mix(p1, p2, t1, t2, k);
  const Vec2 a3 = Mix(p2, p3, t2, t3, k);
  const Vec2 b1 = Mix(a1, a2, t0, t2, k);
  const Vec2 b2 = Mix(a2, a3, t1, t3, k);
  return Mix(b1, b2, t1, t2, k);
}

void SplinePath::Prepare(int samplesPerSegment) {
  tableParameter_.clear();
  tableDistance_.clear();
  length_ = 0;
  const int spans = Spans();
  if (spans == 0) return;
  const int perSpan = std::max(1, samplesPerSegment);
  const int samples = spans * perSpan;
  tableParameter_.reserve(static_cast<size_t>(samples) + 1);
  tableDistance_.reserve(static_cast<size_t>(samples) + 1);
  Vec2 previous = Evaluate(0);
  tableParameter_.push_back(0);
  tableDistance_.push_back(0);
  for (int s = 1; s <= samples; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(perSpan);
    const Vec2 p = Evaluate(t);
    length_ += (p - previous).Length();
    previous = p;
    tableParameter_.push_back(t);
    tableDistance_.push_back(length_);
  }
}

float SplinePath::ParameterAt(float distance) const {
  if (tableDistance_.size() < 2) return 0;
  distance = Clamp(distance, 0.0f, length_);
  const auto it = std::lower_bound(tableDistance_.begin(), tableDistance_.end(), distance);
  if (it == tableDistance_.begin()) return tableParameter_.front();
  if (it == tableDistance_.end()) return tableParameter_.back();
  const size_t hi = static_cast<size_t>(it - tableDistance_.begin());
  const size_t lo = hi - 1;
  const float span = tableDistance_[hi] - tableDistance_[lo];
  const float w = span > 0 ? (distance - tableDistance_[lo]) / span : 0.0f;
  return Lerp(tableParameter_[lo], tableParameter_[hi], w);
}

Vec2 SplinePath::PositionAt(float f) const {
  if (points_.empty()) return {};
  if (tableDistance_.empty()) return points_.front();
  return Evaluate(ParameterAt(Clamp01(f) * length_));
}

Vec2 SplinePath::TangentAt(float f) const {
  if (tableDistance_.size() < 2 || length_ <= 0) return {0, 1};
  // A short chord around the point, kept inside the path at its ends.
  const float step = std::min(1e-3f, 0.5f / static_cast<float>(tableDistance_.size()));
  const float lo = Clamp01(Clamp01(f) - step);
  const float hi = Clamp01(Clamp01(f) + step);
  const Vec2 chord = Evaluate(ParameterAt(hi * length_)) - Evaluate(ParameterAt(lo * length_));
  const float l = chord.Length();
  return l > 0 ? chord / l : Vec2{0, 1};
}

float SplinePath::DirectionAt(float f) const {
  const Vec2 t = TangentAt(f);
  float degrees = std::atan2(t.y, t.x) * kRad2Deg - 90.0f;
  if (degrees <= -180.0f) degrees += 360.0f;
  return degrees;
}

}  // namespace engine
