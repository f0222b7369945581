#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A skeleton shown by its node (world form; SkeletonGraphic is the UI form). Holds the shared rig,
/// a posed Skeleton and its AnimationState; the animation system advances it every frame by
/// dt × timeScale, poses the skeleton and fires its events (step 6). The renderer draws
/// CollectDrawables(), whose corners are in this node's local space.
class SkeletonAnimation : public Component {
 public:
  enum class Form { World, Ui };

  /// `initialSkin` is worn from the start and again after each Reinitialise ("" = default skin only).
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string initialSkin = "",
                             Form form = Form::World);

  Skeleton& GetSkeleton() { return skeleton_; }
  const Skeleton& GetSkeleton() const { return skeleton_; }
  AnimationState& GetAnimationState() { return state_; }
  const AnimationState& GetAnimationState() const { return state_; }
  Form GetForm() const { return form_; }

  /// Advances the tracks by dt × timeScale, poses the skeleton and delivers its events. The engine
  /// calls it each frame; call Advance(0) to show a newly set animation in the same frame.
  void Advance(float dt);
  /// Back to the setup pose and the initial skin, untinted, with every track empty and the state's
  /// time scale 1. Callbacks, timeScale and bone pointers stay.
  void Reinitialise();

  /// A bone's position in world units, through this node's transform, and the reverse.
  Vec3 BoneWorldPosition(const Bone& bone) const;
  void SetBoneWorldPosition(Bone& bone, Vec3 world);

  void CollectDrawables(std::vector<SlotDrawable>& out) const { skeleton_.CollectDrawables(out); }
  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "skeletons"; }

  float timeScale = 1;

 protected:
  void Awake() override;

 private:
  std::string initialSkin_;
  Form form_;
  Skeleton skeleton_;
  AnimationState state_;
};

}  // namespace engine
