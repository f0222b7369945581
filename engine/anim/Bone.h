#pragma once
#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

/// A bone of a posed skeleton. The local pose (x, y, rotation, scale) is public: animations write
/// it and game code may move bones the animations do not key. "World" here means skeleton space,
/// the local space of the node that shows the skeleton; world values are those of the last
/// Skeleton::UpdateWorldTransform().
class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

  const BoneData& Data() const { return *data_; }
  const std::string& Name() const { return data_->name; }
  Bone* Parent() const { return parent_; }

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  void SetToSetupPose();
  /// Composes the parent's world transform with the local pose; the parent must be current.
  void UpdateWorldTransform();

  const Affine2& WorldTransform() const { return world_; }
  Vec2 WorldPosition() const { return {world_.tx, world_.ty}; }
  float WorldRotation() const { return world_.RotationDegrees(); }

  /// Converts a skeleton-space point into this bone's own space, and back.
  Vec2 WorldToLocal(Vec2 point) const { return world_.Inverse().Apply(point); }
  Vec2 LocalToWorld(Vec2 point) const { return world_.Apply(point); }
  /// Sets x, y so the bone's origin lands on a skeleton-space point (through its parent's space).
  /// Its own world position updates at once; its children follow at the next world update.
  void SetWorldPosition(Vec2 point);

 private:
  const BoneData* data_;
  Bone* parent_;
  Affine2 world_;
};

}  // namespace engine
