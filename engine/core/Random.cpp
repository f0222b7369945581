/*
 * Draws all numbers from one static four-word state, so every caller shares a single sequence that
 * InitState makes repeatable.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::InitState(int32_t seed) {
  // Spread the seed over the state with the Mersenne-Twister initialiser so nearby seeds differ.
  uint32_t x = static_cast<uint32_t>(seed);
  for (uint32_t i = 0; i < 4; ++i) {
    x = 1812433253u * (x ^ (x >> 30)) + i + 1;
    s_[i] = x;
  }
  // An all-zero state would make NextU32 return 0 forever, as it only shifts and xors.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first: a range from -2147483648 to 2147483647 spans 4294967295, too large for int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextU32() % span));
}

float Random::Value() { return static_cast<float>(NextU32() & 0x7fffff) / static_cast<float>(0x7fffff); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
