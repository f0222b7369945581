/*
 * Owns the Box2D world and keeps it in step with the nodes. Bodies and colliders register here;
 * each registered collider gets one fixture, either on the nearest Rigidbody2D's body or on a
 * static body of its own. A fixed step syncs from the nodes, steps the world and lets the
 * ContactTracker compare pairs, while AfterFixedSteps delivers the events once the world is
 * unlocked. Queries run the same sync first, so they see nodes where they are now.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D's recommended iterations: stable stacks at a 50 Hz step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shapes thinner than the solver's slop turn into zero-area polygons with no mass; a collider
// scaled to nothing (a pop-in animation) stays a tiny shape instead.
constexpr float kMinExtent = b2_linearSlop;

// Limits ReportMissing to one log line; constructing a PhysicsSystem arms it again.
bool missingReported = false;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

// Reads back the pointer that AttachCollider put in the fixture's user data.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

/// Adapts a lambda to Box2D's broad-phase query.
class QueryAdapter : public b2QueryCallback {
 public:
  explicit QueryAdapter(std::function<void(b2Fixture*)> visit) : visit_(std::move(visit)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    visit_(fixture);
    // True asks Box2D to go on to the next fixture; false would end the query at the first one.
    return true;
  }

 private:
  std::function<void(b2Fixture*)> visit_;
};

// A node's world pose in the units Box2D uses, with the angle converted from degrees.
struct Frame {
  Vec2 position;
  float angle = 0;  // radians
};

Frame FrameOf(const Node& node) { return {node.GetPosition().xy(), node.GetRotation() * kDeg2Rad}; }

}  // namespace

/// Records the world's contacts; never acts on them (the world is locked while it reports).
class PhysicsSystem::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(ContactTracker& tracker) : tracker_(tracker) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // One sensor is enough to make the pair a trigger pair.
    tracker_.Begin(*ColliderOf(a), *ColliderOf(b), a->IsSensor() || b->IsSensor());
  }
  void EndContact(b2Contact* contact) override {
    tracker_.End(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()));
  }

 private:
  ContactTracker& tracker_;
};

// ---------------------------------------------------------------- lifetime

PhysicsSystem::PhysicsSystem() : recorder_(std::make_unique<ContactRecorder>(contacts_)) {
  missingReported = false;
  CreateWorld();
}

PhysicsSystem::~PhysicsSystem() { DestroyWorld(); }

PhysicsSystem* PhysicsSystem::Find() { return Engine::Get().GetSystem<PhysicsSystem>(); }

PhysicsSystem& PhysicsSystem::Install() {
  // Calling this again returns the system already installed, so there is one world to register
  // with.
  if (PhysicsSystem* existing = Find()) return *existing;
  auto owned = std::make_unique<PhysicsSystem>();
  PhysicsSystem& system = *owned;
  Engine::Get().AddSystem(std::move(owned));
  return system;
}

void PhysicsSystem::ReportMissing() {
  if (missingReported) return;
  missingReported = true;
  Log::Error("a physics component was enabled but no PhysicsSystem is installed; it will not move or collide");
}

void PhysicsSystem::CreateWorld() {
  world_ = std::make_unique<b2World>(ToB2(gravity_));
  // The world stores only a raw pointer. The recorder is built before the first world and reused
  // for later ones, so it must outlive them.
  world_->SetContactListener(recorder_.get());
  // Bodies stay awake, so resting ones are simulated in every step too.
  world_->SetAllowSleeping(false);
}

void PhysicsSystem::DestroyWorld() {
  // The world frees its bodies and fixtures without reporting ends; forget them on our side.
  for (Rigidbody2D* body : bodies_) {
    body->velocity_ = body->GetVelocity();  // a body kept across a load keeps its motion
    body->angularVelocity_ = body->GetAngularVelocity();
    body->body_ = nullptr;
    body->registered_ = false;
  }
  for (Collider2D* collider : colliders_) {
    collider->fixture_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->attached_ = nullptr;
    collider->registered_ = false;
  }
  // Clears reported_ as well, so pairs from the old world produce no exit events.
  contacts_.Clear();
  world_.reset();
}

void PhysicsSystem::OnSceneUnloaded() {
  // What is still registered belongs to nodes kept across the load: rebuild it in a new world.
  std::vector<Rigidbody2D*> keptBodies = bodies_;
  // Copies are needed because the member lists are cleared and then refilled by the Add calls
  // below.
  std::vector<Collider2D*> keptColliders = colliders_;
  DestroyWorld();
  // DestroyWorld resets the registered flags but leaves the lists, so without clearing, each kept
  // object would be listed twice.
  bodies_.clear();
  colliders_.clear();
  CreateWorld();
  // Bodies go first, so that the colliders find their carriers on the first attach instead of
  // standing static and being rebuilt.
  for (Rigidbody2D* body : keptBodies) AddRigidbody(*body);
  for (Collider2D* collider : keptColliders) AddCollider(*collider);
}

void PhysicsSystem::SetGravity(Vec2 gravity) {
  gravity_ = gravity;
  world_->SetGravity(ToB2(gravity));
}

int PhysicsSystem::BodyCount() const { return world_->GetBodyCount(); }

// ---------------------------------------------------------------- registration

void PhysicsSystem::AddRigidbody(Rigidbody2D& body) {
  if (body.registered_) return;
  body.registered_ = true;
  bodies_.push_back(&body);
  // Must come before ReattachColliders: CarrierOf skips a Rigidbody2D whose body_ is still null.
  body.CreateBody(*world_);
  ReattachColliders();
}

void PhysicsSystem::RemoveRigidbody(Rigidbody2D& body) {
  if (!body.registered_) return;
  // Colliders leave before the body is destroyed, because Box2D frees a body's fixtures with it
  // and fixture_ would be left dangling.
  for (Collider2D* collider : colliders_)
    if (collider->attached_ == &body) DetachCollider(*collider, false);
  if (body.body_ != nullptr) world_->DestroyBody(body.body_);
  // Cleared before reattaching, so CarrierOf passes over this body and looks further up.
  body.body_ = nullptr;
  body.registered_ = false;
  std::erase(bodies_, &body);
  ReattachColliders();  // colliders still enabled fall back to the next body up, or stand static
}

void PhysicsSystem::AddCollider(Collider2D& collider) {
  if (collider.registered_) return;
  collider.registered_ = true;
  colliders_.push_back(&collider);
  // The attach may return without a fixture, for instance on an inactive collider. The collider
  // stays registered, and SyncCollider tries again.
  AttachCollider(collider);
}

void PhysicsSystem::RemoveCollider(Collider2D& collider) {
  if (!collider.registered_) return;
  DetachCollider(collider, false);
  collider.registered_ = false;
  std::erase(colliders_, &collider);
}

void PhysicsSystem::ReattachColliders() {
  // Touches only colliders with no fixture or with a different nearest body; the others keep their
  // fixtures and contacts.
  for (Collider2D* collider : colliders_)
    if (collider->fixture_ == nullptr || CarrierOf(*collider) != collider->attached_) RebuildCollider(*collider);
}

// ---------------------------------------------------------------- fixtures

Rigidbody2D* PhysicsSystem::CarrierOf(const Collider2D& collider) const {
  // Starts at the collider's own node, so a body there wins over one on a parent.
  for (const Node* node = &collider.GetNode(); node != nullptr; node = node->GetParent()) {
    Rigidbody2D* body = node->GetComponent<Rigidbody2D>();
    if (body != nullptr && body->body_ != nullptr) return body;
  }
  return nullptr;
}

ColliderGeometry PhysicsSystem::PlaceShape(const Collider2D& collider, const Rigidbody2D* carrier) const {
  const Node& node = collider.GetNode();
  // The body's frame is its node's world pose (as it will be after the pre-step push), so the
  // placement never depends on a body pose that code has made stale.
  Frame frame = FrameOf(carrier != nullptr ? carrier->GetNode() : node);
  Vec2 worldCenter = node.WorldMatrix().Apply(collider.offset_);
  Vec2 d = worldCenter - frame.position;
  float c = std::cos(frame.angle), s = std::sin(frame.angle);
  // Turns the world offset by minus the body's angle to express it in the body's frame. For a body
  // at 90 degrees and d = (0, 2), c is 0 and s is 1, which gives (2, 0).
  Vec2 center{c * d.x + s * d.y, -s * d.x + c * d.y};
  Vec3 scale = node.GetLossyScale();
  return collider.Describe(center, node.GetRotation() * kDeg2Rad - frame.angle,
                           {std::fabs(scale.x), std::fabs(scale.y)});
}

void PhysicsSystem::AttachCollider(Collider2D& collider) {
  // Passes true so that the tracker keeps its pairs; inside a RebuildScope the contacts that end
  // here are held.
  DetachCollider(collider, true);
  if (!collider.IsActiveAndEnabled() || collider.IsDestroyPending()) return;  // leaving anyway
  if (world_->IsLocked()) {
    Log::Error("a collider cannot join the physics world from inside a step");
    return;
  }
  Rigidbody2D* carrier = CarrierOf(collider);
  b2Body* body = nullptr;
  if (carrier != nullptr) {
    body = carrier->body_;
  } else {
    Frame frame = FrameOf(collider.GetNode());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(frame.position);
    def.angle = frame.angle;
    body = world_->CreateBody(&def);
    collider.ownBody_ = body;
    // Remembered so that SyncCollider can tell when the node has moved away from its static body.
    collider.ownBodyPosition_ = frame.position;
    collider.ownBodyAngle_ = frame.angle;
  }

  ColliderGeometry g = PlaceShape(collider, carrier);
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (g.kind == ColliderGeometry::Kind::Box) {
    box.SetAsBox(std::max(g.halfExtents.x, kMinExtent), std::max(g.halfExtents.y, kMinExtent), ToB2(g.center),
                 g.angle);
    def.shape = &box;
  } else {
    circle.m_p = ToB2(g.center);
    circle.m_radius = std::max(g.radius, kMinExtent);
    def.shape = &circle;
  }
  def.density = 1;  // the body's mass is set by Rigidbody2D, whatever the shapes' areas
  def.friction = collider.friction_;
  def.restitution = collider.bounciness_;
  def.isSensor = collider.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture_ = body->CreateFixture(&def);
  collider.attached_ = carrier;
  // The baseline that SyncCollider compares later placements with.
  collider.placed_ = g;
  collider.shapeChanged_ = false;
  // Creating a fixture with nonzero density makes Box2D recompute the body's mass from its shapes,
  // so the Rigidbody2D applies its mass again.
  if (carrier != nullptr) carrier->ApplyMass();
}

void PhysicsSystem::DetachCollider(Collider2D& collider, bool rebuilding) {
  // Done before the fixture is destroyed, so the End calls that follow find no pair left to hold
  // or erase.
  if (!rebuilding) contacts_.Forget(collider);
  if (collider.fixture_ != nullptr) {
    b2Body* body = collider.fixture_->GetBody();
    body->DestroyFixture(collider.fixture_);  // ends its contacts: the tracker hears of it
    collider.fixture_ = nullptr;
    // Destroying a fixture also makes Box2D recompute the mass.
    if (collider.attached_ != nullptr) collider.attached_->ApplyMass();
  }
  // A static body exists for this one collider, so it goes too; its fixture was destroyed above.
  if (collider.ownBody_ != nullptr) world_->DestroyBody(collider.ownBody_);
  collider.ownBody_ = nullptr;
  collider.attached_ = nullptr;
}

void PhysicsSystem::RebuildCollider(Collider2D& collider) {
  // Must live across the whole attach, since the old fixture is destroyed inside it. Without it a
  // resize during contact would show as an exit and an enter.
  ContactTracker::RebuildScope scope(contacts_);
  AttachCollider(collider);
}

// ---------------------------------------------------------------- stepping

void PhysicsSystem::SyncCollider(Collider2D& collider) {
  if (collider.fixture_ == nullptr) {
    RebuildCollider(collider);
    return;
  }
  Rigidbody2D* carrier = CarrierOf(collider);
  // Covers a re-parent, an explicit change such as SetSize, and a node scaled or moved relative to
  // its carrier.
  if (carrier != collider.attached_ || collider.shapeChanged_ ||
      !PlaceShape(collider, carrier).NearlyEquals(collider.placed_)) {
    RebuildCollider(collider);
    return;
  }
  // Colliders on a Rigidbody2D are done here; the rest follows a static collider's node. Its
  // placement is relative to that same node, so moving the node needs only a new transform, not a
  // new fixture.
  if (collider.ownBody_ == nullptr) return;
  Frame frame = FrameOf(collider.GetNode());
  if (Vec2::Distance(frame.position, collider.ownBodyPosition_) > 1e-6f ||
      std::fabs(frame.angle - collider.ownBodyAngle_) > 1e-7f) {
    collider.ownBody_->SetTransform(ToB2(frame.position), frame.angle);
    collider.ownBodyPosition_ = frame.position;
    collider.ownBodyAngle_ = frame.angle;
  }
}

void PhysicsSystem::SyncFromNodes() {
  for (Rigidbody2D* body : bodies_) body->PushPoseIfMoved();
  for (Collider2D* collider : colliders_) SyncCollider(*collider);
}

void PhysicsSystem::FixedStep(float dt) {
  // Must precede the step, so that node changes and pending rebuilds are in the world before
  // contacts are computed.
  SyncFromNodes();
  for (Rigidbody2D* body : bodies_) body->BeforeStep(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* body : bodies_) body->AfterStep();
  // Has to run before the tracker's AfterStep, which merges the found pairs into the comparison.
  FindKinematicTriggerPairs();
  contacts_.AfterStep();
}

void PhysicsSystem::AfterFixedSteps() { contacts_.Dispatch(); }

void PhysicsSystem::FindKinematicTriggerPairs() {
  // The world only makes contacts that involve a dynamic body; a kinematic body entering a
  // static or kinematic trigger is found here, by testing the shapes themselves.
  contacts_.ClearFound();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (body == nullptr || body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* mine = body->GetFixtureList(); mine != nullptr; mine = mine->GetNext()) {
      QueryAdapter query([&](b2Fixture* theirs) {
        b2Body* other = theirs->GetBody();
        if (other == body || other->GetType() == b2_dynamicBody) return;  // the world reports those
        // Two solid shapes are ignored here; at least one must be a trigger.
        if (!mine->IsSensor() && !theirs->IsSensor()) return;
        // The query matches bounding boxes only, so the shapes are tested exactly. Child index 0
        // is enough because boxes and circles have a single child.
        if (!b2TestOverlap(mine->GetShape(), 0, theirs->GetShape(), 0, body->GetTransform(), other->GetTransform()))
          return;
        // Two kinematic bodies find each other once from each side; the ordered key folds both
        // finds into one entry.
        contacts_.AddFound(*ColliderOf(mine), *ColliderOf(theirs));
      });
      world_->QueryAABB(&query, mine->GetAABB(0));
    }
  }
}

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> PhysicsSystem::OverlapPoint(Vec2 point) {
  // Picks up nodes moved since the last step. This can rebuild fixtures, and the pairs held by
  // that stay held until the next step.
  SyncFromNodes();
  std::vector<Collider2D*> found;
  b2Vec2 p = ToB2(point);
  b2AABB box;
  // The broad phase takes a box, so the point is padded to 0.0002 units a side; TestPoint below
  // decides with the exact point.
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  QueryAdapter query([&](b2Fixture* fixture) {
    if (fixture->TestPoint(p)) found.push_back(ColliderOf(fixture));
  });
  world_->QueryAABB(&query, box);
  return found;
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircle(Vec2 center, float radius) {
  SyncFromNodes();
  std::vector<Collider2D*> found;
  b2CircleShape circle;
  // A negative radius is treated as zero.
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform at(ToB2(center), b2Rot(0));
  b2AABB box;
  circle.ComputeAABB(&box, at, 0);
  QueryAdapter query([&](b2Fixture* fixture) {
    // The bounding box reaches past the circle at its corners. For radius 1 at the origin, a tiny
    // shape at (0.9, 0.9) lies in the box but about 1.27 away, and is rejected here. Triggers are
    // returned like solid colliders.
    if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform()))
      found.push_back(ColliderOf(fixture));
  });
  world_->QueryAABB(&query, box);
  return found;
}

}  // namespace engine
