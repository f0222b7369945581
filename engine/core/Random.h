#pragma once
#include <cstdint>

namespace engine {

/// The one shared generator of the game (xorshift128). Layouts reseed it; everything else draws.
class Random {
 public:
  static void InitState(int32_t seed);
  /// An integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A real in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// A real in [0, 1].
  static float Value();

 private:
  static uint32_t NextU32();
  static inline uint32_t s_[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

}  // namespace engine
