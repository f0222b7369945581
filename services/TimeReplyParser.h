#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace grainfall {

/// Reads the time service's reply: whole seconds since the Unix epoch.
class TimeReplyParser {
 public:
  /// Replies longer than this are refused before they are read (a time is at most ten digits).
  static constexpr size_t kMaxReplyBytes = 64;

  /// The latest time taken: the last second of the year 9999. Times are 64-bit throughout, so
  /// the clock goes on past 2038.
  static constexpr int64_t kLatestTime = 253402300799;

  /// The seconds in `body`: one run of decimal digits, optionally surrounded by ASCII spaces,
  /// tabs or line breaks, worth 1 to kLatestTime. Anything else (signs, fractions, text, an
  /// empty body, 0) is nullopt.
  static std::optional<int64_t> Parse(std::string_view body);
};

}  // namespace grainfall
