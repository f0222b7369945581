/*
 * Answers epoch seconds from an injected source or the system clock, and takes from them a second
 * of the minute that can be pinned.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

int64_t Clock::Now() {
  if (source_) return source_();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int Clock::SecondOfMinute() {
  if (fixedSecond_) return *fixedSecond_;
  // Times before the epoch still land in 0..59: -1 gives -1, then 59.
  return static_cast<int>(((Now() % 60) + 60) % 60);
}

void Clock::FixSecond(std::optional<int> second) {
  if (second) second = ((*second % 60) + 60) % 60;
  fixedSecond_ = second;
}

void Clock::SetSource(std::function<int64_t()> source) { source_ = std::move(source); }

}  // namespace engine
