#include "core/RewardedVideoRequest.h"

namespace grainfall {

void RewardedVideoRequest::Ask(const Asker& ask, Action watched, Action failed) {
  const int request = ++state->request;
  state->waiting = true;
  if (!ask) return;
  ask(AnswerOnce(state, request, std::move(watched)), AnswerOnce(state, request, std::move(failed)));
}

void RewardedVideoRequest::Drop() { state->waiting = false; }

RewardedVideoRequest::Action RewardedVideoRequest::AnswerOnce(const std::shared_ptr<State>& state, int request,
                                                              Action action) {
  // Weak: the screen that owns the claim may be gone by the time the answer comes.
  return [weak = std::weak_ptr<State>(state), request, action = std::move(action)] {
    const std::shared_ptr<State> s = weak.lock();
    if (!s || !s->waiting || s->request != request) return;
    s->waiting = false;
    if (action) action();
  };
}

}  // namespace grainfall
