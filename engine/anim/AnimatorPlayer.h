#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"

namespace engine {

/// Plays the named states of an AnimatorController: one state at a time, from its start on
/// Play(), advancing by Update(dt × speed). Knows nothing of nodes: Sample() gives the keyed
/// values, which the Animator component writes to its node.
class AnimatorPlayer {
 public:
  explicit AnimatorPlayer(std::shared_ptr<const AnimatorController> controller);

  /// Plays the state from `normalizedTime` (0 = its start; always restarts, even the current
  /// state). An unknown name logs a warning once and keeps the current state; returns false.
  bool Play(std::string_view stateName, float normalizedTime = 0);
  void Update(float dt);

  /// The state playing, or nullptr before the first Play().
  const AnimatorState* CurrentState() const { return state_; }
  bool IsInState(std::string_view stateName) const { return state_ && state_->name == stateName; }
  /// Seconds since the state started.
  float StateTime() const { return time_; }
  /// StateTime over the state's duration; keeps growing past 1 while a state loops.
  float NormalizedTime() const;
  /// True once a state played once has reached its end.
  bool IsFinished() const;
  /// The keyed values now (empty before the first Play()).
  AnimatorPose Sample() const;

  const AnimatorController& Controller() const { return *controller_; }

  float speed = 1;

 private:
  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  float time_ = 0;
};

}  // namespace engine
