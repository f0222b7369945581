#pragma once

namespace engine {

/// How a keyframe eases into the next one. Stepped holds the value until the next key; Bezier is a
/// cubic timing curve from (0, 0) to (1, 1) through two control points, as in CSS transitions.
struct Curve {
  enum class Type { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  static constexpr Curve Linear() { return {}; }
  static constexpr Curve Stepped() { return {Type::Stepped}; }
  static constexpr Curve Bezier(float cx1, float cy1, float cx2, float cy2) {
    return {Type::Bezier, cx1, cy1, cx2, cy2};
  }
  static constexpr Curve EaseIn() { return Bezier(0.42f, 0, 1, 1); }
  static constexpr Curve EaseOut() { return Bezier(0, 0, 0.58f, 1); }
  static constexpr Curve EaseInOut() { return Bezier(0.42f, 0, 0.58f, 1); }

  /// Maps the linear progress p in [0, 1] between two keys to the eased progress.
  float Ease(float p) const;
};

}  // namespace engine
