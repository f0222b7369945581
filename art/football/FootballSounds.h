#pragma once
#include "engine/audio/Synth.h"

namespace art {

/// The football mode's sounds: the thump of a foot meeting the ball ("football_kick"), the soft
/// bump of a ball landing on the head ("football_catch"), the swish of a kick at the air
/// ("football_swing"), the sad fall of a dropped ball ("football_drop") and its bounces on the
/// grass ("football_bounce").
class FootballSounds {
 public:
  static engine::Synth Kick();
  static engine::Synth Catch();
  static engine::Synth Swing();
  static engine::Synth Drop();
  static engine::Synth Bounce();
};

}  // namespace art
