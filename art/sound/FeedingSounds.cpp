/*
 * Builds the feeding mode's effects from scratch on each call. Every recipe opens a non-looping
 * Synth of fixed length, layers tones or noise into it at start times in seconds, and hands it to
 * SoundEffects::Finish as the last step. Layers must be placed so that they fit within that
 * length.
 */
#include "art/sound/FeedingSounds.h"

#include "art/sound/SoundEffects.h"

namespace art {

using engine::FilterKind;
using engine::NoiseBurst;
using engine::Synth;
using engine::Tone;
using engine::Wave;

namespace {
constexpr int kRate = SoundEffects::kSampleRate;
}  // namespace

Synth FeedingSounds::Shoot() {
  Synth s(kRate, 0.3f, false, 41);
  // A cork-like pop: a quick falling thump under a short hiss of air.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 260, .endFrequency = 90, .seconds = 0.07f,
                       .envelope = {0.001f, 0.09f, 0, 0.04f}, .gain = 1.0f});
  // Starts together with the thump and the hiss, so the ear hears the three as one pop.
  s.AddTone(0.0f, Tone{.wave = Wave::Triangle, .frequency = 900, .endFrequency = 500, .seconds = 0.03f,
                       .envelope = {0.001f, 0.03f, 0, 0.02f}, .gain = 0.35f});
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.08f, .envelope = {0.001f, 0.1f, 0, 0.05f}, .gain = 0.5f,
                              .filter = FilterKind::BandPass, .cutoff = 2500, .endCutoff = 900, .resonance = 0.9f});
  return SoundEffects::Finish(std::move(s), 0.05f);
}

Synth FeedingSounds::Over() {
  Synth s(kRate, 1.1f, false, 42);
  // Two falling buzzes, the second longer and lower: the run is over.
  s.AddTone(0.0f, Tone{.wave = Wave::Square, .frequency = 330, .endFrequency = 250, .seconds = 0.22f,
                       .envelope = {0.005f, 0.25f, 0.5f, 0.05f}, .gain = 0.45f, .duty = 0.35f});
  // Picks up at 250, the pitch where the first buzz ended, so the two read as one fall from 330 to
  // 110.
  s.AddTone(0.3f, Tone{.wave = Wave::Square, .frequency = 250, .endFrequency = 110, .seconds = 0.6f,
                       .envelope = {0.005f, 0.7f, 0.45f, 0.15f}, .gain = 0.5f, .duty = 0.35f, .vibratoHz = 7,
                       .vibratoSemitones = 0.4f});
  // Runs over the whole mix, so it must follow both tones; it dulls the square waves' sharp upper
  // harmonics.
  s.Filter(FilterKind::LowPass, 1800.0f, 1.0f);
  return SoundEffects::Finish(std::move(s), 0.15f);
}

Synth FeedingSounds::Chirp() {
  Synth s(kRate, 0.32f, false, 43);
  // Two quick rising tweets, high and bright like a small bird.
  for (int i = 0; i < 2; ++i) {
    // The second tweet comes 0.13 s later and 300 higher: 2300 to 3600, then 2600 to 3900.
    s.AddTone(0.13f * static_cast<float>(i), Tone{.wave = Wave::Sine, .frequency = 2300.0f + 300.0f * static_cast<float>(i),
                                                  .endFrequency = 3600.0f + 300.0f * static_cast<float>(i), .seconds = 0.07f,
                                                  .envelope = {0.004f, 0.08f, 0.2f, 0.03f}, .gain = 0.8f,
                                                  .vibratoHz = 30, .vibratoSemitones = 0.6f});
  }
  return SoundEffects::Finish(std::move(s), 0.03f);
}

}  // namespace art
