#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/TimeSource.h"

namespace grainfall {

/// The time when no time service is configured (the desktop default): the wall clock
/// (engine::Clock, so a headless run can fix it). A clock that reads earlier than the last
/// daily-bonus claim has been set back; it then yields no time at all, so that the bonus screens
/// wait instead of measuring from a clock the player moved.
class SystemClockTimeSource final : public TimeSource {
 public:
  /// `lastClaim` answers the server time, in seconds, of the last claim (0 if never).
  explicit SystemClockTimeSource(std::function<double()> lastClaim);

  void Start() override;
  std::optional<TimeReply> TakeReply() override;
  std::string Name() const override { return "the system clock"; }

 private:
  std::function<double()> lastClaim_;
  std::optional<TimeReply> reply_;
};

}  // namespace grainfall
