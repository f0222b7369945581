#include "art/football/FootballSounds.h"

#include "art/sound/SoundEffects.h"

namespace art {

using engine::FilterKind;
using engine::NoiseBurst;
using engine::Synth;
using engine::Tone;
using engine::Wave;

namespace {

constexpr int kRate = SoundEffects::kSampleRate;

/// The ball's sounds ring a little longer than the game's blips.
constexpr float kFootballFadeOut = 0.02f;

/// A leather ball struck: a low round body that drops in pitch, over a short slap.
void Thump(Synth& s, float at, float pitch, float gain) {
  s.AddTone(at, Tone{.wave = Wave::Sine, .frequency = pitch, .endFrequency = pitch * 0.45f, .seconds = 0.09f,
                     .envelope = {0.001f, 0.12f, 0, 0.05f}, .gain = gain});
  s.AddNoise(at, NoiseBurst{.seconds = 0.015f, .envelope = {0.0005f, 0.025f, 0, 0.01f}, .gain = gain * 0.6f,
                            .filter = FilterKind::BandPass, .cutoff = 1400, .resonance = 0.9f});
}

}  // namespace

Synth FootballSounds::Kick() {
  Synth s(kRate, 0.25f, false, 41);
  Thump(s, 0, 190, 1.0f);
  s.Drive(2.0f);
  return SoundEffects::Finish(std::move(s), kFootballFadeOut);
}

Synth FootballSounds::Catch() {
  Synth s(kRate, 0.3f, false, 42);
  // Softer and higher than a kick, with a little bounce a moment later.
  Thump(s, 0, 260, 0.8f);
  Thump(s, 0.07f, 300, 0.3f);
  return SoundEffects::Finish(std::move(s), kFootballFadeOut, SoundEffects::kPeak * 0.8f);
}

Synth FootballSounds::Swing() {
  Synth s(kRate, 0.2f, false, 43);
  // Air rushing past a leg: band-passed noise sweeping up and fading.
  s.AddNoise(0, NoiseBurst{.seconds = 0.12f, .envelope = {0.03f, 0.1f, 0, 0.05f}, .gain = 1.0f,
                           .filter = FilterKind::BandPass, .cutoff = 700, .endCutoff = 2600, .resonance = 1.6f});
  return SoundEffects::Finish(std::move(s), kFootballFadeOut, SoundEffects::kPeak * 0.6f);
}

Synth FootballSounds::Drop() {
  Synth s(kRate, 0.9f, false, 44);
  // A sad slide down, like the crowd's "ohh".
  s.AddTone(0, Tone{.wave = Wave::Triangle, .frequency = Synth::NoteFrequency(67), .endFrequency =
                        Synth::NoteFrequency(55), .seconds = 0.6f, .envelope = {0.02f, 0.2f, 0.7f, 0.25f},
                    .gain = 0.8f, .vibratoHz = 5, .vibratoSemitones = 0.3f});
  s.AddNoise(0, NoiseBurst{.seconds = 0.7f, .envelope = {0.1f, 0.3f, 0.5f, 0.2f}, .gain = 0.25f,
                           .filter = FilterKind::LowPass, .cutoff = 900, .endCutoff = 400});
  return SoundEffects::Finish(std::move(s), kFootballFadeOut, SoundEffects::kPeak * 0.8f);
}

Synth FootballSounds::Bounce() {
  Synth s(kRate, 0.2f, false, 45);
  Thump(s, 0, 150, 0.9f);
  return SoundEffects::Finish(std::move(s), kFootballFadeOut, SoundEffects::kPeak * 0.6f);
}

}  // namespace art
