/*
 * Draws reals, integers and signs from one shared xorshift state, whose nonzero seed keeps it from
 * ever sticking at zero.
 */
#include "core/CosmeticRandom.h"

namespace grainfall {

uint32_t CosmeticRandom::Next() {
  // xorshift32: small, and the same on every platform.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

float CosmeticRandom::Range(float minInclusive, float maxInclusive) {
  // A float holds 24 bits exactly, so unit can reach both 0 and 1.
  const float unit = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

int CosmeticRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Computed in 64 bits, as the distance between two ints can exceed int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float CosmeticRandom::Sign() { return (Next() & 0x100u) != 0 ? 1.0f : -1.0f; }

}  // namespace grainfall
