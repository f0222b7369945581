#include "art/sound/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace art {

using engine::Envelope;
using engine::FilterKind;
using engine::NoiseBurst;
using engine::Synth;
using engine::Tone;
using engine::Wave;

namespace {

/// The composer's own dice: fixed seeds, never the game's shared generator.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed ? seed : 1u) {}
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int>(state_ % static_cast<uint32_t>(n));
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Below(1000)) / 999.0f; }

 private:
  uint32_t state_;
};

struct Chord {
  int root;                ///< MIDI note of the root, in the bass octave
  std::vector<int> tones;  ///< semitones above the root
  bool Contains(int midi) const {
    int pc = ((midi - root) % 12 + 12) % 12;
    return std::find(tones.begin(), tones.end(), pc) != tones.end();
  }
};

Chord Major(int root) { return {root, {0, 4, 7}}; }
Chord Minor(int root) { return {root, {0, 3, 7}}; }
Chord Major7(int root) { return {root, {0, 4, 7, 11}}; }

struct Note {
  float beat;    ///< from the start of the song
  float length;  ///< in beats
  int midi;
  float velocity;
};

/// Tempo, bars and key: converts beats to seconds and knows which chord sounds when.
struct Song {
  float bpm;
  std::vector<Chord> bars;
  std::vector<int> scale;  ///< semitones of the key above its tonic
  int tonic;               ///< pitch class of the key's first note
  static constexpr int kBeatsPerBar = 4;

  float BeatSeconds() const { return 60.0f / bpm; }
  float At(float beat) const { return beat * BeatSeconds(); }
  int Beats() const { return static_cast<int>(bars.size()) * kBeatsPerBar; }
  float Seconds() const { return At(static_cast<float>(Beats())); }
  const Chord& ChordAt(float beat) const {
    auto bar = static_cast<std::size_t>(beat / kBeatsPerBar);
    return bars[std::min(bar, bars.size() - 1)];
  }
  bool InScale(int midi) const {
    int degree = ((midi - tonic) % 12 + 12) % 12;
    return std::find(scale.begin(), scale.end(), degree) != scale.end();
  }
  /// The scale note `steps` scale degrees away from midi (which must be in the scale).
  int StepBy(int midi, int steps) const {
    int direction = steps > 0 ? 1 : -1;
    for (int taken = 0; taken != steps; taken += direction) {
      do midi += direction; while (!InScale(midi));
    }
    return midi;
  }
  int ScaleStepsBetween(int from, int to) const {
    int steps = 0, direction = to > from ? 1 : -1;
    for (int m = from; m != to; m += direction) {
      if (InScale(m + direction)) steps += direction;
    }
    return steps;
  }
};

/// The chord tone nearest to `target` within [low, high].
int NearestChordTone(const Chord& chord, int target, int low, int high) {
  int best = target, bestDistance = 1000;
  for (int m = low; m <= high; ++m) {
    if (chord.Contains(m) && std::abs(m - target) < bestDistance) {
      best = m;
      bestDistance = std::abs(m - target);
    }
  }
  return best;
}

/// One rhythm of a two-bar phrase: note starts and lengths in beats.
using Rhythm = std::vector<std::pair<float, float>>;

/// Writes a melody from lettered two-bar phrases ("AABA..."): a letter heard before comes back
/// with its rhythm and contour, refitted to the chords under it, which is what makes a tune
/// memorable. Strong beats land on chord tones; weak ones step through the scale.
class MelodyWriter {
 public:
  MelodyWriter(const Song& song, int low, int high, uint32_t seed)
      : song_(song), low_(low), high_(high), dice_(seed) {}

  std::vector<Note> Write(const std::string& plan, const std::vector<Rhythm>& rhythms) {
    std::vector<Note> melody;
    int previous = (low_ + high_) / 2;
    for (std::size_t p = 0; p < plan.size(); ++p) {
      float phraseStart = static_cast<float>(p) * 2.0f * Song::kBeatsPerBar;
      bool last = p + 1 == plan.size();
      char letter = plan[p];
      if (!motifs_.count(letter)) motifs_[letter] = Invent(rhythms[static_cast<std::size_t>(dice_.Below(static_cast<int>(rhythms.size())))]);
      std::vector<Note> phrase = Fit(motifs_[letter], phraseStart, previous);
      if (last) EndOnChordRoot(phrase);
      previous = phrase.back().midi;
      melody.insert(melody.end(), phrase.begin(), phrase.end());
    }
    return melody;
  }

 private:
  struct Motif {
    Rhythm rhythm;
    std::vector<int> contour;  ///< scale steps from one note to the next
  };

  Motif Invent(const Rhythm& rhythm) {
    Motif motif{rhythm, {}};
    for (std::size_t i = 1; i < rhythm.size(); ++i) {
      static constexpr int kSteps[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3, 1};
      motif.contour.push_back(kSteps[dice_.Below(10)]);
    }
    return motif;
  }

  std::vector<Note> Fit(const Motif& motif, float phraseStart, int previous) {
    std::vector<Note> phrase;
    int pitch = 0;
    for (std::size_t i = 0; i < motif.rhythm.size(); ++i) {
      float beat = phraseStart + motif.rhythm[i].first;
      const Chord& chord = song_.ChordAt(beat);
      if (i == 0) {
        pitch = NearestChordTone(chord, previous + dice_.Below(5) - 2, low_, high_);
      } else {
        int steps = motif.contour[i - 1];
        // Stay in range by turning the step around rather than leaving the singable span.
        if (song_.StepBy(pitch, steps) > high_ || song_.StepBy(pitch, steps) < low_) steps = -steps;
        pitch = AdaptToChord(song_.StepBy(pitch, steps), chord);
      }
      bool strong = std::fmod(motif.rhythm[i].first, 1.0f) == 0.0f;
      if (strong && !chord.Contains(pitch)) pitch = NearestChordTone(chord, pitch, low_, high_);
      float accent = std::fmod(motif.rhythm[i].first, 2.0f) == 0.0f ? 1.0f : 0.85f;
      phrase.push_back(Note{beat, motif.rhythm[i].second, pitch, accent * dice_.Between(0.9f, 1.0f)});
    }
    return phrase;
  }

  /// A scale note a semitone from a chord tone outside the key (G# under a G chord in A minor)
  /// takes the chord's version, so passing notes never rub against the harmony.
  int AdaptToChord(int pitch, const Chord& chord) const {
    for (int neighbour : {pitch - 1, pitch + 1}) {
      if (chord.Contains(neighbour) && !song_.InScale(neighbour)) return neighbour;
    }
    return pitch;
  }

  /// The loop's last note rests on the root of the last chord, which leads back to the first.
  void EndOnChordRoot(std::vector<Note>& phrase) const {
    Note& last = phrase.back();
    int root = song_.ChordAt(last.beat).root;
    int best = last.midi, bestDistance = 1000;
    for (int m = low_; m <= high_; ++m) {
      if ((m - root) % 12 == 0 && std::abs(m - last.midi) < bestDistance) {
        best = m;
        bestDistance = std::abs(m - last.midi);
      }
    }
    last.midi = best;
  }

  const Song& song_;
  int low_, high_;
  Dice dice_;
  std::map<char, Motif> motifs_;
};

// ---- instruments: each adds one note of its kind into a layer ----

void Kick(Synth& s, float at, float gain) {
  s.AddTone(at, Tone{.wave = Wave::Sine, .frequency = 150, .endFrequency = 48, .seconds = 0.1f,
                     .envelope = {0.001f, 0.3f, 0, 0.12f}, .gain = gain});
  s.AddNoise(at, NoiseBurst{.seconds = 0.003f, .envelope = {0.0002f, 0.005f, 0, 0.002f}, .gain = 0.3f * gain,
                            .filter = FilterKind::LowPass, .cutoff = 4000});
}

void Snare(Synth& s, float at, float gain) {
  s.AddTone(at, Tone{.wave = Wave::Triangle, .frequency = 200, .endFrequency = 160, .seconds = 0.03f,
                     .envelope = {0.001f, 0.08f, 0, 0.04f}, .gain = 0.5f * gain});
  s.AddNoise(at, NoiseBurst{.seconds = 0.05f, .envelope = {0.001f, 0.16f, 0, 0.08f}, .gain = 0.7f * gain,
                            .filter = FilterKind::BandPass, .cutoff = 2200, .resonance = 0.6f});
}

void HiHat(Synth& s, float at, float gain, bool open) {
  s.AddNoise(at, NoiseBurst{.seconds = open ? 0.08f : 0.01f, .envelope = {0.0005f, open ? 0.25f : 0.04f, 0, 0.03f},
                            .gain = gain, .filter = FilterKind::HighPass, .cutoff = 7000});
}

void BassNote(Synth& s, float at, float seconds, int midi, float gain) {
  s.AddTone(at, Tone{.wave = Wave::Saw, .frequency = Synth::NoteFrequency(static_cast<float>(midi)), .seconds = seconds,
                     .envelope = {0.004f, 0.3f, 0.45f, 0.05f}, .gain = gain});
  s.AddTone(at, Tone{.wave = Wave::Sine, .frequency = Synth::NoteFrequency(static_cast<float>(midi)), .seconds = seconds,
                     .envelope = {0.004f, 0.4f, 0.6f, 0.05f}, .gain = 0.8f * gain});
}

void BellNote(Synth& s, float at, int midi, float gain) {
  // Inharmonic partials of a small metal bar (a celesta-like voice).
  s.AddPartials(at, Tone{.wave = Wave::Sine, .frequency = Synth::NoteFrequency(static_cast<float>(midi)), .seconds = 0.02f,
                         .envelope = {0.002f, 1.6f, 0, 0.8f}, .gain = gain},
                {1.0f, 2.0f, 2.76f, 5.4f}, {1.0f, 0.35f, 0.2f, 0.08f});
}

void PadChord(Synth& s, float at, float seconds, const Chord& chord, int octaveRoot, float gain) {
  for (int tone : chord.tones) {
    float f = Synth::NoteFrequency(static_cast<float>(octaveRoot + tone));
    for (float detune : {0.996f, 1.004f}) {  // two slightly detuned saws: a slow, wide chorus
      s.AddTone(at, Tone{.wave = Wave::Saw, .frequency = f * detune, .seconds = seconds,
                         .envelope = {0.7f, 2.0f, 0.7f, 1.0f}, .gain = gain});
    }
  }
}

/// Voices the chord around a centre note: every tone moved to the octave nearest the centre.
std::vector<int> Voicing(const Chord& chord, int centre) {
  std::vector<int> notes;
  for (int tone : chord.tones) {
    int m = chord.root + tone;
    while (m < centre - 6) m += 12;
    while (m > centre + 6) m -= 12;
    notes.push_back(m);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

// ---- the bright track ----

Song BrightSong() {
  // I V vi IV twice, then IV V iii vi / IV V I V so the end turns back to the start.
  std::vector<Chord> bars = {Major(48), Major(43), Minor(45), Major(41), Major(48), Major(43), Minor(45), Major(41),
                             Major(41), Major(43), Minor(40), Minor(45), Major(41), Major(43), Major(48), Major(43)};
  return Song{120.0f, bars, {0, 2, 4, 5, 7, 9, 11}, 0};
}

void BrightDrums(Synth& s, const Song& song) {
  for (int beat = 0; beat < song.Beats(); ++beat) {
    int inBar = beat % Song::kBeatsPerBar;
    int bar = beat / Song::kBeatsPerBar;
    float t = song.At(static_cast<float>(beat));
    if (inBar == 0 || inBar == 2) Kick(s, t, 1.0f);
    if (inBar == 2 && bar % 2 == 1) Kick(s, song.At(beat + 0.5f), 0.7f);
    if (inBar == 1 || inBar == 3) Snare(s, t, 0.8f);
    HiHat(s, t, 0.25f, false);
    HiHat(s, song.At(beat + 0.5f), 0.4f, inBar == 3 && bar % 4 == 3);
    // A snare roll at the end of every fourth bar leads into the next phrase.
    if (inBar == 3 && bar % 4 == 3) {
      for (float sub : {0.25f, 0.5f, 0.75f}) Snare(s, song.At(beat + sub), 0.45f + 0.2f * sub);
    }
  }
}

void BrightBass(Synth& s, const Song& song) {
  // Root, root, fifth, octave, root, fifth: a bouncing eighth-note line.
  const std::array<std::pair<float, int>, 6> pattern = {{{0.0f, 0}, {1.0f, 0}, {1.5f, 7}, {2.0f, 12}, {3.0f, 0}, {3.5f, 7}}};
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    int root = song.bars[bar].root - 12;
    for (auto [beat, interval] : pattern) {
      float start = static_cast<float>(bar * Song::kBeatsPerBar) + beat;
      BassNote(s, song.At(start), song.At(0.4f), root + interval, 0.5f);
    }
  }
}

void BrightArpeggio(Synth& s, const Song& song) {
  const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    std::vector<int> notes = Voicing(song.bars[bar], 64);
    notes.push_back(notes.front() + 12);
    for (int i = 0; i < 8; ++i) {
      float start = static_cast<float>(bar * Song::kBeatsPerBar) + 0.5f * i;
      int midi = notes[static_cast<std::size_t>(order[i]) % notes.size()];
      s.AddPluck(song.At(start), Synth::NoteFrequency(static_cast<float>(midi)), 0.6f, i % 2 == 0 ? 0.3f : 0.22f, 0.55f);
    }
  }
}

void Lead(Synth& s, const Song& song, const std::vector<Note>& melody, Wave wave, float gain) {
  for (const Note& n : melody) {
    s.AddTone(song.At(n.beat), Tone{.wave = wave, .frequency = Synth::NoteFrequency(static_cast<float>(n.midi)),
                                    .seconds = song.At(n.length) * 0.9f, .envelope = {0.01f, 0.35f, 0.55f, 0.08f},
                                    .gain = gain * n.velocity, .duty = 0.25f, .vibratoHz = 5.5f,
                                    .vibratoSemitones = 0.12f});
  }
}

// ---- the fog track ----

Song FogSong() {
  // A natural minor drifting to the major V (E): the raised G# gives the unsettled, searching air.
  std::vector<Chord> bars = {Minor(45), Major7(41), Minor(38), Major(40), Minor(45), Major(48),
                             Major(43), Major(40), Minor(38), Minor(45), Major7(41), Major(40)};
  return Song{80.0f, bars, {0, 2, 3, 5, 7, 8, 11}, 9};  // A harmonic minor
}

void FogPercussion(Synth& s, const Song& song) {
  for (int beat = 0; beat < song.Beats(); ++beat) {
    int inBar = beat % Song::kBeatsPerBar;
    if (inBar == 0) Kick(s, song.At(static_cast<float>(beat)), 0.7f);
    if (inBar == 2) Kick(s, song.At(beat + 0.5f), 0.45f);
    if (inBar == 1 || inBar == 3) {
      // A dry rim tick instead of a snare: keeps time without breaking the hush.
      s.AddNoise(song.At(static_cast<float>(beat)), NoiseBurst{.seconds = 0.006f, .envelope = {0.0005f, 0.03f, 0, 0.02f},
                                                          .gain = 0.35f, .filter = FilterKind::BandPass,
                                                          .cutoff = 3200, .resonance = 3.0f});
    }
    for (float sub : {0.0f, 0.5f}) HiHat(s, song.At(beat + sub), sub == 0.0f ? 0.08f : 0.14f, false);
  }
}

void FogBass(Synth& s, const Song& song) {
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    int root = song.bars[bar].root - 12;
    float start = static_cast<float>(bar * Song::kBeatsPerBar);
    BassNote(s, song.At(start), song.At(2.5f), root, 0.5f);
    BassNote(s, song.At(start + 3.0f), song.At(0.8f), root + (bar % 2 == 0 ? 7 : 12), 0.35f);
  }
}

void FogPads(Synth& s, const Song& song) {
  for (std::size_t bar = 0; bar < song.bars.size(); ++bar) {
    float start = song.At(static_cast<float>(bar * Song::kBeatsPerBar));
    PadChord(s, start, song.At(4.0f) - 0.3f, song.bars[bar], song.bars[bar].root + 12, 0.12f);
  }
}

/// Mixes one instrument layer into the song at its level.
void AddLayer(Synth& song, const Synth& layer, float gain) { song.Mix(layer, 0.0f, gain); }

}  // namespace

Synth MusicComposer::Bright() {
  Song song = BrightSong();
  float length = song.Seconds();
  Synth mix(kSampleRate, length, true, 101);

  Synth drums(kSampleRate, length, true, 102);
  BrightDrums(drums, song);
  Synth bass(kSampleRate, length, true, 103);
  BrightBass(bass, song);
  bass.Filter(FilterKind::LowPass, 800.0f, 1.1f);
  Synth chords(kSampleRate, length, true, 104);
  BrightArpeggio(chords, song);
  chords.Filter(FilterKind::LowPass, 3500.0f);

  const std::vector<Rhythm> rhythms = {
      {{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}, {4, 1.5f}, {5.5f, 0.5f}, {6, 2}},
      {{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {2.5f, 1.5f}, {4, 1}, {5, 1}, {6, 1.5f}},
      {{0, 1.5f}, {1.5f, 0.5f}, {2, 0.5f}, {2.5f, 0.5f}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
  };
  std::vector<Note> melody = MelodyWriter(song, 67, 84, 7).Write("AABACCBD", rhythms);
  Synth lead(kSampleRate, length, true, 105);
  Lead(lead, song, melody, Wave::Square, 0.3f);
  lead.Filter(FilterKind::LowPass, 5000.0f);
  lead.Echo(song.At(0.75f), 0.25f, 0.25f);

  AddLayer(mix, drums, 0.8f);
  AddLayer(mix, bass, 0.75f);
  AddLayer(mix, chords, 0.6f);
  AddLayer(mix, lead, 0.7f);
  mix.NormalizePeak(kPeak);
  return mix;
}

Synth MusicComposer::Fog() {
  Song song = FogSong();
  float length = song.Seconds();
  Synth mix(kSampleRate, length, true, 201);

  Synth drums(kSampleRate, length, true, 202);
  FogPercussion(drums, song);
  drums.Filter(FilterKind::LowPass, 6000.0f);
  Synth bass(kSampleRate, length, true, 203);
  FogBass(bass, song);
  bass.Filter(FilterKind::LowPass, 500.0f);
  Synth pads(kSampleRate, length, true, 204);
  FogPads(pads, song);
  pads.Filter(FilterKind::LowPass, 900.0f, 1.4f);
  pads.Echo(song.At(1.5f), 0.4f, 0.3f);

  const std::vector<Rhythm> rhythms = {
      {{0, 1.5f}, {1.5f, 0.5f}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
      {{0, 2}, {2.5f, 0.5f}, {3, 1}, {4, 3}, {7, 1}},
      {{0, 1}, {1, 1}, {2, 1.5f}, {3.5f, 0.5f}, {4, 4}},
  };
  std::vector<Note> melody = MelodyWriter(song, 69, 86, 11).Write("ABAC" "AB", rhythms);
  Synth bells(kSampleRate, length, true, 205);
  for (const Note& n : melody) BellNote(bells, song.At(n.beat), n.midi, 0.45f * n.velocity);
  bells.Echo(song.At(0.75f), 0.45f, 0.45f);

  AddLayer(mix, drums, 0.6f);
  AddLayer(mix, bass, 0.8f);
  AddLayer(mix, pads, 0.7f);
  AddLayer(mix, bells, 0.8f);
  mix.NormalizePeak(kPeak);
  return mix;
}

}  // namespace art
