/*
 * Joins a posed skeleton and its animation state to a node. Each Advance runs the tracks, writes
 * their result into the skeleton and then recomputes world transforms, so drawables and bone
 * positions read afterwards match the new pose. Bone positions pass through skeleton space on
 * their way to and from the world.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// A skeleton made without its rig shows nothing rather than taking the game down.
std::shared_ptr<const SkeletonData> RigOrEmpty(std::shared_ptr<const SkeletonData> data) {
  if (data) return data;
  Log::Error("a skeleton was made without its rig; it shows nothing (pass the rig built in art/)");
  auto empty = std::make_shared<SkeletonData>();
  empty->name = "missing";
  return empty;
}

}  // namespace

// The state takes the rig from skeleton_, so skeleton_ must stay declared before state_; this also
// gives both the same substitute when the rig is null.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string initialSkin, Form form)
    : initialSkin_(std::move(initialSkin)),
      form_(form),
      skeleton_(RigOrEmpty(std::move(data))),
      state_(skeleton_.SharedData()) {
  if (!initialSkin_.empty()) skeleton_.SetSkin(initialSkin_);
}

void SkeletonAnimation::Awake() { AnimationSystem::EnsureRegistered(); }

void SkeletonAnimation::Advance(float dt) {
  state_.Update(dt * timeScale);
  state_.Apply(skeleton_);
  skeleton_.UpdateWorldTransform();
}

void SkeletonAnimation::Reinitialise() {
  state_.ClearTracks();
  state_.timeScale = 1;
  skeleton_.SetToSetupPose();
  // Follows the pose reset so that the setup attachment names are looked up again in the initial
  // skin.
  skeleton_.SetSkin(initialSkin_);
  skeleton_.color = Color::White();
  skeleton_.UpdateWorldTransform();
}

Vec3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
  Vec2 world = GetNode().TransformPoint(bone.WorldPosition());
  // The rig is flat, so depth comes from the node.
  return {world, GetNode().GetPosition().z};
}

void SkeletonAnimation::SetBoneWorldPosition(Bone& bone, Vec3 world) {
  // Drops z; child bones follow at the next world update.
  bone.SetWorldPosition(GetNode().InverseTransformPoint(world.xy()));
}

void SkeletonAnimation::WriteSnapshot(nlohmann::json& root) const {
  const std::string& name = GetNode().GetName();
  if (name.empty()) return;
  nlohmann::json& all = root["skeletons"];
  if (all.contains(name)) return;  // like the node list: the first of a name wins
  // Starts as an object so that a skeleton with no playing track writes {} instead of null.
  nlohmann::json tracks = nlohmann::json::object();
  for (int i = 0; i < state_.TrackCount(); ++i) {
    const TrackEntry* entry = state_.GetCurrent(i);
    if (!entry) continue;
    tracks[std::to_string(i)] = {{"animation", entry->AnimationName()},
                                 {"loop", entry->loop},
                                 {"trackTime", entry->trackTime},
                                 {"timeScale", entry->timeScale},
                                 {"complete", entry->IsComplete()}};
  }
  all[name] = {{"skin", skeleton_.SkinName()}, {"timeScale", timeScale}, {"tracks", std::move(tracks)}};
}

}  // namespace engine
