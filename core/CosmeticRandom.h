#pragma once
#include <cstdint>

namespace grainfall {

/// Randomness for looks only (footprints' angles, which house ad shows, how a popped seed spins). It has its own state,
/// so a footprint or an ad never moves the shared generator that fruit layouts seed and the rules
/// draw from: a level laid out in a given second stays the same whatever the looks did.
class CosmeticRandom {
 public:
  /// A real in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// -1 or 1.
  static float Sign();

 private:
  static uint32_t Next();
  static inline uint32_t state = 0x2545f491u;
};

}  // namespace grainfall
