#pragma once
#include "engine/audio/Synth.h"

namespace art {

/// Composes the game's two music loops procedurally: a chord progression, a melody written to
/// it from repeated motifs, a bass line and drums, each on its own instrument, mixed into a
/// seamless loop. The same calls always give the same tracks (their own fixed seeds).
class MusicComposer {
 public:
  /// Music is made at half the effects' rate: it keeps synthesis fast and loses nothing audible
  /// under the sounds.
  static constexpr int kSampleRate = 22050;
  /// Music peaks well below the effects (SoundEffects::kPeak) so they stay clear over it.
  static constexpr float kPeak = 0.42f;

  /// "music": bright, 120 BPM in C major, 16 bars (32 s).
  static engine::Synth Bright();
  /// "fogmusic": mysterious, 80 BPM in A minor, 12 bars (36 s).
  static engine::Synth Fog();
};

}  // namespace art
