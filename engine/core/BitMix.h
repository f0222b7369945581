#pragma once
#include <cstdint>

namespace engine {

/// Spreads every bit of a 64-bit word over all of them (the finaliser of MurmurHash3): the step
/// that running sums and hashes of this engine take after each word they fold in.
constexpr uint64_t MixBits(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

}  // namespace engine
