#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace grainfall {

/// The outcome of one server-time request.
struct TimeReply {
  std::optional<int64_t> seconds;  ///< seconds since the Unix epoch; empty when the request failed
  std::string error;               ///< why it failed, for the log ("connection refused")
};

/// Where the daily-bonus clock gets its time: the time service over HTTP, the system clock, or a
/// time set by a test script. One request at a time; used from the main thread only.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  /// Starts a request. A request still running is abandoned and its reply never taken.
  virtual void Start() = 0;
  /// The reply of the started request once it has completed, handed out once; nullopt before.
  virtual std::optional<TimeReply> TakeReply() = 0;
  /// Names the source in log lines ("http://127.0.0.1:8080/time.php", "the system clock").
  virtual std::string Name() const = 0;
};

}  // namespace grainfall
