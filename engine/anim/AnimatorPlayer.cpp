/*
 * Keeps a pointer to the current state and the unwrapped seconds spent in it. Update moves that
 * clock and follows chains of states, while Sample maps it into the state's range without changing
 * it.
 */
#include "engine/anim/AnimatorPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// A chain of states that each end at once must not spin forever in one update.
constexpr int kMaxStateChangesPerUpdate = 16;

}  // namespace

AnimatorPlayer::AnimatorPlayer(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {}

bool AnimatorPlayer::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorState* state = controller_->FindState(stateName);
  if (!state) {
    controller_->WarnOnce("state:" + std::string(stateName),
                          "no state named '" + std::string(stateName) + "'; keeping the current state");
    return false;
  }
  state_ = state;
  time_ = std::max(0.0f, normalizedTime) * state->duration;
  return true;
}

void AnimatorPlayer::Update(float dt) {
  if (!state_) return;
  time_ += dt * speed;
  for (int i = 0; i < kMaxStateChangesPerUpdate; ++i) {
    if (state_->loop || state_->next.empty() || time_ < state_->duration) return;
    // Saved before Play resets the clock: a 0.3 s state at 0.35 s starts its successor at 0.05 s,
    // so no time is lost.
    float overshoot = time_ - state_->duration;
    // If the next name is unknown, the ended state stays current and holds its last values.
    if (!Play(state_->next)) return;
    time_ = overshoot;
  }
}

float AnimatorPlayer::NormalizedTime() const {
  if (!state_) return 0;
  if (state_->duration <= 0) return 1;
  return time_ / state_->duration;
}

bool AnimatorPlayer::IsFinished() const { return state_ && !state_->loop && time_ >= state_->duration; }

AnimatorPose AnimatorPlayer::Sample() const {
  if (!state_) return {};
  float t = time_;
  if (state_->duration <= 0) {
    t = 0;
  } else if (state_->loop) {
    // Wraps only the sampled time: 5 s into a 2 s loop reads the curves at 1 s.
    t = std::fmod(std::max(t, 0.0f), state_->duration);
  } else {
    t = std::clamp(t, 0.0f, state_->duration);
  }
  return state_->Sample(t);
}

}  // namespace engine
