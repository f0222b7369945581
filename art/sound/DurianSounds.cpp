/*
 * Synthesizes one turn of a ticking loop by mixing two strikes, each a short tone with a noise
 * click, and then levelling the sum.
 */
#include "art/sound/DurianSounds.h"

#include <array>

#include "art/sound/SoundEffects.h"

namespace art {

using engine::FilterKind;
using engine::NoiseBurst;
using engine::Synth;
using engine::Tone;
using engine::Wave;

Synth DurianSounds::Tick() {
  // The second strike sits at 0.25, half of this length, so the beat stays even across the seam;
  // change both together.
  constexpr float kLoop = 0.5f;
  Synth s(SoundEffects::kSampleRate, kLoop, true, 41);
  // A clock's escapement: a bright tick, a duller tock a quarter second later.
  for (auto [at, pitch, gain] : {std::array{0.0f, 2600.0f, 0.9f}, std::array{0.25f, 1700.0f, 0.55f}}) {
    // The pitch drops by a fifth of its value: 2600 falls to 2080.
    s.AddTone(at, Tone{.wave = Wave::Sine, .frequency = pitch, .endFrequency = pitch * 0.8f, .seconds = 0.01f,
                       .envelope = {0.0005f, 0.025f, 0, 0.01f}, .gain = gain});
    s.AddNoise(at, NoiseBurst{.seconds = 0.005f, .envelope = {0.0002f, 0.008f, 0, 0.004f}, .gain = gain * 0.6f,
                              .filter = FilterKind::BandPass, .cutoff = 3500, .resonance = 1.2f});
  }
  s.NormalizePeak(SoundEffects::kPeak * 0.7f);
  return s;
}

}  // namespace art
