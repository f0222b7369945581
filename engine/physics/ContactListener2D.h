#pragma once

namespace engine {

class Collider2D;

/// Implemented by components that want to hear about 2D contacts of their node's colliders
/// (or of the colliders moving with their node's Rigidbody2D):
///   class Border : public Component, public ContactListener2D { ... };
/// The physics system calls these after the frame's fixed steps, never from inside a step, so
/// handlers may create, move, deactivate or destroy anything. `other` is valid for the call only.
/// Trigger calls are for contacts where either collider is a trigger, collision calls for solid ones.
class ContactListener2D {
 public:
  virtual ~ContactListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
