#include "play/looks/EffectRandom.h"

namespace grainfall {

uint32_t EffectRandom::Next() {
  // xorshift32: small, fast and good enough for looks.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

float EffectRandom::Range(float minInclusive, float maxInclusive) {
  const float unit = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

float EffectRandom::Sign() { return (Next() & 0x100u) != 0 ? 1.0f : -1.0f; }

}  // namespace grainfall
