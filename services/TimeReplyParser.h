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

  /// The seconds in `body`: one run of decimal digits, optionally surrounded by ASCII spaces,
  /// tabs or line breaks, worth 1 to 2147483647 (the clock is held as a 32-bit integer).
  /// Anything else (signs, fractions, text, an empty body, 0) is nullopt.
  static std::optional<int32_t> Parse(std::string_view body);
};

}  // namespace grainfall
