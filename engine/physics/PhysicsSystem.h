#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The 2D physics of the loaded scene: one world, stepped at the engine's fixed steps, whose
/// contacts reach ContactListener2D components after the steps (never from inside the world).
///
/// Contact rules, as in the component engines the game's rules were written for:
/// - a contact needs a moving body: a dynamic body against anything, or a kinematic body (or a
///   fully frozen dynamic one) against a trigger; two static colliders never meet;
/// - events go to the listeners on the collider's node and on its Rigidbody2D's node, including
///   disabled listener components, but not to listeners on inactive nodes;
/// - a collider or body that is deactivated or disabled leaves the world at once; the colliders
///   it touched get their exit at the next dispatch (after the next fixed steps, or within the
///   running dispatch when a handler did it), with `other` the collider that left;
/// - a destroyed collider leaves silently at the end of its frame: nobody hears an exit from a
///   collider that no longer exists;
/// - a scene unload throws the world away with its pending events; bodies of nodes kept across
///   the load are rebuilt in the new world.
/// Bodies never sleep, so a trigger moved onto a resting body still reports it.
class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The engine's physics system, or null when none was installed.
  static PhysicsSystem* Find();
  /// Adds the physics system to the engine unless it has one (start-up; tests' set-up).
  static PhysicsSystem& Install();

  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
  Vec2 GetGravity() const { return gravity_; }
  void SetGravity(Vec2 gravity);

  /// Colliders whose shapes contain the point / overlap the circle, nodes moved by code since
  /// the last step included. The pointers are valid for the current call only.
  std::vector<Collider2D*> OverlapPoint(Vec2 point);
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius);

  /// Bodies in the world, static colliders' own bodies included (diagnostics and tests).
  int BodyCount() const;

  void FixedStep(float dt) override;
  void AfterFixedSteps() override;
  void OnSceneUnloaded() override;

  // For Rigidbody2D and Collider2D: they join when enabled on an active node, leave when not.
  void AddRigidbody(Rigidbody2D& body);
  void RemoveRigidbody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  /// The contact pairs and queued events (a body changing type holds its pairs meanwhile).
  ContactTracker& Contacts() { return contacts_; }
  /// Logged when a physics component is enabled with no system installed.
  static void ReportMissing();

 private:
  class ContactRecorder;

  void CreateWorld();
  void DestroyWorld();
  void SyncFromNodes();
  void SyncCollider(Collider2D& collider);
  void AttachCollider(Collider2D& collider);
  void DetachCollider(Collider2D& collider, bool rebuilding);
  void RebuildCollider(Collider2D& collider);
  void ReattachColliders();
  void FindKinematicTriggerPairs();
  Rigidbody2D* CarrierOf(const Collider2D& collider) const;
  ColliderGeometry PlaceShape(const Collider2D& collider, const Rigidbody2D* carrier) const;

  Vec2 gravity_ = kDefaultGravity;
  ContactTracker contacts_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;     ///< registered, in order of joining
  std::vector<Collider2D*> colliders_;  ///< registered, in order of joining
};

}  // namespace engine
