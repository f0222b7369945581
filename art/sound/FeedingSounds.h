#pragma once
#include "engine/audio/Synth.h"

namespace art {

/// Recipes for the feeding mode's own sounds. Called by SoundLibrary, which names them.
class FeedingSounds {
 public:
  static engine::Synth Shoot();  ///< "shoot": a soft cannon pop with a puff of air
  static engine::Synth Over();   ///< "over": a falling buzz when a shot leaves the field
  static engine::Synth Chirp();  ///< "chirp": a chick's happy double tweet as it eats
};

}  // namespace art
