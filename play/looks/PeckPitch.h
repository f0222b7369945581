#pragma once

namespace grainfall {

/// The rising pitch of quick pecks: each peck within a short pause of the last one sounds a
/// little higher, up to a ceiling; after a longer pause the next peck is back at its own pitch.
/// Pecks in one frame (a row eaten at once) share one step.
class PeckPitch {
 public:
  static constexpr float kStep = 0.05f;
  static constexpr float kHighest = 1.4f;
  /// Longest gap, in game seconds, that still counts as "in quick succession".
  static constexpr double kPause = 0.7;

  /// The pitch for a peck at game time `now`, which it records.
  static float Next(double now);
  /// The pitch the last peck was given (1 before any).
  static float Last() { return last; }
  /// Forgets the run (a new scene).
  static void Reset();

 private:
  static inline double lastTime = -1;
  static inline float last = 1;
};

}  // namespace grainfall
