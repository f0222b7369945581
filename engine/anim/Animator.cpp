/*
 * Turns the states of a shared controller into motion of a node. Waking registers with the
 * animation system and starts the default state; each Advance then moves the player's clock,
 * samples one pose and writes it to the node before passing the same pose to the callback.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

std::shared_ptr<const AnimatorController> ControllerOrEmpty(std::shared_ptr<const AnimatorController> controller) {
  if (controller) return controller;
  Log::Error("an animator was made without its states; it keys nothing (pass its AnimatorController)");
  // The player dereferences its controller unchecked, so null becomes an empty one in which Play
  // finds no state and returns false.
  return std::make_shared<AnimatorController>("missing");
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : player_(ControllerOrEmpty(std::move(controller))) {}

void Animator::Awake() {
  AnimationSystem::EnsureRegistered();
  const std::string& initial = player_.Controller().defaultState;
  // A state chosen through Play before waking is kept, not restarted by the default.
  if (!initial.empty() && !player_.CurrentState()) player_.Play(initial);
}

void Animator::Advance(float dt) {
  player_.Update(dt);
  AnimatorPose pose = player_.Sample();
  if (!pose.Empty()) ApplyPose(pose);
}

void Animator::ApplyPose(const AnimatorPose& pose) {
  Node& node = GetNode();
  node.SetLocalPosition(pose.ApplyToPosition(node.localPosition()));
  if (pose.Has(AnimatedProperty::Rotation)) node.SetLocalRotation(pose.Get(AnimatedProperty::Rotation));
  node.SetLocalScale(pose.ApplyToScale(node.localScale()));
  // Calling a copy lets the handler replace or clear onApply while it runs.
  if (auto callback = onApply) callback(pose);
}

void Animator::WriteSnapshot(nlohmann::json& root) const {
  const std::string& name = GetNode().GetName();
  if (name.empty()) return;
  nlohmann::json& all = root["animators"];
  if (all.contains(name)) return;
  const AnimatorState* state = player_.CurrentState();
  all[name] = {{"state", state ? state->name : std::string()},
               {"normalizedTime", player_.NormalizedTime()},
               {"finished", player_.IsFinished()},
               {"enabled", IsEnabled()}};
}

}  // namespace engine
