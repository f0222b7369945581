#pragma once
#include <cstdint>

namespace grainfall {

/// The generator of cosmetic randomness (which way a popped seed spins, how far a puff drifts).
/// It is not the engine's shared generator, which the rules and the fruit layouts draw from:
/// however many effects play, the game's own random sequence stays the same.
class EffectRandom {
 public:
  /// A real in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// -1 or 1.
  static float Sign();

 private:
  static uint32_t Next();
  static inline uint32_t state = 0x2545f491u;
};

}  // namespace grainfall
