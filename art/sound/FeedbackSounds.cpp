#include "art/sound/FeedbackSounds.h"

#include "art/sound/SoundEffects.h"

namespace art {

using engine::FilterKind;
using engine::NoiseBurst;
using engine::Synth;
using engine::Tone;
using engine::Wave;

namespace {
constexpr int kRate = SoundEffects::kSampleRate;

/// Answers sit a little under the peck and the blasts: they confirm, they do not celebrate.
Synth Finish(Synth synth, float level = 0.75f) {
  synth.NormalizePeak(SoundEffects::kPeak * level);
  synth.FadeEdges(0.001f, 0.02f);
  return synth;
}

float Note(float midi) { return Synth::NoteFrequency(midi); }
}  // namespace

Synth FeedbackSounds::Miss() {
  Synth s(kRate, 0.16f, false, 61);
  // Air pushed aside: band-passed noise sweeping down, and a faint falling whistle under it.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.09f, .envelope = {0.012f, 0.08f, 0, 0.04f}, .gain = 1.0f,
                              .filter = FilterKind::BandPass, .cutoff = 2600, .endCutoff = 700, .resonance = 1.6f});
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 900, .endFrequency = 520, .seconds = 0.07f,
                       .envelope = {0.01f, 0.06f, 0, 0.03f}, .gain = 0.18f});
  return Finish(std::move(s), 0.6f);
}

Synth FeedbackSounds::Locked() {
  Synth s(kRate, 0.3f, false, 62);
  // A shackle tugged against its lock: a low metal clunk, then two small rattles.
  s.AddPartials(0.0f, Tone{.wave = Wave::Sine, .frequency = 310, .seconds = 0.02f, .envelope = {0.001f, 0.12f, 0, 0.06f}},
                {1.0f, 2.76f, 5.4f}, {1.0f, 0.5f, 0.25f});
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.01f, .envelope = {0.0005f, 0.02f, 0, 0.01f}, .gain = 0.6f,
                              .filter = FilterKind::BandPass, .cutoff = 2200, .resonance = 2.0f});
  for (float at : {0.07f, 0.12f}) {
    s.AddNoise(at, NoiseBurst{.seconds = 0.006f, .envelope = {0.0005f, 0.015f, 0, 0.008f}, .gain = 0.35f,
                              .filter = FilterKind::BandPass, .cutoff = 3600, .resonance = 3.0f});
    s.AddTone(at, Tone{.wave = Wave::Sine, .frequency = 1250, .seconds = 0.01f, .envelope = {0.0005f, 0.03f, 0, 0.02f},
                       .gain = 0.2f});
  }
  s.Drive(1.4f);
  return Finish(std::move(s));
}

Synth FeedbackSounds::Chosen() {
  Synth s(kRate, 0.5f, false, 63);
  // G5 then C6: a small "yes".
  s.AddPluck(0.0f, Note(79), 0.3f, 0.7f, 0.65f);
  s.AddPluck(0.08f, Note(84), 0.38f, 0.8f, 0.7f);
  s.Echo(0.09f, 0.25f, 0.2f);
  return Finish(std::move(s), 0.7f);
}

Synth FeedbackSounds::CountdownTick() {
  Synth s(kRate, 0.09f, false, 64);
  // The tock of a small clock: a short resonant knock, soft enough to repeat five times.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 1180, .endFrequency = 980, .seconds = 0.01f,
                       .envelope = {0.0005f, 0.04f, 0, 0.02f}, .gain = 0.8f});
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.004f, .envelope = {0.0003f, 0.008f, 0, 0.004f}, .gain = 0.4f,
                              .filter = FilterKind::BandPass, .cutoff = 3000, .resonance = 1.5f});
  return Finish(std::move(s), 0.5f);
}

}  // namespace art
