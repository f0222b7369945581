/*
 * Marks the nut eaten before its body is given away.
 */
#include "fruits/HazelnutSeed.h"

namespace grainfall {

engine::Node* HazelnutSeed::TakeSeed() {
  seedState = SeedState::Eaten;
  StopWorm();
  return body.Get();
}

}  // namespace grainfall
