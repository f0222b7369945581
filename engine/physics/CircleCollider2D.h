#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle of `radius` (local units) centred on the offset; scaled by the larger of the node's
/// world x and y scales, so it stays a circle on a stretched node.
class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);

 private:
  ColliderGeometry Describe(Vec2 center, float angle, Vec2 absScale) const override;
  float radius_;
};

}  // namespace engine
