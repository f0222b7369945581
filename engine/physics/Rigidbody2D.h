#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2World;

namespace engine {

class Node;

enum class BodyType2D {
  Dynamic,    ///< moved by gravity, forces and contacts
  Kinematic,  ///< moved only by its velocity or by code; pushes dynamic bodies
  Static,     ///< does not move by itself
};

/// Motion a dynamic body is kept from making. Freezing both position axes holds the body still
/// (it then pushes like a kinematic body and still reports triggers).
struct RigidbodyConstraints2D {
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezeRotation = false;
  static constexpr RigidbodyConstraints2D None() { return {}; }
  static constexpr RigidbodyConstraints2D FreezeAll() { return {true, true, true}; }
  constexpr bool operator==(const RigidbodyConstraints2D&) const = default;
};

/// A physics body for its node: the node's world position and rotation are written from the body
/// after each fixed step, and a node moved by code (or by its parent) takes its body along before
/// the next step. Colliders on the node and its descendants move with it.
/// Settings may be changed at any time; they are kept while the node is inactive.
class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(BodyType2D type = BodyType2D::Dynamic) : type_(type) {}
  ~Rigidbody2D() override;

  BodyType2D GetBodyType() const { return type_; }
  void SetBodyType(BodyType2D type);

  /// World units per second.
  Vec2 GetVelocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise positive.
  float GetAngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float GetGravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  RigidbodyConstraints2D GetConstraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool IsRotationFrozen() const { return constraints_.freezeRotation; }
  void SetFreezeRotation(bool freeze);
  /// Continuous collision against other dynamic bodies (never against triggers: use overlap
  /// queries for small fast shots).
  bool IsBullet() const { return isBullet_; }
  void SetBullet(bool bullet);
  /// Mass of a dynamic body, whatever the size of its colliders (default 1).
  float GetMass() const { return mass_; }
  void SetMass(float mass);
  /// Linear and angular damping per second (defaults 0 and 0.05).
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// A force for the next fixed step (dynamic bodies only).
  void AddForce(Vec2 force);
  /// An instant change of momentum (dynamic bodies only).
  void AddImpulse(Vec2 impulse);
  /// Moves the body to `position` over the next fixed step, sweeping through what lies between.
  void MovePosition(Vec2 position);
  /// Turns the body to `degrees` over the next fixed step.
  void MoveRotation(float degrees);

  /// The body's pose as the simulation has it.
  Vec2 GetPosition() const;
  float GetRotation() const;
  /// Is the body in the physics world (active, enabled and a PhysicsSystem present)?
  bool IsSimulated() const { return body_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  struct Pose {
    Vec2 position;
    float angle = 0;  ///< radians
    bool NearlyEquals(const Pose& o) const;
  };
  static Pose PoseOf(const Node& node);

  void CreateBody(b2World& world);
  void ApplyMass();
  void ApplyType();
  bool EffectiveDynamic() const;
  void BeforeStep(float dt);
  void AfterStep();
  void PushPoseIfMoved();

  BodyType2D type_;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  RigidbodyConstraints2D constraints_{};
  bool isBullet_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;

  // Owned by the PhysicsSystem while registered.
  bool registered_ = false;
  b2Body* body_ = nullptr;
  Pose syncedPose_{};  ///< the node's world pose when last written from or pushed to the body
  std::optional<Vec2> moveTarget_;
  std::optional<float> rotateTarget_;  ///< radians
  Vec2 velocityBeforeMove_{};
  float angularVelocityBeforeMove_ = 0;
  bool restoreVelocity_ = false;
  bool restoreAngularVelocity_ = false;
  Vec2 frozenPosition_{};
};

}  // namespace engine
