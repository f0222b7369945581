#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

/// Attack-decay-sustain-release shape of a note, in seconds. Decay and release fall
/// exponentially (to about -40 dB over their time); the attack rises linearly.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 0.0f;  ///< level held after the decay, 0..1
  float release = 0.05f;
};

/// One oscillator note. It is held for `seconds`, then released over envelope.release.
struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440.0f;     ///< Hz at the start
  float endFrequency = 0.0f;    ///< if > 0, glides exponentially to it over `seconds`
  float seconds = 0.2f;
  Envelope envelope{};
  float gain = 1.0f;
  float duty = 0.5f;            ///< pulse width of Square, 0..1
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
};

/// A burst of white noise, optionally through a resonant filter whose cutoff sweeps.
struct NoiseBurst {
  float seconds = 0.1f;
  Envelope envelope{};
  float gain = 1.0f;
  FilterKind filter = FilterKind::None;
  float cutoff = 1000.0f;       ///< Hz at the start
  float endCutoff = 0.0f;       ///< if > 0, sweeps exponentially to it over `seconds`
  float resonance = 0.707f;     ///< filter Q
};

/// A mono float buffer at a fixed sample rate into which sounds are synthesised and mixed: the
/// toolkit behind every sound of the game. In wrap mode whatever runs past the end continues at
/// the start, so loops (music, hums) join without a click. Noise comes from the synth's own
/// seeded generator: the same calls always give the same sound, and the game's shared random
/// sequence is never touched.
class Synth {
 public:
  Synth(int sampleRate, float seconds, bool wrap = false, uint32_t noiseSeed = 0x9e3779b9u);

  /// Frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float NoteFrequency(float midiNote);

  int SampleRate() const { return sampleRate_; }
  float Seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
  const std::vector<float>& Samples() const { return samples_; }

  void AddTone(float at, const Tone& tone);
  /// A tone whose partials are `ratios` of its frequency with the given levels (bells, organs).
  void AddPartials(float at, const Tone& tone, const std::vector<float>& ratios, const std::vector<float>& levels);
  void AddNoise(float at, const NoiseBurst& noise);
  /// A plucked string (Karplus-Strong): bright at first, mellowing as it dies over `seconds`.
  void AddPluck(float at, float frequency, float seconds, float gain, float brightness = 0.5f);
  /// Mixes another buffer (same sample rate) in at a time offset.
  void Mix(const Synth& other, float at, float gain);

  /// Whole-buffer resonant filter (state-variable, stable at any cutoff).
  void Filter(FilterKind kind, float cutoff, float resonance = 0.707f);
  /// Feedback delay: repeats every `delay` seconds, each `feedback` times quieter, mixed at `wet`.
  void Echo(float delay, float feedback, float wet);
  /// Soft saturation (tanh); `drive` 1 is gentle, 5 is crunchy. Keeps the peak level.
  void Drive(float drive);
  /// Multiplies every sample.
  void Scale(float gain);
  /// Scales so the loudest sample reaches `peak` (nothing happens to a silent buffer).
  void NormalizePeak(float peak);
  /// Short linear fades at both ends, so a one-shot never starts or stops with a click.
  void FadeEdges(float fadeIn, float fadeOut);

  float Peak() const;
  float Rms() const;

  /// The buffer as a mono float clip.
  std::shared_ptr<const AudioClip> ToClip(std::string name) const;

 private:
  float NextNoise();
  /// Where a note starting at sample `i` begins: wrapped into the buffer in wrap mode.
  int64_t FirstIndex(int64_t i) const;
  /// Adds v at index i (from FirstIndex; dropped outside the buffer) and steps i on, wrapping
  /// at the end in wrap mode: a division per sample cost more than the sound itself.
  void AddAt(int64_t& i, float v);
  int64_t IndexOf(float seconds) const;
  float Oscillate(Wave wave, double phase, double increment, float duty);

  int sampleRate_;
  bool wrap_;
  uint32_t noiseState_;
  std::vector<float> samples_;
};

}  // namespace engine
