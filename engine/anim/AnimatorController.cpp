/*
 * Stores states in a deque and finds them by linear search on the exact name.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string stateName, float duration, bool loop) {
  for (AnimatorState& state : states_) {
    if (state.name == stateName) {
      state.duration = std::max(0.0f, duration);
      state.loop = loop;
      // Only duration and loop are updated; curves and the next state stay as they were.
      return state;
    }
  }
  // Growing a deque at its end leaves references to its elements valid, which players holding
  // state pointers rely on.
  return states_.emplace_back(AnimatorState{.name = std::move(stateName), .duration = std::max(0.0f, duration),
                                            .loop = loop});
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  for (const AnimatorState& state : states_) {
    if (state.name == stateName) return &state;
  }
  return nullptr;
}

void AnimatorController::WarnOnce(const std::string& key, std::string_view message) const {
  if (!warned_.insert(key).second) return;
  Log::Warning("animator '" + name_ + "': " + std::string(message));
}

}  // namespace engine
