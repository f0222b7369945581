#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "screens/FootprintsPool.h"

namespace engine {
class AudioClip;
class SkeletonAnimation;
struct AnimationEvent;
}  // namespace engine

namespace grainfall {

class Gameplay;

/// Leaves a footprint where an animated bird sets its foot down: on each animation event named
/// `stepEvent` of `henSkeleton` (while the level controller, if any, is not paused) a copy of
/// `stepPrefab` appears at this object's place in the world, turned by its angle ± 10°, and
/// `stepSound` plays. Put it on a node that follows the feet; the copies stay where they were left
/// (on a level's turning seed holder, they turn with it), and faded copies are pressed again.
class StepSpawner : public engine::Component {
 public:
  StepSpawner(engine::SkeletonAnimation* henSkeleton, engine::Template stepPrefab,
              std::shared_ptr<const engine::AudioClip> stepSound, std::string stepEvent);

  int StepsSpawned() const { return steps; }

 protected:
  void Start() override;

 private:
  void OnEvent(const engine::AnimationEvent& event);
  /// What the prints are pressed into: the level's seed holder, or none (the world).
  static engine::Node* Ground(Gameplay* gameplay);

  engine::Ref<engine::SkeletonAnimation> henSkeleton;
  FootprintsPool stepPrints;
  std::shared_ptr<const engine::AudioClip> stepSound;
  std::string stepEvent;
  int steps = 0;
};

}  // namespace grainfall
