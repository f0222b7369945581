#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/AnimatorPlayer.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays named states ("Base Layer.CameraShake") on its node: each frame while active and enabled
/// the animation system advances it and writes the keyed local position, rotation and scale to the
/// node (a state played once keeps writing its last values). Keyed colours go to `onApply`, which
/// whoever owns the node's look wires up. Disable it to move the node from code; it resumes where
/// it was when enabled again.
class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  /// Plays the state from its start (or from `normalizedTime`); unknown names warn once.
  bool Play(std::string_view stateName, float normalizedTime = 0) { return player_.Play(stateName, normalizedTime); }
  bool IsInState(std::string_view stateName) const { return player_.IsInState(stateName); }
  bool IsFinished() const { return player_.IsFinished(); }
  float NormalizedTime() const { return player_.NormalizedTime(); }
  AnimatorPlayer& Player() { return player_; }

  /// Advances by dt × the player's speed and writes the keyed values; the engine calls it.
  void Advance(float dt);
  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "animators"; }

  /// Called after the transform is written, with every keyed value (for colour and alpha).
  std::function<void(const AnimatorPose&)> onApply;

 protected:
  void Awake() override;

 private:
  void ApplyPose(const AnimatorPose& pose);

  AnimatorPlayer player_;
};

}  // namespace engine
