/*
 * Keeps a node and its Box2D body in step. Settings go into fields first and reach the body only
 * while one exists, so CreateBody can build a new body from them. Around a world step,
 * PushPoseIfMoved carries node moves into the body, BeforeStep turns pending targets into
 * velocities, and AfterStep restores the old velocities and writes the new pose to the node.
 * BeforeStep and AfterStep must bracket a single step, because they share the saved velocities and
 * the frozen position. Callers work in degrees, while the body and the stored poses use radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

constexpr float kPoseTolerance = 1e-6f;
// Floor for the mass given to Box2D: a mass of zero or below becomes 0.0001.
constexpr float kMinMass = 1e-4f;
// A dynamic body with no shapes still needs a rotational inertia: that of a disc of radius 0.5.
constexpr float kShapelessInertiaPerMass = 0.5f * 0.5f * 0.5f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType B2TypeOf(BodyType2D type, bool effectiveDynamic) {
  if (type == BodyType2D::Static) return b2_staticBody;
  return effectiveDynamic ? b2_dynamicBody : b2_kinematicBody;
}

}  // namespace

// One tolerance serves both world units and radians. Angles are not wrapped, so 0 and a full turn
// count as different poses.
bool Rigidbody2D::Pose::NearlyEquals(const Pose& o) const {
  return Vec2::Distance(position, o.position) <= kPoseTolerance && std::fabs(angle - o.angle) <= kPoseTolerance;
}

Rigidbody2D::Pose Rigidbody2D::PoseOf(const Node& node) {
  return {node.GetPosition().xy(), node.GetRotation() * kDeg2Rad};
}

Rigidbody2D::~Rigidbody2D() {
  // Normally gone at OnDisable; this covers a body freed while still in the world.
  if (!registered_) return;
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->RemoveRigidbody(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Find()) {
    system->AddRigidbody(*this);
  } else {
    PhysicsSystem::ReportMissing();
  }
}

// The velocities must be read before the body leaves the world, since the getters take them from
// the live body.
void Rigidbody2D::OnDisable() {
  if (!registered_) return;
  // The motion is kept for when the body comes back.
  velocity_ = GetVelocity();
  angularVelocity_ = GetAngularVelocity();
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->RemoveRigidbody(*this);
}

// ---------------------------------------------------------------- world glue

bool Rigidbody2D::EffectiveDynamic() const {
  // A dynamic body frozen on both axes cannot be pushed: it is simulated as a kinematic body at
  // rest, which still pushes others and still reports the triggers it touches.
  return type_ == BodyType2D::Dynamic && !(constraints_.freezePositionX && constraints_.freezePositionY);
}

void Rigidbody2D::CreateBody(b2World& world) {
  Pose pose = PoseOf(GetNode());
  b2BodyDef def;
  def.type = B2TypeOf(type_, EffectiveDynamic());
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  // A fully frozen body is created as kinematic, and a kinematic body would drift at any velocity
  // it was given, so the stored one is withheld.
  bool heldStill = type_ == BodyType2D::Dynamic && !EffectiveDynamic();
  if (!heldStill) def.linearVelocity = ToB2(velocity_);
  if (!constraints_.freezeRotation) def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.gravityScale = gravityScale_;
  def.fixedRotation = constraints_.freezeRotation;
  def.bullet = isBullet_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world.CreateBody(&def);
  // The body starts at the node's pose, so the next PushPoseIfMoved sees no move.
  syncedPose_ = pose;
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || body_->GetType() != b2_dynamicBody) return;
  // Recomputes mass from the attached shapes, dropping an earlier override; otherwise the scaling
  // below would start from already scaled values.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  float mass = std::max(mass_, kMinMass);
  if (data.mass > 0) {
    // Keep the shapes' centre and distribution, scaled to the mass asked for (I is about the origin).
    float offset2 = b2Dot(data.center, data.center);
    float aboutCenter = data.I - data.mass * offset2;
    data.I = aboutCenter * (mass / data.mass) + mass * offset2;
  } else {
    data.center.SetZero();
    data.I = mass * kShapelessInertiaPerMass;
  }
  data.mass = mass;
  body_->SetMassData(&data);
}

void Rigidbody2D::ApplyType() {
  if (body_ == nullptr) return;
  PhysicsSystem* system = PhysicsSystem::Find();
  if (system == nullptr) return;
  // Box2D destroys a body's contacts when its type changes, so this scope must outlive the SetType
  // call below.
  ContactTracker::RebuildScope keepPairs(system->Contacts());
  b2BodyType type = B2TypeOf(type_, EffectiveDynamic());
  if (body_->GetType() != type) body_->SetType(type);
  if (type_ == BodyType2D::Dynamic && !EffectiveDynamic()) body_->SetLinearVelocity(b2Vec2_zero);
  if (body_->IsFixedRotation() != constraints_.freezeRotation) body_->SetFixedRotation(constraints_.freezeRotation);
  if (constraints_.freezeRotation) body_->SetAngularVelocity(0);
  // Has to come last: SetType and SetFixedRotation both make Box2D recompute the mass from the
  // shapes, which loses the configured one.
  ApplyMass();
}

// Compares the node with its own last synced pose, not with the body, so only moves made outside
// the simulation count. Such a move is a teleport: nothing in between is swept.
void Rigidbody2D::PushPoseIfMoved() {
  if (body_ == nullptr) return;
  Pose now = PoseOf(GetNode());
  if (now.NearlyEquals(syncedPose_)) return;
  body_->SetTransform(ToB2(now.position), now.angle);
  syncedPose_ = now;
}

// Without a body this returns before reading the targets, so they stay pending.
void Rigidbody2D::BeforeStep(float dt) {
  restoreVelocity_ = restoreAngularVelocity_ = false;
  if (body_ == nullptr) return;
  if (moveTarget_) {
    if (body_->GetType() == b2_staticBody) {
      body_->SetTransform(ToB2(*moveTarget_), body_->GetAngle());
    } else {
      velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
      // The velocity that covers the distance in exactly one step: from x = 1 to x = 1.5 with dt =
      // 0.02 it is 25 units per second. AfterStep puts the earlier velocity back, so changes the
      // step made to it are dropped.
      body_->SetLinearVelocity(ToB2((*moveTarget_ - FromB2(body_->GetPosition())) / dt));
      restoreVelocity_ = true;
    }
    moveTarget_.reset();
  }
  if (rotateTarget_) {
    if (body_->GetType() == b2_staticBody) {
      body_->SetTransform(body_->GetPosition(), *rotateTarget_);
    } else if (!constraints_.freezeRotation) {
      angularVelocityBeforeMove_ = body_->GetAngularVelocity();
      body_->SetAngularVelocity((*rotateTarget_ - body_->GetAngle()) / dt);
      restoreAngularVelocity_ = true;
    }
    rotateTarget_.reset();
  }
  // Runs after the move target is applied, so a target cannot push the body along its frozen axis.
  if (EffectiveDynamic() && (constraints_.freezePositionX || constraints_.freezePositionY)) {
    frozenPosition_ = FromB2(body_->GetPosition());
    b2Vec2 v = body_->GetLinearVelocity();
    if (constraints_.freezePositionX) v.x = 0;
    if (constraints_.freezePositionY) v.y = 0;
    body_->SetLinearVelocity(v);
  }
}

void Rigidbody2D::AfterStep() {
  if (body_ == nullptr) return;
  // Restoring comes before the freeze below, which then also clears the restored velocity on the
  // held axis.
  if (restoreVelocity_) body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
  if (restoreAngularVelocity_) body_->SetAngularVelocity(angularVelocityBeforeMove_);
  if (EffectiveDynamic() && (constraints_.freezePositionX || constraints_.freezePositionY)) {
    // One axis held: contacts may have nudged it during the step; put it back.
    b2Vec2 p = body_->GetPosition();
    b2Vec2 v = body_->GetLinearVelocity();
    if (constraints_.freezePositionX) p.x = frozenPosition_.x, v.x = 0;
    if (constraints_.freezePositionY) p.y = frozenPosition_.y, v.y = 0;
    body_->SetTransform(p, body_->GetAngle());
    body_->SetLinearVelocity(v);
  }
  if (body_->GetType() == b2_staticBody) return;

  // Write the pose only where the body moved, so that resting nodes keep their exact values.
  Node& node = GetNode();
  Vec2 position = FromB2(body_->GetPosition());
  float angle = body_->GetAngle();
  if (Vec2::Distance(position, syncedPose_.position) > kPoseTolerance)
    node.SetPosition({position, node.GetPosition().z});
  if (std::fabs(angle - syncedPose_.angle) > kPoseTolerance) node.SetRotation(angle * kRad2Deg);
  // Read back from the node rather than copied from the body, so rounding in the node's
  // conversions is not mistaken for a move by the next PushPoseIfMoved. Movement below the
  // tolerance is not lost: it adds up against the old pose until it is large enough to write.
  syncedPose_ = PoseOf(node);
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (type == type_) return;
  type_ = type;
  ApplyType();
}

Vec2 Rigidbody2D::GetVelocity() const { return body_ != nullptr ? FromB2(body_->GetLinearVelocity()) : velocity_; }

// The value is stored even when the body cannot take it now, and CreateBody may use it later.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_ == nullptr || type_ == BodyType2D::Static) return;
  if (type_ == BodyType2D::Dynamic && !EffectiveDynamic()) return;  // held still
  body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::GetAngularVelocity() const {
  return body_ != nullptr ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_ == nullptr || type_ == BodyType2D::Static || constraints_.freezeRotation) return;
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  ApplyType();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  RigidbodyConstraints2D c = constraints_;
  c.freezeRotation = freeze;
  SetConstraints(c);
}

void Rigidbody2D::SetBullet(bool bullet) {
  isBullet_ = bullet;
  if (body_ != nullptr) body_->SetBullet(bullet);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_ != nullptr) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_ != nullptr) body_->SetAngularDamping(drag);
}

// ---------------------------------------------------------------- motion

void Rigidbody2D::AddForce(Vec2 force) {
  // Dropped when there is no body. Box2D ignores forces on bodies that are not dynamic, which
  // includes a fully frozen one.
  if (body_ != nullptr) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (body_ != nullptr) body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

// Only recorded here and used up by the next BeforeStep that has a body; a later call before then
// replaces the target.
void Rigidbody2D::MovePosition(Vec2 position) { moveTarget_ = position; }

// The angle is not wrapped: from 0, a target of 350 turns 350 degrees forward, not 10 back.
void Rigidbody2D::MoveRotation(float degrees) { rotateTarget_ = degrees * kDeg2Rad; }

Vec2 Rigidbody2D::GetPosition() const {
  return body_ != nullptr ? FromB2(body_->GetPosition()) : GetNode().GetPosition().xy();
}

float Rigidbody2D::GetRotation() const {
  return body_ != nullptr ? body_->GetAngle() * kRad2Deg : GetNode().GetRotation();
}

}  // namespace engine
