/*
 * Describes a circle collider's shape; a new radius only marks it for rebuilding.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeChanged();
}

ColliderGeometry CircleCollider2D::Describe(Vec2 center, float angle, Vec2 absScale) const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Circle;
  g.center = center;
  g.angle = angle;
  // Radius 0.5 on a node scaled 2 by 3 gives 1.5.
  g.radius = std::fabs(radius_) * std::max(absScale.x, absScale.y);
  return g;
}

}  // namespace engine
