#pragma once
#include "engine/audio/Synth.h"

namespace art {

/// Sounds of the nuts in shells: the click of a pistachio shell opening or closing, and the crack
/// of an almond's hull bursting.
class NutSounds {
 public:
  static engine::Synth ShellClick();  ///< two light, dry ticks of shell on shell
  static engine::Synth ShellCrack();  ///< a sharp woody crack with splinters
};

}  // namespace art
