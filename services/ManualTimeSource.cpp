/*
 * Answers each request with the set time plus the whole engine seconds since construction, and
 * hands each reply out once: set to 1000 and asked 7.9 seconds later, it replies 1007.
 */
#include "services/ManualTimeSource.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace grainfall {

ManualTimeSource::ManualTimeSource(std::optional<int64_t> seconds)
    : seconds_(seconds), setAtRealtime_(engine::Time::realtime) {}

void ManualTimeSource::Start() {
  if (!seconds_) {
    reply_ = TimeReply{std::nullopt, "no test time is set"};
    return;
  }
  const auto elapsed = static_cast<int64_t>(std::floor(engine::Time::realtime - setAtRealtime_));
  reply_ = TimeReply{*seconds_ + elapsed, {}};
}

std::optional<TimeReply> ManualTimeSource::TakeReply() { return std::exchange(reply_, std::nullopt); }

}  // namespace grainfall
