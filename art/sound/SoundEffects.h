#pragma once
#include "engine/audio/Synth.h"

namespace art {

/// Recipes for the game's short sounds, each synthesised into a buffer normalised to a common
/// peak. Called by SoundLibrary, which turns each into a named clip once.
class SoundEffects {
 public:
  static constexpr int kSampleRate = 44100;
  /// Effects peak here; the music sits well below so effects stay clear over it.
  static constexpr float kPeak = 0.85f;

  /// The last step of every one-shot recipe: brought to `peak`, with a 1 ms fade in and a
  /// `fadeOut` fade out so it never starts or stops with a click. Loops are only normalised.
  static engine::Synth Finish(engine::Synth synth, float fadeOut = 0.01f, float peak = kPeak);

  static engine::Synth Peck();       ///< crunchy bite into a seed
  static engine::Synth Wood();       ///< hollow knock for a miss
  static engine::Synth Bomb();       ///< boom
  static engine::Synth Laser();      ///< zap
  static engine::Synth Worm();       ///< squeak
  static engine::Synth Coin();       ///< jingle
  static engine::Synth Click();      ///< button
  static engine::Synth Error();      ///< buzz when a star is lost
  static engine::Synth Star();       ///< chime
  static engine::Synth Victory();    ///< fanfare
  static engine::Synth Fail();       ///< sad slide
  static engine::Synth Freeze();     ///< icy hiss
  static engine::Synth Ufo();        ///< hum, loops seamlessly
  static engine::Synth UfoShot();    ///< ray shot
  static engine::Synth Blink();      ///< soft bloop
  static engine::Synth Fireworks();  ///< whistle, bang and crackle
  static engine::Synth Buzz();       ///< insect wings, loops seamlessly
  static engine::Synth Ak47();       ///< rifle: a short burst of three cracks
  static engine::Synth Glock();      ///< pistol: one dry snap
  static engine::Synth Shotgun();    ///< shotgun: a heavy blast and the pump
  static engine::Synth Magic();      ///< sparkle of a new bird appearing
  static engine::Synth Tear();       ///< a page torn away
  static engine::Synth Cough1();     ///< the bird's dry little cough
  static engine::Synth Cough2();     ///< a double cough, lower
  static engine::Synth WormHello();      ///< a worm pops out: cheeky "hi!"
  static engine::Synth GoldWormHello();  ///< a gold worm pops out: the greeting with a shine
  static engine::Synth WormEat();        ///< a worm slurped up
  static engine::Synth GoldWormEat();    ///< a gold worm slurped up, with a jingle
  static engine::Synth UfoStart();   ///< the saucer arrives or leaves: a warbling swoop
  static engine::Synth ColorSwitch();  ///< rainbow shimmer while the colours are switched, loops
};

}  // namespace art
