/*
 * Answers a time request from the local clock: Start settles the reply at once and TakeReply hands
 * it over and empties the slot.
 */
#include "services/SystemClockTimeSource.h"

#include <utility>

#include "engine/core/Clock.h"

namespace grainfall {

SystemClockTimeSource::SystemClockTimeSource(std::function<double()> lastClaim)
    : lastClaim_(std::move(lastClaim)) {}

void SystemClockTimeSource::Start() {
  const int64_t now = engine::Clock::Now();
  // With a last claim at 1000, a clock at 999 is refused and one at 1000 passes.
  if (now <= 0) {
    reply_ = TimeReply{std::nullopt, "the system clock reads before 1970"};
  } else if (static_cast<double>(now) < lastClaim_()) {
    reply_ = TimeReply{std::nullopt, "the system clock reads earlier than the last daily bonus"};
  } else {
    reply_ = TimeReply{now, {}};
  }
}

std::optional<TimeReply> SystemClockTimeSource::TakeReply() { return std::exchange(reply_, std::nullopt); }

}  // namespace grainfall
