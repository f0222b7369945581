/*
 * Describes a box collider's shape; a new size only marks it for rebuilding.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  MarkShapeChanged();
}

ColliderGeometry BoxCollider2D::Describe(Vec2 center, float angle, Vec2 absScale) const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  g.center = center;
  g.angle = angle;
  // Size 2 by 1 at scale 3 gives half extents 3 by 1.5.
  g.halfExtents = {std::fabs(size_.x) * absScale.x * 0.5f, std::fabs(size_.y) * absScale.y * 0.5f};
  return g;
}

}  // namespace engine
