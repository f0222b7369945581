#pragma once
#include "engine/audio/Synth.h"

namespace art {

/// The durian's own sounds.
class DurianSounds {
 public:
  /// The bomb's countdown: a dry tick and a softer tock, half a second, looping seamlessly.
  static engine::Synth Tick();
};

}  // namespace art
