#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

/// A collider's shape placed in the frame of the body that carries it (world units, radians).
struct ColliderGeometry {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;       ///< in the body's frame
  float angle = 0;   ///< relative to the body
  Vec2 halfExtents;  ///< boxes
  float radius = 0;  ///< circles
  bool NearlyEquals(const ColliderGeometry& o) const;
};

/// A 2D collision shape on a node, scaled by the node's world scale. It moves with the nearest
/// Rigidbody2D on its node or above it; without one it is a static collider (an immovable body
/// that code may still move). A trigger only reports overlaps (OnTriggerEnter2D/Exit2D) and
/// pushes nothing; a solid collider collides and reports OnCollisionEnter2D/Exit2D.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Centre of the shape in the node's local space (scaled with the node).
  Vec2 GetOffset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float GetFriction() const { return friction_; }
  void SetFriction(float friction);
  float GetBounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  /// The body this collider moves with, or null for a static collider (or one not in the world).
  Rigidbody2D* GetAttachedRigidbody() const { return attached_; }
  /// Is the shape in the physics world (active, enabled and a PhysicsSystem present)?
  bool IsInWorld() const { return fixture_ != nullptr; }
  /// Does the shape, as placed at the last step or query, contain this world point?
  bool OverlapPoint(Vec2 worldPoint) const;

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;
  /// Size or shape changed: the fixture is rebuilt before the next step or query.
  void MarkShapeChanged() { shapeChanged_ = true; }

 private:
  friend class PhysicsSystem;
  /// The shape for a collider whose offset lands at `center` in the body's frame, turned by
  /// `angle`, on a node of world scale `absScale` (absolute values).
  virtual ColliderGeometry Describe(Vec2 center, float angle, Vec2 absScale) const = 0;

  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;

  // Owned by the PhysicsSystem while registered.
  bool registered_ = false;
  bool shapeChanged_ = false;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;        ///< the static body of a collider without a Rigidbody2D
  Rigidbody2D* attached_ = nullptr;  ///< the Rigidbody2D whose body holds fixture_
  ColliderGeometry placed_{};
  Vec2 ownBodyPosition_{};
  float ownBodyAngle_ = 0;
};

}  // namespace engine
