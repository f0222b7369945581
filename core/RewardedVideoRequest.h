#pragma once
#include <functional>
#include <memory>

namespace grainfall {

/// One screen's claim on a rewarded video. The ads answer whenever they answer, and an answer may
/// come twice, late, or meant for someone else's request; through this claim the reward runs only
/// for the screen's latest request, at most once, and not at all after the screen let it go
/// (closed, or moved on to something else).
class RewardedVideoRequest {
 public:
  using Action = std::function<void()>;
  /// How a video is asked for: the bridge runs `watched` after a video watched to the end and
  /// `failed` after one refused, failed or closed early.
  using Asker = std::function<void(Action watched, Action failed)>;

  /// Asks for a video; any earlier request of this claim is forgotten.
  void Ask(const Asker& ask, Action watched, Action failed = nullptr);
  /// The asking screen closed: an answer still to come runs nothing.
  void Drop();
  bool IsWaiting() const { return state->waiting; }

 private:
  struct State {
    int request = 0;
    bool waiting = false;
  };
  static Action AnswerOnce(const std::shared_ptr<State>& state, int request, Action action);

  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace grainfall
