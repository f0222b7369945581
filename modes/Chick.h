#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactListener2D.h"

namespace engine {
class Bone;
class CircleCollider2D;
class BoxCollider2D;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace grainfall {

/// A target of the feeding mode: a small bird in one of the player's owned skins on a platform
/// along the field's edge. While hungry it runs along its platform toward the nearest shot its
/// proximity area reports and stretches its head toward it; the first shot that touches it feeds
/// it. The chick's node stands on the platform's middle, its x axis along the platform.
class Chick : public engine::Component, public engine::ContactListener2D {
 public:
  /// The parts of one chick, made by the chick template.
  struct Parts {
    engine::Node* body = nullptr;  ///< the skeleton (bird rig); its position is the chick's place
    engine::Node* dummy = nullptr;  ///< child of body: where the head reaches
    engine::Node* leftDummy = nullptr;
    engine::Node* rightDummy = nullptr;
    engine::Node* bottomDummy = nullptr;  ///< below the platform, out of sight
    engine::Node* platform = nullptr;     ///< sprite and box collider, one unit wide at scale 1
    std::vector<std::string> eatSounds;
  };
  /// Where the head rests and how far the neck stretches from there, in rig units.
  static constexpr float kHeadRestY = 2.0f;
  static constexpr float kNeckReach = 0.75f;
  /// Units per second a hungry chick runs along its platform.
  static constexpr float kRunSpeed = 2.0f;
  /// The touch area of the chick's body, in the chick's units, from its feet.
  static constexpr float kBodyRadius = 0.34f;
  static constexpr float kBodyCenterY = 0.32f;
  /// Platform tint while the chick waits to be fed (white once it has eaten).
  static constexpr engine::Color kHungryTint = engine::Color::Hex(0xffb84d);

  explicit Chick(const Parts& parts);

  void Init(float sizeValue);
  void AddTarget(engine::Node* target);
  void RemoveTarget(engine::Node* target);
  /// World position of the point below the platform the chick comes from and sinks to.
  engine::Vec3 GetBottom() const;
  bool IsActive() const { return isActive; }
  const std::string& GetSkinName() const { return skinName; }
  float GetSize() const { return size; }
  /// World centre of the body's touch area (where a shot feeds the chick), and its radius.
  engine::Vec2 HitCenter() const;
  float HitRadius() const;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void WriteSnapshot(nlohmann::json& root) const override;
  /// This chick's entry of the snapshot's list of chicks.
  nlohmann::json Describe() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::SkeletonAnimation* Skeleton() const;
  std::string CurrentAnimation() const;
  void SetAnimation(const std::string& name, bool loop);
  /// Puts `dummy` at `local` (body space) and the head bone there, within the neck's reach.
  void ReachFor(engine::Vec3 local);
  /// The nearest target still alive, or null (then the list is emptied).
  engine::Node* NearestTarget(float& dist);
  bool TryStep(engine::Node& trial, float direction, engine::Vec3 target, float dist);
  void ApplySize();
  /// The body's touch area follows the body along the platform.
  void FollowBody();

  engine::Ref<engine::Node> body, dummy, leftDummy, rightDummy, bottomDummy, platform;
  std::vector<std::string> eatSounds;
  bool isActive = true;
  engine::Bone* targetBone = nullptr;  ///< owned by body's skeleton, which lives as long as this chick
  std::vector<engine::Ref<engine::Node>> targets;
  float size = 1;
  std::string skinName;
};

}  // namespace grainfall
