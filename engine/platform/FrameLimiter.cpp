#include "engine/platform/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace engine {

FrameLimiter::FrameLimiter(int framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, framesPerSecond)))),
      deadline_(Clock::now()),
      lastFrame_(Clock::now() - period_) {}

double FrameLimiter::WaitForNextFrame() {
  Clock::time_point now = Clock::now();
  if (now < deadline_) {
    std::this_thread::sleep_until(deadline_);
    now = Clock::now();
  }
  // After a long stall (a dragged window, a breakpoint) start afresh instead of racing to catch up.
  deadline_ = now - deadline_ > period_ ? now + period_ : deadline_ + period_;
  double seconds = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return seconds;
}

}  // namespace engine
