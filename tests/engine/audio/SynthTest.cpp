/*
 * Writes tones, noise and plucks into sample buffers and checks the result by measurement, since
 * exact waveforms would be hard to list. Frequency is judged by counting zero crossings, loudness
 * by peak, sum or root mean square. Buffers come in two kinds: a plain one cuts off what runs past
 * its end, a wrapping one carries it round to the start, and the longest test shows how the two
 * correspond.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Tones must stay below half this rate, 4000 Hz; the highest one used is 3000 Hz.
constexpr int kRate = 8000;

// Counts steps from below zero to zero or above, about one per period. A wave that starts at zero
// has no negative sample before it, so its first period may go uncounted; hence the tolerances in
// the callers.
int RisingZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int count = 0;
  for (std::size_t i = from + 1; i < to; ++i) count += s[i - 1] < 0.0f && s[i] >= 0.0f;
  return count;
}

// The envelope holds attack, decay, sustain level and release. With no attack or release and a
// sustain of 1, the tone keeps full level throughout, so only the wave itself is measured.
Tone Steady(Wave wave, float frequency, float seconds) {
  return Tone{.wave = wave, .frequency = frequency, .seconds = seconds, .envelope = {0.0f, 1.0f, 1.0f, 0.0f}};
}

TEST(SynthTest, OscillatorsRunAtTheirFrequency) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
    Synth s(kRate, 1.0f);
    s.AddTone(0.0f, Steady(wave, 200.0f, 1.0f));
    EXPECT_NEAR(RisingZeroCrossings(s.Samples(), 0, kRate), 200, 2) << static_cast<int>(wave);
  }
  // Notes are numbered as in MIDI, where 69 is the A at 440 Hz. Twelve semitones up, 81 has twice
  // the frequency.
  EXPECT_NEAR(Synth::NoteFrequency(69), 440.0f, 1e-3f);
  EXPECT_NEAR(Synth::NoteFrequency(81), 880.0f, 1e-3f);
}

TEST(SynthTest, GlideEndsAtItsTargetFrequency) {
  Synth s(kRate, 1.0f);
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 100, .endFrequency = 400, .seconds = 1.0f,
                       .envelope = {0.0f, 1.0f, 1.0f, 0.0f}});
  // The first tenth of a second runs a little above 100 Hz and gives about 10 periods; the last
  // tenth, just under 400 Hz, gives about 38.
  EXPECT_NEAR(RisingZeroCrossings(s.Samples(), 0, kRate / 10), 10, 2);
  EXPECT_NEAR(RisingZeroCrossings(s.Samples(), kRate * 9 / 10, kRate), 38, 3);
}

TEST(SynthTest, EnvelopeRisesDecaysToSustainAndReleasesToSilence) {
  Synth s(kRate, 1.0f);
  s.AddTone(0.0f, Tone{.wave = Wave::Square, .frequency = 50, .seconds = 0.5f, .envelope = {0.1f, 0.1f, 0.5f, 0.2f}});
  auto levelAt = [&](float t) {  // peak over one period of the 50 Hz square
    float peak = 0.0f;
    for (int i = 0; i < kRate / 50; ++i) peak = std::max(peak, std::fabs(s.Samples()[static_cast<std::size_t>(t * kRate) + i]));
    return peak;
  };
  // The window of 0.02 to 0.04 s lies early in the 0.1 s attack. The decay then reaches the
  // sustain level 0.5 at 0.2 s, and the release runs from 0.5 to 0.7 s, so at 0.75 s the samples
  // are exactly zero.
  EXPECT_LT(levelAt(0.02f), 0.4f);
  EXPECT_GT(levelAt(0.1f), 0.9f);
  EXPECT_NEAR(levelAt(0.4f), 0.5f, 0.05f);
  EXPECT_EQ(levelAt(0.75f), 0.0f);
}

TEST(SynthTest, LowPassKeepsLowTonesAndRemovesHighOnes) {
  auto rmsAfterLowPass = [](float frequency) {
    Synth s(kRate, 1.0f);
    s.AddTone(0.0f, Steady(Wave::Sine, frequency, 1.0f));
    s.Filter(FilterKind::LowPass, 300.0f);
    return s.Rms();
  };
  // An unfiltered sine at full level has a root mean square of about 0.71, so 0.6 means the low
  // tone is nearly untouched.
  EXPECT_GT(rmsAfterLowPass(100.0f), 0.6f);
  EXPECT_LT(rmsAfterLowPass(3000.0f), 0.02f);
}

TEST(SynthTest, WrapModeCarriesTheTailRoundToTheStart) {
  Synth looped(kRate, 1.0f, true), cut(kRate, 1.0f, false);
  Tone tail = Steady(Wave::Sine, 100.0f, 0.5f);
  // The tone runs from 0.75 to 1.25 s in a 1 s buffer, so its last quarter second falls on the
  // first quarter of the loop.
  looped.AddTone(0.75f, tail);
  cut.AddTone(0.75f, tail);
  auto energyOfFirstQuarter = [](const Synth& s) {
    float sum = 0.0f;
    for (int i = 0; i < kRate / 4; ++i) sum += std::fabs(s.Samples()[static_cast<std::size_t>(i)]);
    return sum;
  };
  EXPECT_GT(energyOfFirstQuarter(looped), 100.0f);
  EXPECT_EQ(energyOfFirstQuarter(cut), 0.0f);
}

// A loop holds exactly what the same sounds written into a long buffer give when folded onto it,
// whether they start before the loop, cross its end or run round it more than once.
TEST(SynthTest, WrapModeEqualsTheLongBufferFoldedOntoTheLoop) {
  constexpr float kLoop = 0.5f, kRunway = 2.0f;  // the long buffer starts kRunway before the loop
  auto write = [](Synth& s, float offset) {
    s.AddTone(offset - 0.2f, Tone{.wave = Wave::Saw, .frequency = 90, .seconds = 0.9f, .vibratoHz = 5,
                                  .vibratoSemitones = 0.3f});
    s.AddTone(offset + 0.4f, Steady(Wave::Square, 120.0f, 0.3f));
    s.AddNoise(offset + 0.45f, NoiseBurst{.seconds = 0.1f});
    s.AddPluck(offset - 1.1f, 110.0f, 0.4f, 0.5f);
  };
  Synth looped(kRate, kLoop, true, 9), layer(kRate, 1.3f, false, 4);
  write(looped, 0.0f);
  layer.AddTone(0.0f, Steady(Wave::Triangle, 70.0f, 1.2f));
  looped.Mix(layer, -0.7f, 0.5f);

  // The seed matches that of the looped buffer, otherwise the noise would differ. A runway of 2 s
  // is four whole laps, and it leaves room for the earliest sound, which starts 1.1 s before the
  // loop.
  Synth flat(kRate, 2 * kRunway + kLoop, false, 9);
  write(flat, kRunway);
  flat.Mix(layer, kRunway - 0.7f, 0.5f);
  const auto loopSize = static_cast<std::size_t>(kLoop * kRate), runway = static_cast<std::size_t>(kRunway * kRate);
  ASSERT_EQ(looped.Samples().size(), loopSize);
  // Folding sums the laps in another order than the loop received them: equal up to rounding.
  std::vector<float> folded(loopSize, 0.0f);
  // Sample 16000, where the loop begins, must land on index 0, and 18000 on 2000. Adding eight
  // laps before subtracting the runway keeps the unsigned index from going below zero for the
  // samples ahead of the loop.
  for (std::size_t i = 0; i < flat.Samples().size(); ++i)
    folded[(i + loopSize * 8 - runway) % loopSize] += flat.Samples()[i];
  for (std::size_t i = 0; i < loopSize; ++i) ASSERT_NEAR(looped.Samples()[i], folded[i], 1e-5f) << i;
  // Two silent buffers would also match, so this makes sure that something was written.
  EXPECT_GT(looped.Peak(), 0.5f);
}

TEST(SynthTest, SameSeedGivesTheSameNoise) {
  auto burst = [](uint32_t seed) {
    Synth s(kRate, 0.2f, false, seed);
    s.AddNoise(0.0f, NoiseBurst{.seconds = 0.1f});
    return s.Samples();
  };
  EXPECT_EQ(burst(5), burst(5));
  EXPECT_NE(burst(5), burst(6));
}

}  // namespace
}  // namespace engine
