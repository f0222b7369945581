/*
 * Derives a bone's skeleton-space transform from its local pose and its parent.
 */
#include "engine/anim/Bone.h"

namespace engine {

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

void Bone::UpdateWorldTransform() {
  Affine2 local = Affine2::Trs({x, y}, rotation, {scaleX, scaleY});
  world_ = parent_ ? parent_->world_ * local : local;
}

void Bone::SetWorldPosition(Vec2 point) {
  Vec2 local = parent_ ? parent_->world_.Inverse().Apply(point) : point;
  x = local.x;
  y = local.y;
  // Only the translation is refreshed; the rotation and scale in world_ stay as last computed.
  world_.tx = point.x;
  world_.ty = point.y;
}

}  // namespace engine
