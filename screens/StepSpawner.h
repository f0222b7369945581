#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class AudioClip;
class SkeletonAnimation;
struct AnimationEvent;
}  // namespace engine

namespace grainfall {

/// Leaves a footprint where an animated bird sets its foot down: on each animation event named
/// `stepEvent` of `henSkeleton` (while the level controller, if any, is not paused) a copy of
/// `stepPrefab` appears at this object's place, turned by its angle ± 10°, and `stepSound` plays.
/// Put it on a node that follows the foot; the copies go under this node's parent.
class StepSpawner : public engine::Component {
 public:
  StepSpawner(engine::SkeletonAnimation* henSkeleton, engine::Template stepPrefab,
              std::shared_ptr<const engine::AudioClip> stepSound, std::string stepEvent);

  int StepsSpawned() const { return steps; }

 protected:
  void Start() override;

 private:
  void OnEvent(const engine::AnimationEvent& event);

  engine::Ref<engine::SkeletonAnimation> henSkeleton;
  engine::Template stepPrefab;
  std::shared_ptr<const engine::AudioClip> stepSound;
  std::string stepEvent;
  int steps = 0;
};

}  // namespace grainfall
