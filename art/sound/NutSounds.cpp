#include "art/sound/NutSounds.h"

#include <tuple>

#include "art/sound/SoundEffects.h"

namespace art {

using engine::FilterKind;
using engine::NoiseBurst;
using engine::Synth;
using engine::Tone;
using engine::Wave;

namespace {
constexpr int kRate = SoundEffects::kSampleRate;

/// Quieter than a peck: shells click all the time.
constexpr float kNutPeak = SoundEffects::kPeak * 0.8f;
}  // namespace

Synth NutSounds::ShellClick() {
  Synth s(kRate, 0.12f, false, 41);
  // The two halves of the shell meeting: a bright tick and a softer one just after.
  for (auto [at, gain, cutoff] : {std::tuple{0.0f, 1.0f, 4200.0f}, std::tuple{0.035f, 0.55f, 3400.0f}}) {
    s.AddNoise(at, NoiseBurst{.seconds = 0.006f, .envelope = {0.0003f, 0.012f, 0, 0.006f}, .gain = gain,
                              .filter = FilterKind::BandPass, .cutoff = cutoff, .resonance = 2.2f});
    s.AddTone(at, Tone{.wave = Wave::Sine, .frequency = 1500, .endFrequency = 1100, .seconds = 0.008f,
                       .envelope = {0.0005f, 0.015f, 0, 0.008f}, .gain = gain * 0.35f});
  }
  return SoundEffects::Finish(std::move(s), 0.01f, kNutPeak);
}

Synth NutSounds::ShellCrack() {
  Synth s(kRate, 0.3f, false, 42);
  // A hard hull giving way: a loud snap, a woody body and a few splinters falling off.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.01f, .envelope = {0.0003f, 0.02f, 0, 0.01f}, .gain = 1.0f,
                              .filter = FilterKind::HighPass, .cutoff = 2200});
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 380, .endFrequency = 190, .seconds = 0.04f,
                       .envelope = {0.001f, 0.07f, 0, 0.03f}, .gain = 0.7f});
  const float splinters[] = {0.03f, 0.055f, 0.09f};
  for (int i = 0; i < 3; ++i)
    s.AddNoise(splinters[i], NoiseBurst{.seconds = 0.008f, .envelope = {0.0004f, 0.015f, 0, 0.008f},
                                        .gain = 0.5f - 0.1f * static_cast<float>(i), .filter = FilterKind::BandPass,
                                        .cutoff = 3600.0f - 500.0f * static_cast<float>(i), .resonance = 1.6f});
  s.Drive(2.0f);
  return SoundEffects::Finish(std::move(s), 0.01f, kNutPeak);
}

}  // namespace art
