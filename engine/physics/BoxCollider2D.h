#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle of `size` (local units, scaled by the node) centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}
  Vec2 GetSize() const { return size_; }
  void SetSize(Vec2 size);

 private:
  ColliderGeometry Describe(Vec2 center, float angle, Vec2 absScale) const override;
  Vec2 size_;
};

}  // namespace engine
