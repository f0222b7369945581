#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "services/TimeSource.h"

namespace grainfall {

/// A time server that a test script controls ("server-time SECONDS", "server-time none"): it
/// answers the set time plus the real seconds of game time since it was set (so its clock runs
/// like a real server's), or fails when no time is set. Deterministic in headless runs.
class ManualTimeSource final : public TimeSource {
 public:
  explicit ManualTimeSource(std::optional<int64_t> seconds);

  void Start() override;
  std::optional<TimeReply> TakeReply() override;
  std::string Name() const override { return "the test time"; }

 private:
  std::optional<int64_t> seconds_;
  double setAtRealtime_;
  std::optional<TimeReply> reply_;
};

}  // namespace grainfall
