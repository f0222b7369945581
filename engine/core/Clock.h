#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

/// The wall clock. Layouts read the second of the minute; tests and the headless game can fix it.
class Clock {
 public:
  /// Seconds since the Unix epoch, from the injected source or the system clock.
  static int64_t Now();
  /// 0..59: the second of the minute that layouts seed from.
  static int SecondOfMinute();
  /// Fixes the second of the minute that `SecondOfMinute` answers (nullopt: follow the clock).
  static void FixSecond(std::optional<int> second);
  /// Replaces the epoch source (nullptr: the system clock).
  static void SetSource(std::function<int64_t()> source);

 private:
  static inline std::optional<int> fixedSecond_;
  static inline std::function<int64_t()> source_;
};

}  // namespace engine
