/*
 * Synthesises the game's sound effects, with no recorded samples. A typical effect makes its own
 * Synth of fixed length, lays tones, partials and noise bursts into it at start times in seconds,
 * runs any filter, drive or echo over the result, and returns it by value. One-shots leave through
 * Finish, which sets the level and fades the edges. The loops Ufo, Buzz and ColorSwitch only
 * normalise, because a fade would put a dip at their seam. No state passes between effects, but
 * the order of steps inside one matters: a filter, drive or echo works on what the Synth holds at
 * that moment, so a layer added later stays untouched by it.
 */
#include "art/sound/SoundEffects.h"

namespace art {

using engine::Envelope;
using engine::FilterKind;
using engine::NoiseBurst;
using engine::Synth;
using engine::Tone;
using engine::Wave;

namespace {
constexpr int kRate = SoundEffects::kSampleRate;

/// Every effect ends the same way: the common peak and click-free edges.
float Note(float midi) { return Synth::NoteFrequency(midi); }
}  // namespace

// Takes the Synth by value, so callers move theirs in and must not use it afterwards. fadeOut is
// in seconds and is chosen per effect to suit its length: Click fades the last 0.01 s of 0.05 s,
// Bomb the last 0.2 s of 1.6 s.
Synth SoundEffects::Finish(Synth synth, float fadeOut, float peak) {
  // Because the whole mix is scaled to one peak here, the gains inside an effect set the balance
  // between its layers, not its final loudness.
  synth.NormalizePeak(peak);
  // The 1 ms fade-in is short enough to leave the hard attacks of clicks and shots audible while
  // still starting from silence.
  synth.FadeEdges(0.001f, fadeOut);
  return synth;
}

Synth SoundEffects::Peck() {
  Synth s(kRate, 0.16f, false, 11);
  // A beak biting through a husk: a woody tock under three quick crackles.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 420, .endFrequency = 160, .seconds = 0.05f,
                       .envelope = {0.001f, 0.05f, 0, 0.02f}, .gain = 0.7f});
  // crackles and gains are read in step by the loop below, so both need one entry for each of its
  // three turns.
  const float crackles[] = {0.0f, 0.018f, 0.041f};
  const float gains[] = {1.0f, 0.7f, 0.45f};
  // Each crackle is duller and softer than the last: the cutoffs run 3200, 2600, 2000 Hz while the
  // gains fall from 1.0 to 0.45.
  for (int i = 0; i < 3; ++i) {
    s.AddNoise(crackles[i], NoiseBurst{.seconds = 0.012f, .envelope = {0.0005f, 0.02f, 0, 0.01f}, .gain = gains[i],
                                       .filter = FilterKind::BandPass, .cutoff = 3200.0f - 600.0f * i,
                                       .resonance = 1.4f});
  }
  // Driven after all layers are in, so the tock and the crackles are roughened together as one
  // sound.
  s.Drive(3.0f);
  return Finish(std::move(s));
}

Synth SoundEffects::Wood() {
  // The partials land at 540, about 1388 and 2214 Hz. None of the upper ones is a whole multiple
  // of 540, which is what makes the ear hear a struck block and not a pitched note.
  Synth s(kRate, 0.35f, false, 12);
  // A hollow block: inharmonic partials of a short bar, and a cavity thump an octave below.
  s.AddPartials(0.0f, Tone{.wave = Wave::Sine, .frequency = 540, .seconds = 0.02f, .envelope = {0.001f, 0.16f, 0, 0.1f}},
                {1.0f, 2.57f, 4.1f}, {1.0f, 0.45f, 0.2f});
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 270, .endFrequency = 250, .seconds = 0.02f,
                       .envelope = {0.001f, 0.1f, 0, 0.08f}, .gain = 0.6f});
  // Six milliseconds of noise stand for the moment of contact; the tones alone would start too
  // softly to sound struck.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.006f, .envelope = {0.0005f, 0.01f, 0, 0.004f}, .gain = 0.5f,
                              .filter = FilterKind::BandPass, .cutoff = 1800, .resonance = 1.0f});
  return Finish(std::move(s), 0.05f);
}

Synth SoundEffects::Bomb() {
  Synth s(kRate, 1.6f, false, 13);
  // Crack, then a falling body and a rumble that darkens as it dies.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.02f, .envelope = {0.0005f, 0.03f, 0, 0.02f}, .gain = 0.8f,
                              .filter = FilterKind::HighPass, .cutoff = 2500});
  // The fall from 130 to 34 Hz gives the weight. It shares its start with the crack so that the
  // two are heard as one blast.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 130, .endFrequency = 34, .seconds = 0.5f,
                       .envelope = {0.002f, 0.9f, 0, 0.3f}, .gain = 1.0f});
  // Starts 5 ms late to let the crack speak first. Its start, length and release add up to about
  // 1.4 s, which is where the 0.2 s closing fade of this 1.6 s sound begins.
  s.AddNoise(0.005f, NoiseBurst{.seconds = 1.0f, .envelope = {0.004f, 1.1f, 0, 0.4f}, .gain = 1.2f,
                                .filter = FilterKind::LowPass, .cutoff = 2400, .endCutoff = 120, .resonance = 0.9f});
  s.Drive(2.5f);
  return Finish(std::move(s), 0.2f);
}

Synth SoundEffects::Laser() {
  Synth s(kRate, 0.45f, false, 14);
  // A falling pulse with a fast warble, doubled an octave down, with a short slap-back.
  s.AddTone(0.0f, Tone{.wave = Wave::Square, .frequency = 1900, .endFrequency = 190, .seconds = 0.24f,
                       .envelope = {0.002f, 0.35f, 0.2f, 0.05f}, .gain = 0.6f, .duty = 0.3f,
                       .vibratoHz = 32, .vibratoSemitones = 1.0f});
  // Falls by the same factor of ten over the same 0.24 s as the pulse above (960 to 96 against
  // 1900 to 190), so the interval between them holds through the whole sweep.
  s.AddTone(0.0f, Tone{.wave = Wave::Saw, .frequency = 960, .endFrequency = 96, .seconds = 0.24f,
                       .envelope = {0.002f, 0.3f, 0.1f, 0.05f}, .gain = 0.35f});
  s.Filter(FilterKind::LowPass, 7000.0f);
  // The repeat comes 60 ms later, well inside the 0.24 s sweep, so it thickens the shot and is not
  // heard as a separate one.
  s.Echo(0.06f, 0.3f, 0.35f);
  return Finish(std::move(s), 0.05f);
}

Synth SoundEffects::Worm() {
  Synth s(kRate, 0.3f, false, 15);
  // Two rubbery chirps, up then down, with a fast wobble.
  s.AddTone(0.0f, Tone{.wave = Wave::Triangle, .frequency = 850, .endFrequency = 1500, .seconds = 0.08f,
                       .envelope = {0.004f, 0.2f, 0.6f, 0.02f}, .gain = 0.8f, .vibratoHz = 22, .vibratoSemitones = 1.2f});
  // Starts at 0.1 s, just when the first chirp's 0.08 s and its 0.02 s release are over, so the
  // two stay distinct.
  s.AddTone(0.1f, Tone{.wave = Wave::Triangle, .frequency = 1400, .endFrequency = 950, .seconds = 0.12f,
                       .envelope = {0.004f, 0.25f, 0.5f, 0.04f}, .gain = 0.8f, .vibratoHz = 22, .vibratoSemitones = 1.2f});
  // Exactly twice the first chirp's frequencies over the same time, a faint octave that brightens
  // the rise only; the falling chirp has none.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 1700, .endFrequency = 3000, .seconds = 0.08f,
                       .envelope = {0.004f, 0.1f, 0.3f, 0.02f}, .gain = 0.15f});
  return Finish(std::move(s), 0.03f);
}

Synth SoundEffects::Coin() {
  Synth s(kRate, 0.7f, false, 16);
  // The classic two-step pickup (B5 then E6) with a bell shimmer on top.
  Envelope blip{0.002f, 0.2f, 0.5f, 0.02f};
  // Lasts 0.07 s, the start time of the next note, so the step up has no gap. Move one and the
  // other must follow.
  s.AddTone(0.0f, Tone{.wave = Wave::Square, .frequency = Note(83), .seconds = 0.07f, .envelope = blip, .gain = 0.35f});
  s.AddTone(0.07f, Tone{.wave = Wave::Square, .frequency = Note(88), .seconds = 0.3f,
                        .envelope = {0.002f, 0.35f, 0.0f, 0.15f}, .gain = 0.35f});
  // Note 100 is an octave above the E6 it sits on, and the ratios add a fifth and an octave over
  // that: roughly 2637, 3956 and 5274 Hz. All stay below the 9000 Hz filter that follows.
  s.AddPartials(0.07f, Tone{.wave = Wave::Sine, .frequency = Note(100), .seconds = 0.05f,
                            .envelope = {0.001f, 0.5f, 0, 0.2f}, .gain = 0.3f},
                {1.0f, 1.5f, 2.0f}, {1.0f, 0.4f, 0.3f});
  s.Filter(FilterKind::LowPass, 9000.0f);
  return Finish(std::move(s), 0.1f);
}

Synth SoundEffects::Click() {
  Synth s(kRate, 0.05f, false, 17);
  // Both layers are over within a few hundredths of a second, which leaves the 0.05 s buffer room
  // for its 0.01 s fade.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 1900, .endFrequency = 1300, .seconds = 0.012f,
                       .envelope = {0.0005f, 0.02f, 0, 0.01f}, .gain = 0.8f});
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.004f, .envelope = {0.0002f, 0.006f, 0, 0.003f}, .gain = 0.5f,
                              .filter = FilterKind::HighPass, .cutoff = 4000});
  return Finish(std::move(s), 0.01f);
}

Synth SoundEffects::Error() {
  Synth s(kRate, 0.42f, false, 18);
  // Two rough, slightly out-of-tune pulses: plainly "wrong", never shrill.
  for (float at : {0.0f, 0.2f}) {
    // Each pulse takes 0.15 s plus a 0.03 s release, so about 20 ms of silence separates it from
    // the next at 0.2 s and two pulses are heard, not one.
    Envelope env{0.004f, 0.4f, 0.7f, 0.03f};
    s.AddTone(at, Tone{.wave = Wave::Square, .frequency = 110, .seconds = 0.15f, .envelope = env, .gain = 0.5f, .duty = 0.4f});
    // Sounding 116.5 Hz against 110 Hz gives a beat of 6.5 per second, about one swell in each
    // 0.15 s pulse. That, more than the pitch, makes the roughness.
    s.AddTone(at, Tone{.wave = Wave::Saw, .frequency = 116.5f, .seconds = 0.15f, .envelope = env, .gain = 0.5f});
  }
  // Filtering ahead of Drive means the drive works on an already dulled signal, which keeps the
  // buzz low.
  s.Filter(FilterKind::LowPass, 2200.0f, 1.2f);
  s.Drive(1.5f);
  return Finish(std::move(s), 0.02f);
}

Synth SoundEffects::Star() {
  Synth s(kRate, 1.8f, false, 19);
  // A bright chime: E6 struck, then its fifth a beat later, ringing with a soft echo.
  Tone bell{.wave = Wave::Sine, .frequency = Note(88), .seconds = 0.02f, .envelope = {0.001f, 1.1f, 0, 0.5f}, .gain = 0.6f};
  // The first three ratios are harmonic and carry the pitch; 4.16 and 5.43 are not, and add the
  // metallic edge. Each ratio pairs with the level at the same index below, so the two lists must
  // stay the same length.
  const std::vector<float> ratios{1.0f, 2.0f, 3.0f, 4.16f, 5.43f};
  const std::vector<float> levels{1.0f, 0.5f, 0.25f, 0.2f, 0.1f};
  s.AddPartials(0.0f, bell, ratios, levels);
  // The same bell is struck again with only its pitch and gain changed, so both notes ring alike.
  // Note 95 is seven semitones above 88.
  bell.frequency = Note(95);
  bell.gain = 0.45f;
  s.AddPartials(0.09f, bell, ratios, levels);
  s.Echo(0.13f, 0.35f, 0.3f);
  return Finish(std::move(s), 0.3f);
}

Synth SoundEffects::Victory() {
  Synth s(kRate, 2.6f, false, 20);
  // A brass fanfare: quick rising triplet, a held major chord with vibrato, a timpani hit.
  Synth brass(kRate, 2.6f, false, 21);
  // The release of 0.06 s carries each 0.11 s stab past the next start, 0.13 s on, by about 40 ms,
  // so the rise sounds joined.
  Envelope stab{0.015f, 0.25f, 0.6f, 0.06f};
  const float rise[] = {60, 64, 67};
  for (int i = 0; i < 3; ++i) {
    brass.AddTone(0.13f * i, Tone{.wave = Wave::Saw, .frequency = Note(rise[i]), .seconds = 0.11f, .envelope = stab, .gain = 0.5f});
  }
  // Repeats the top note of the rise as a pickup; with its release it lasts until 0.61 s, just
  // meeting the chord at 0.6 s.
  brass.AddTone(0.39f, Tone{.wave = Wave::Saw, .frequency = Note(67), .seconds = 0.16f, .envelope = stab, .gain = 0.5f});
  // C5, E5 and G5 with a C4 beneath, all starting together with the drum and the noise wash below.
  for (float note : {72.0f, 76.0f, 79.0f, 60.0f}) {
    brass.AddTone(0.6f, Tone{.wave = Wave::Saw, .frequency = Note(note), .seconds = 1.2f,
                             .envelope = {0.03f, 0.6f, 0.55f, 0.6f}, .gain = 0.35f, .vibratoHz = 5.5f,
                             .vibratoSemitones = 0.15f});
  }
  // The reason brass has its own Synth: this 3200 Hz low-pass would all but remove the noise wash
  // above 6000 Hz if they shared one.
  brass.Filter(FilterKind::LowPass, 3200.0f, 0.9f);
  // Both Synths have the same rate and length, so the brass lies over the drum from time zero
  // without being shifted or cut. The echo comes after this and covers both.
  s.Mix(brass, 0.0f, 1.0f);
  s.AddTone(0.6f, Tone{.wave = Wave::Sine, .frequency = 98, .endFrequency = 80, .seconds = 0.3f,
                       .envelope = {0.002f, 0.8f, 0, 0.4f}, .gain = 0.6f});
  s.AddNoise(0.6f, NoiseBurst{.seconds = 0.8f, .envelope = {0.002f, 0.9f, 0, 0.3f}, .gain = 0.15f,
                              .filter = FilterKind::HighPass, .cutoff = 6000});
  s.Echo(0.11f, 0.25f, 0.2f);
  return Finish(std::move(s), 0.3f);
}

Synth SoundEffects::Fail() {
  Synth s(kRate, 2.4f, false, 22);
  // "Wah, wah, wah, waaah": three falling trombone notes and a last one that sags and wobbles.
  Envelope wah{0.04f, 0.4f, 0.6f, 0.08f};
  const float notes[] = {67, 66, 65};
  // Each note sags 0.4 of a semitone. Its 0.3 s and the 0.08 s release fill the 0.38 s step
  // exactly, and the last note keeps the pace at 3 x 0.38 = 1.14 s.
  for (int i = 0; i < 3; ++i) {
    s.AddTone(0.38f * i, Tone{.wave = Wave::Saw, .frequency = Note(notes[i]), .endFrequency = Note(notes[i] - 0.4f),
                              .seconds = 0.3f, .envelope = wah, .gain = 0.5f});
  }
  // Slides three semitones down, from note 64 to 61, over 0.9 s, against less than half a semitone
  // in the notes before it.
  s.AddTone(1.14f, Tone{.wave = Wave::Saw, .frequency = Note(64), .endFrequency = Note(61), .seconds = 0.9f,
                        .envelope = {0.04f, 1.2f, 0.5f, 0.25f}, .gain = 0.5f, .vibratoHz = 6.0f,
                        .vibratoSemitones = 0.5f});
  // One low-pass over all four notes mutes the saw's bright overtones, as a hand over the bell of
  // a horn would.
  s.Filter(FilterKind::LowPass, 1400.0f, 1.3f);
  return Finish(std::move(s), 0.2f);
}

Synth SoundEffects::Freeze() {
  Synth s(kRate, 1.1f, false, 23);
  // A cold hiss that narrows, with ice crystals tinkling through it.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.7f, .envelope = {0.06f, 0.9f, 0.3f, 0.3f}, .gain = 0.7f,
                              .filter = FilterKind::BandPass, .cutoff = 9000, .endCutoff = 3500, .resonance = 1.2f});
  // The gaps are uneven on purpose: 0.12, 0.09, 0.14 and 0.15 s. Even ones would sound like a
  // tune. This array and pitches need one entry for each turn of the loop.
  const float pings[] = {0.05f, 0.17f, 0.26f, 0.4f, 0.55f};
  const float pitches[] = {100, 96, 103, 98, 105};
  for (int i = 0; i < 5; ++i) {
    // The second partial at 2.76 times the pitch is inharmonic, which gives a glassy ping. The
    // highest, from note 105 at 3520 Hz, is near 9700 Hz.
    s.AddPartials(pings[i], Tone{.wave = Wave::Sine, .frequency = Note(pitches[i]), .seconds = 0.01f,
                                 .envelope = {0.001f, 0.25f, 0, 0.1f}, .gain = 0.25f},
                  {1.0f, 2.76f}, {1.0f, 0.3f});
  }
  return Finish(std::move(s), 0.2f);
}

Synth SoundEffects::Ufo() {
  // Two seconds that loop without a seam: every frequency completes whole cycles in the loop
  // (110 and 111 Hz beat once a second; the vibratos run 4 and 2 whole cycles).
  constexpr float kLoop = 2.0f;
  // In 2 s the tones run 220, 222 and 1760 cycles, and the 2 and 4 Hz vibratos 4 and 8. A change
  // to kLoop or to a frequency has to keep these whole, or the wrap will click.
  Synth s(kRate, kLoop, true, 24);
  // No attack and no release: the level at the end equals the level at the start, so the seam has
  // no dip.
  Envelope steady{0.0f, 1.0f, 1.0f, 0.0f};
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 110, .seconds = kLoop, .envelope = steady, .gain = 0.5f,
                       .vibratoHz = 2.0f, .vibratoSemitones = 0.3f});
  s.AddTone(0.0f, Tone{.wave = Wave::Triangle, .frequency = 111, .seconds = kLoop, .envelope = steady, .gain = 0.4f});
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 880, .seconds = kLoop, .envelope = steady, .gain = 0.08f,
                       .vibratoHz = 4.0f, .vibratoSemitones = 0.6f});
  s.NormalizePeak(kPeak * 0.8f);  // a steady hum sounds louder than a blip of the same peak
  return s;
}

Synth SoundEffects::UfoShot() {
  Synth s(kRate, 0.5f, false, 25);
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 2300, .endFrequency = 380, .seconds = 0.18f,
                       .envelope = {0.002f, 0.3f, 0.3f, 0.05f}, .gain = 0.7f});
  // Half the sine's frequency at both ends of the sweep (1150 to 190 against 2300 to 380), so it
  // tracks an octave below and adds some bite.
  s.AddTone(0.0f, Tone{.wave = Wave::Square, .frequency = 1150, .endFrequency = 190, .seconds = 0.18f,
                       .envelope = {0.002f, 0.2f, 0.1f, 0.05f}, .gain = 0.2f, .duty = 0.2f});
  s.Filter(FilterKind::LowPass, 6000.0f);
  s.Echo(0.09f, 0.4f, 0.4f);
  return Finish(std::move(s), 0.05f);
}

Synth SoundEffects::Blink() {
  Synth s(kRate, 0.2f, false, 26);
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 620, .endFrequency = 1250, .seconds = 0.06f,
                       .envelope = {0.003f, 0.12f, 0.3f, 0.05f}, .gain = 0.8f});
  // A faint ping during the rise, at twice the pitch the sweep ends on (2500 against 1250 Hz).
  s.AddTone(0.02f, Tone{.wave = Wave::Sine, .frequency = 2500, .seconds = 0.01f,
                        .envelope = {0.001f, 0.08f, 0, 0.05f}, .gain = 0.15f});
  return Finish(std::move(s), 0.03f);
}

Synth SoundEffects::Fireworks() {
  Synth s(kRate, 2.2f, false, 27);
  // A rising whistle, a bang, then crackle scattered as the sparks fall.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 700, .endFrequency = 2100, .seconds = 0.55f,
                       .envelope = {0.05f, 1.0f, 0.6f, 0.03f}, .gain = 0.25f, .vibratoHz = 11, .vibratoSemitones = 0.3f});
  // Breath for the whistle. Both last 0.55 s with a 0.03 s release, leaving about 20 ms of quiet
  // before the bang at 0.6 s.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.55f, .envelope = {0.1f, 1.0f, 0.5f, 0.03f}, .gain = 0.12f,
                              .filter = FilterKind::BandPass, .cutoff = 1500, .endCutoff = 4000, .resonance = 2.0f});
  s.AddTone(0.6f, Tone{.wave = Wave::Sine, .frequency = 110, .endFrequency = 45, .seconds = 0.25f,
                       .envelope = {0.001f, 0.5f, 0, 0.2f}, .gain = 0.9f});
  s.AddNoise(0.6f, NoiseBurst{.seconds = 0.4f, .envelope = {0.001f, 0.5f, 0, 0.2f}, .gain = 0.9f,
                              .filter = FilterKind::LowPass, .cutoff = 5000, .endCutoff = 400});
  // Crackle times follow a fixed pattern spreading out, like sparks thinning.
  for (int i = 0; i < 28; ++i) {
    // The remainder cycles through 0, 2, 4, 1, 3 and shifts each spark off the steady 45 ms grid:
    // the first fall at 0.75, 0.821, 0.892 and 0.898 s. The shift never puts a spark ahead of the
    // one before it, and the last, at about 2.017 s, still fits the 2.2 s buffer.
    float at = 0.75f + 0.045f * i + 0.013f * static_cast<float>((i * 7) % 5);
    // Dividing by 32 with only 28 sparks keeps the factor above zero: it goes from 1.0 down to 1 -
    // 27/32, about 0.16, so the last sparks are faint but present.
    float fadeOut = 1.0f - static_cast<float>(i) / 32.0f;
    s.AddNoise(at, NoiseBurst{.seconds = 0.004f, .envelope = {0.0003f, 0.01f, 0, 0.004f}, .gain = 0.5f * fadeOut,
                              .filter = FilterKind::HighPass, .cutoff = 2500.0f + 150.0f * static_cast<float>(i % 6)});
  }
  return Finish(std::move(s), 0.2f);
}

Synth SoundEffects::Buzz() {
  // One loopable second of wings: 190/195 Hz and a 12 Hz flutter complete whole cycles.
  constexpr float kLoop = 1.0f;
  // The two wing tones are 5 Hz apart and so beat five times per loop; their vibratos match in
  // rate and depth, which keeps that interval steady.
  Synth s(kRate, kLoop, true, 28);
  Envelope steady{0.0f, 1.0f, 1.0f, 0.0f};
  s.AddTone(0.0f, Tone{.wave = Wave::Saw, .frequency = 190, .seconds = kLoop, .envelope = steady, .gain = 0.5f,
                       .vibratoHz = 12.0f, .vibratoSemitones = 0.8f});
  s.AddTone(0.0f, Tone{.wave = Wave::Square, .frequency = 195, .seconds = kLoop, .envelope = steady, .gain = 0.3f,
                       .duty = 0.3f, .vibratoHz = 12.0f, .vibratoSemitones = 0.8f});
  // Passes the band around 900 Hz, near the fifth harmonic of 190 Hz (950), and thins out the
  // fundamentals, so the result is a small insect and not a low drone.
  s.Filter(FilterKind::BandPass, 900.0f, 1.5f);
  // Has to follow the filter, which changes the level.
  s.NormalizePeak(kPeak * 0.8f);
  return s;
}

namespace {
// One gunshot: a bright crack over a short low thump; louder guns get a longer tail.
void AddShot(Synth& s, float at, float body, float tail, float gain) {
  s.AddNoise(at, NoiseBurst{.seconds = 0.015f, .envelope = {0.0005f, 0.02f, 0, 0.01f}, .gain = gain,
                            .filter = FilterKind::HighPass, .cutoff = 3000});
  // The thump drops to 40% of its starting pitch, so a body of 170 ends at 68 Hz. A lower body
  // makes a heavier gun.
  s.AddTone(at, Tone{.wave = Wave::Sine, .frequency = body, .endFrequency = body * 0.4f, .seconds = 0.12f,
                     .envelope = {0.001f, 0.12f, 0, 0.05f}, .gain = gain * 0.8f});
  // tail sets both the length and the decay, with half of it again as release: 0.3 needs about
  // 0.45 s after the shot. The caller's Synth must be long enough to hold that.
  s.AddNoise(at + 0.002f, NoiseBurst{.seconds = tail, .envelope = {0.002f, tail, 0, tail * 0.5f}, .gain = gain * 0.7f,
                                     .filter = FilterKind::LowPass, .cutoff = 3500, .endCutoff = 300});
}
}  // namespace

Synth SoundEffects::Ak47() {
  Synth s(kRate, 0.5f, false, 28);
  // Shots come 85 ms apart, about 700 a minute. Each 0.12 s tail runs on under the next shot,
  // which binds them into one burst.
  for (int i = 0; i < 3; ++i) AddShot(s, 0.085f * static_cast<float>(i), 170, 0.12f, 0.9f);
  s.Drive(1.8f);
  return Finish(std::move(s), 0.05f);
}

Synth SoundEffects::Glock() {
  Synth s(kRate, 0.35f, false, 29);
  // Has the highest body and shortest tail of the three guns, so it sounds the lightest.
  AddShot(s, 0.0f, 220, 0.1f, 1.0f);
  s.Drive(1.5f);
  return Finish(std::move(s), 0.05f);
}

Synth SoundEffects::Shotgun() {
  Synth s(kRate, 0.9f, false, 30);
  // The 0.3 s tail has died away by about 0.45 s, just where the pump starts.
  AddShot(s, 0.0f, 110, 0.3f, 1.0f);
  // The pump: two short clacks after the blast.
  s.AddNoise(0.45f, NoiseBurst{.seconds = 0.02f, .envelope = {0.001f, 0.03f, 0, 0.01f}, .gain = 0.4f,
                               .filter = FilterKind::BandPass, .cutoff = 1800});
  // A little lower and louder than the first clack, so the pair sounds like two different
  // movements, back and forward.
  s.AddNoise(0.58f, NoiseBurst{.seconds = 0.02f, .envelope = {0.001f, 0.03f, 0, 0.01f}, .gain = 0.45f,
                               .filter = FilterKind::BandPass, .cutoff = 1400});
  s.Drive(2.0f);
  return Finish(std::move(s), 0.1f);
}

Synth SoundEffects::Magic() {
  Synth s(kRate, 1.6f, false, 31);
  // A rising arpeggio of small bells over a glittering hiss.
  const float notes[] = {84, 88, 91, 96, 100};
  // Bells start 70 ms apart but decay over 0.6 s, so the five notes pile up into a ringing major
  // chord.
  for (int i = 0; i < 5; ++i) {
    s.AddPartials(0.07f * static_cast<float>(i),
                  Tone{.wave = Wave::Sine, .frequency = Note(notes[i]), .seconds = 0.02f,
                       .envelope = {0.001f, 0.6f, 0, 0.3f}, .gain = 0.4f},
                  {1.0f, 2.0f, 3.01f}, {1.0f, 0.35f, 0.15f});
  }
  // The band sweeps upward, 6000 to 11000 Hz, following the rise of the arpeggio.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.6f, .envelope = {0.1f, 0.8f, 0.2f, 0.3f}, .gain = 0.12f,
                              .filter = FilterKind::BandPass, .cutoff = 6000, .endCutoff = 11000, .resonance = 1.5f});
  s.Echo(0.12f, 0.35f, 0.3f);
  return Finish(std::move(s), 0.3f);
}

Synth SoundEffects::Tear() {
  Synth s(kRate, 0.5f, false, 32);
  // Paper fibres snapping one after another: a dense run of tiny bursts whose pitch rises.
  for (int i = 0; i < 26; ++i) {
    // The remainder runs 0, 2, 1 and breaks up the 12 ms grid: snaps fall at 0, 20, 28, 36 and 56
    // ms, so gaps of 20 and 8 ms mix. The last is at 0.308 s.
    const float at = 0.012f * static_cast<float>(i) + 0.004f * static_cast<float>((i * 5) % 3);
    s.AddNoise(at, NoiseBurst{.seconds = 0.008f, .envelope = {0.0005f, 0.015f, 0, 0.006f},
                              .gain = 0.5f + 0.02f * static_cast<float>(i % 7), .filter = FilterKind::BandPass,
                              .cutoff = 1800.0f + 110.0f * static_cast<float>(i), .resonance = 1.1f});
  }
  // A quiet continuous hiss under the run fills the gaps between snaps, so they are heard as one
  // tear.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.32f, .envelope = {0.01f, 0.3f, 0.3f, 0.05f}, .gain = 0.25f,
                              .filter = FilterKind::HighPass, .cutoff = 2500});
  return Finish(std::move(s), 0.05f);
}

namespace {
// One small cough: a breathy burst with a short voiced bark under it.
void AddCough(Synth& s, float at, float pitch, float gain) {
  s.AddNoise(at, NoiseBurst{.seconds = 0.07f, .envelope = {0.002f, 0.09f, 0, 0.04f}, .gain = gain,
                            .filter = FilterKind::BandPass, .cutoff = 1300, .endCutoff = 700, .resonance = 1.3f});
  // The voice drops to 70% of pitch and is shorter than the breath, which therefore outlasts it
  // and ends the cough.
  s.AddTone(at, Tone{.wave = Wave::Saw, .frequency = pitch, .endFrequency = pitch * 0.7f, .seconds = 0.05f,
                     .envelope = {0.002f, 0.07f, 0, 0.03f}, .gain = gain * 0.45f});
}
}  // namespace

Synth SoundEffects::Cough1() {
  Synth s(kRate, 0.3f, false, 33);
  AddCough(s, 0.0f, 520, 0.9f);
  s.Filter(FilterKind::LowPass, 5000.0f);
  return Finish(std::move(s), 0.05f);
}

Synth SoundEffects::Cough2() {
  Synth s(kRate, 0.45f, false, 34);
  AddCough(s, 0.0f, 430, 0.9f);
  // The second cough is lower and weaker than the first, like someone running out of breath.
  AddCough(s, 0.16f, 380, 0.7f);
  s.Filter(FilterKind::LowPass, 4200.0f);
  return Finish(std::move(s), 0.05f);
}

namespace {
// "Hi!": a quick rise and a bouncy fall with a rubbery wobble.
void AddGreeting(Synth& s, float base) {
  // Every pitch is a multiple of base, so one shape serves both worms: 700 rises to 1330 Hz here,
  // 900 to 1710 Hz.
  s.AddTone(0.0f, Tone{.wave = Wave::Triangle, .frequency = base, .endFrequency = base * 1.9f, .seconds = 0.07f,
                       .envelope = {0.003f, 0.12f, 0.7f, 0.02f}, .gain = 0.8f, .vibratoHz = 28, .vibratoSemitones = 0.8f});
  // Enters at 0.08 s, before the first part's 0.02 s release is over, so the two syllables run
  // together.
  s.AddTone(0.08f, Tone{.wave = Wave::Triangle, .frequency = base * 2.2f, .endFrequency = base * 1.6f, .seconds = 0.1f,
                        .envelope = {0.003f, 0.18f, 0.5f, 0.05f}, .gain = 0.8f, .vibratoHz = 18,
                        .vibratoSemitones = 1.0f});
}
// A wet slurp: a falling tone through a closing filter and a little suck of noise.
void AddSlurp(Synth& s) {
  s.AddTone(0.0f, Tone{.wave = Wave::Saw, .frequency = 900, .endFrequency = 220, .seconds = 0.16f,
                       .envelope = {0.004f, 0.2f, 0.4f, 0.04f}, .gain = 0.6f, .vibratoHz = 35, .vibratoSemitones = 1.5f});
  // The band closes from 2500 to 600 Hz while the tone falls, and the two movements together make
  // it sound wet.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 0.14f, .envelope = {0.01f, 0.15f, 0.3f, 0.03f}, .gain = 0.3f,
                              .filter = FilterKind::BandPass, .cutoff = 2500, .endCutoff = 600, .resonance = 2.0f});
  s.AddTone(0.17f, Tone{.wave = Wave::Sine, .frequency = 340, .endFrequency = 180, .seconds = 0.04f,
                        .envelope = {0.001f, 0.06f, 0, 0.03f}, .gain = 0.7f});  // the gulp
}
}  // namespace

Synth SoundEffects::WormHello() {
  Synth s(kRate, 0.35f, false, 35);
  AddGreeting(s, 700);
  return Finish(std::move(s), 0.03f);
}

Synth SoundEffects::GoldWormHello() {
  Synth s(kRate, 0.9f, false, 36);
  AddGreeting(s, 900);
  // The bell enters with the second syllable at 0.08 s. Its ring and the echo are why this
  // greeting is 0.9 s long, against 0.35 s for the plain one.
  s.AddPartials(0.08f, Tone{.wave = Wave::Sine, .frequency = Note(96), .seconds = 0.02f,
                            .envelope = {0.001f, 0.5f, 0, 0.25f}, .gain = 0.3f},
                {1.0f, 2.0f, 3.0f}, {1.0f, 0.4f, 0.2f});
  s.Echo(0.1f, 0.3f, 0.25f);
  return Finish(std::move(s), 0.2f);
}

Synth SoundEffects::WormEat() {
  Synth s(kRate, 0.3f, false, 37);
  AddSlurp(s);
  s.Filter(FilterKind::LowPass, 4000.0f);
  return Finish(std::move(s), 0.03f);
}

Synth SoundEffects::GoldWormEat() {
  Synth s(kRate, 0.8f, false, 38);
  AddSlurp(s);
  // Must stay before the jingle: it dulls the slurp only, and the square notes added next keep
  // their bright overtones.
  s.Filter(FilterKind::LowPass, 4000.0f);
  // The payout: a two-step jingle a fifth above the plain coin.
  s.AddTone(0.2f, Tone{.wave = Wave::Square, .frequency = Note(90), .seconds = 0.06f,
                       .envelope = {0.002f, 0.2f, 0.5f, 0.02f}, .gain = 0.25f});
  // Starts as the 0.06 s note before it ends (0.2 + 0.06), five semitones higher, the same step as
  // in Coin.
  s.AddTone(0.26f, Tone{.wave = Wave::Square, .frequency = Note(95), .seconds = 0.25f,
                        .envelope = {0.002f, 0.35f, 0, 0.15f}, .gain = 0.25f});
  return Finish(std::move(s), 0.1f);
}

Synth SoundEffects::UfoStart() {
  Synth s(kRate, 1.3f, false, 39);
  // A theremin swoop up and down with a fast warble, over the whoosh of the saucer passing.
  s.AddTone(0.0f, Tone{.wave = Wave::Sine, .frequency = 300, .endFrequency = 1400, .seconds = 0.5f,
                       .envelope = {0.03f, 0.6f, 0.8f, 0.05f}, .gain = 0.6f, .vibratoHz = 9, .vibratoSemitones = 1.2f});
  // Picks up at the 1400 Hz where the first swoop ends, while that one's 0.05 s release is still
  // sounding, so the turn is heard as one gliding voice.
  s.AddTone(0.5f, Tone{.wave = Wave::Sine, .frequency = 1400, .endFrequency = 500, .seconds = 0.5f,
                       .envelope = {0.01f, 0.6f, 0.6f, 0.2f}, .gain = 0.55f, .vibratoHz = 9, .vibratoSemitones = 1.2f});
  // The slow 0.3 s attack lets the whoosh swell in behind the swoop rather than start with it.
  s.AddNoise(0.0f, NoiseBurst{.seconds = 1.0f, .envelope = {0.3f, 0.8f, 0.3f, 0.2f}, .gain = 0.2f,
                              .filter = FilterKind::BandPass, .cutoff = 600, .endCutoff = 3000, .resonance = 1.0f});
  s.Echo(0.15f, 0.3f, 0.25f);
  return Finish(std::move(s), 0.2f);
}

Synth SoundEffects::ColorSwitch() {
  // A second of rainbow arpeggio that loops without a seam: every note starts inside the loop
  // and the wrap carries its ring into the next turn.
  constexpr float kLoop = 1.0f;
  // The wrap is switched on by the third argument. Without it, the ring of the last note would be
  // cut at the end of the second.
  Synth s(kRate, kLoop, true, 40);
  // Climbs to 84 and comes back to 76, not 72, so the loop's restart supplies the final step down
  // and no note is struck twice in a row.
  const float notes[] = {72, 76, 79, 83, 84, 83, 79, 76};
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 0.125 s fill the 1 s loop exactly, so the beat stays even across the seam.
    // Changing the number of notes means changing the step too.
    s.AddPartials(0.125f * static_cast<float>(i),
                  Tone{.wave = Wave::Sine, .frequency = Note(notes[i]), .seconds = 0.02f,
                       .envelope = {0.002f, 0.25f, 0, 0.12f}, .gain = 0.35f},
                  {1.0f, 2.0f}, {1.0f, 0.3f});
  }
  s.NormalizePeak(kPeak * 0.6f);  // under the game's own sounds
  return s;
}

}  // namespace art
