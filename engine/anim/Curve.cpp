#include "engine/anim/Curve.h"

#include "engine/core/Math.h"

namespace engine {
namespace {

float CubicBezier(float p1, float p2, float t) {
  // B(t) with end points 0 and 1.
  float u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

float Curve::Ease(float p) const {
  p = Clamp01(p);
  switch (type) {
    case Type::Linear: return p;
    case Type::Stepped: return p >= 1 ? 1.0f : 0.0f;
    case Type::Bezier: break;
  }
  // The curve's x is monotonic for control x in [0, 1], so bisection finds t with x(t) = p.
  float lo = 0, hi = 1, t = p;
  for (int i = 0; i < 32; ++i) {
    t = (lo + hi) * 0.5f;
    if (CubicBezier(Clamp01(cx1), Clamp01(cx2), t) < p) lo = t; else hi = t;
  }
  return CubicBezier(cy1, cy2, t);
}

}  // namespace engine
