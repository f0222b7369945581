/*
 * Holds a collider's settings and enters or leaves the physics world as the component is enabled
 * or disabled. Changes of shape, offset or trigger state only set a flag, which PhysicsSystem acts
 * on at its next sync, while friction and bounciness go directly to the live fixture.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
// Absorbs float rounding when PhysicsSystem recomputes a placement, which would otherwise rebuild
// fixtures that have not really changed.
constexpr float kPlacementTolerance = 1e-5f;
bool Near(float a, float b) { return std::fabs(a - b) <= kPlacementTolerance; }
}  // namespace

bool ColliderGeometry::NearlyEquals(const ColliderGeometry& o) const {
  return kind == o.kind && Near(center.x, o.center.x) && Near(center.y, o.center.y) && Near(angle, o.angle) &&
         Near(halfExtents.x, o.halfExtents.x) && Near(halfExtents.y, o.halfExtents.y) && Near(radius, o.radius);
}

Collider2D::~Collider2D() {
  // Normally gone at OnDisable; this covers a collider freed while still in the world.
  if (!registered_) return;
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Find()) {
    system->AddCollider(*this);
  } else {
    PhysicsSystem::ReportMissing();
  }
}

void Collider2D::OnDisable() {
  // PhysicsSystem clears registered_ when it destroys its world, so a collider disabled after that
  // stops here.
  if (!registered_) return;
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  // The stored value is kept as well, because a rebuilt fixture is created from it.
  if (fixture_ != nullptr) fixture_->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (fixture_ != nullptr) fixture_->SetRestitution(bounciness);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // Does no sync itself, and gives false while there is no fixture.
  return fixture_ != nullptr && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

}  // namespace engine
