#pragma once
#include <deque>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorState.h"

namespace engine {

/// The states of one kind of animator, shared read-only by every animator that plays them once
/// built. AddState returns a reference that stays valid for the controller's life.
///   controller.AddState("Base Layer.CameraShake", 0.3f, false)
///       .Key(AnimatedProperty::PositionX, {{0, 0}, {0.1f, 0.2f}, {0.3f, 0}});
class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  /// Adds the state (or returns the existing one of that name, updated).
  AnimatorState& AddState(std::string stateName, float duration, bool loop);
  const AnimatorState* FindState(std::string_view stateName) const;
  /// Played when an animator first wakes; empty: none (nothing keyed until Play).
  std::string defaultState;

  /// Logs a warning naming this controller, once per distinct key.
  void WarnOnce(const std::string& key, std::string_view message) const;

 private:
  std::string name_;
  std::deque<AnimatorState> states_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
