#pragma once
#include "engine/audio/Synth.h"

namespace art {

/// The small answers the game gives to the player's actions: a strike into thin air, a tap on a
/// locked level, a bird chosen, and the tick of the revive offer's countdown.
class FeedbackSounds {
 public:
  static engine::Synth Miss();        ///< a short airy whiff: the beak found nothing
  static engine::Synth Locked();      ///< a dull padlock clunk with a little rattle
  static engine::Synth Chosen();      ///< two bright plucks going up: this bird it is
  static engine::Synth CountdownTick();  ///< a soft wooden tick, once a second
};

}  // namespace art
