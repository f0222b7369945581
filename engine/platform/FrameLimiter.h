#pragma once
#include <chrono>

namespace engine {

/// Keeps a windowed loop at the target frame rate even when vsync is off or ignored
/// (a hidden or minimised window is not throttled by the display).
class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameLimiter(int framesPerSecond);

  /// Sleeps until the next frame is due and answers the real seconds since the previous call.
  /// The first frame is due at once (nothing to wait for yet) and counts as one period long.
  double WaitForNextFrame();

 private:
  Clock::duration period_;
  Clock::time_point deadline_;
  Clock::time_point lastFrame_;
};

}  // namespace engine
