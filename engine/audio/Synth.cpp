/*
 * Composes sound in a mono float buffer of fixed length: voices are added on top of each other,
 * then the whole buffer can be filtered, echoed, driven, scaled or faded. Start times become
 * sample indexes, and samples past the edges are dropped or, in wrap mode, carried round so that a
 * loop has no seam. Noise comes from one shared generator, so the order of calls affects the
 * result even with the same seed. Adding does not limit the level, so peaks may pass 1 until the
 * buffer is normalized.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kFortyDecibels = 4.6f;  // ln(100): exponential falls reach -40 dB over their time
constexpr int kSineTableSize = 4096;

/// One period of a sine, looked up with linear interpolation: far cheaper than std::sin per sample.
const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    // The extra entry at the end lets FastSine read index + 1 when the index is 4095.
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
    return t;
  }();
  return table;
}

// The phase must stay in 0..1 and below 1, or the lookup leaves the table. Phase 0.25 gives
// position 1024, where the sine is 1.
float FastSine(double phase) {  // phase in cycles, 0..1
  const auto& table = SineTable();
  double position = phase * kSineTableSize;
  int index = static_cast<int>(position);
  float frac = static_cast<float>(position - index);
  return table[index] + (table[index + 1] - table[index]) * frac;
}

/// Band-limited step correction (polyBLEP) so saw and square waves do not alias into hiss.
float PolyBlep(double t, double dt) {
  // Just after the jump the correction rises from -1 to 0, and just before it climbs from 0 to 1.
  // With dt 0.01 and t 0.005 the result is -0.25. Subtracted from a saw, it makes both sides of
  // the jump meet at 0.
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

/// Walks an Envelope sample by sample with multiplications only.
class EnvelopeCursor {
 public:
  // Lengths are at least one sample, so no division by zero follows. The excess is the height
  // above sustain and shrinks to about a hundredth over the decay time: with sustain 0.5 it goes
  // from 0.5 to 0.005.
  EnvelopeCursor(const Envelope& e, float held, int rate)
      : attackSamples_(std::max<int64_t>(1, static_cast<int64_t>(e.attack * rate))),
        heldSamples_(std::max<int64_t>(1, static_cast<int64_t>(held * rate))),
        releaseSamples_(std::max<int64_t>(1, static_cast<int64_t>(e.release * rate))),
        sustain_(std::clamp(e.sustain, 0.0f, 1.0f)),
        excess_(1.0f - sustain_),
        decayFactor_(std::exp(-kFortyDecibels / std::max(1.0f, e.decay * rate))),
        releaseFactor_(std::exp(-kFortyDecibels / static_cast<float>(releaseSamples_))) {}

  // The held time includes attack and decay. An attack longer than it is cut short, and the
  // release falls from the level reached.
  int64_t TotalSamples() const { return heldSamples_ + releaseSamples_; }

  float Next() {
    if (n_ < heldSamples_) {
      if (n_ < attackSamples_) {
        level_ = static_cast<float>(n_) / static_cast<float>(attackSamples_);
      } else {
        // The first sample after the attack is exactly the full level, sustain plus all of the
        // excess, so the two phases join.
        level_ = sustain_ + excess_;
        excess_ *= decayFactor_;
      }
      ++n_;
      return level_;
    }
    // Release: exponential fall with a linear ramp underneath so it reaches exactly 0.
    int64_t r = n_ - heldSamples_;
    ++n_;
    // Over 100 release samples the ramp runs from 1 down to 0.01; zero would be the sample after
    // the last.
    float ramp = 1.0f - static_cast<float>(r) / static_cast<float>(releaseSamples_);
    float out = level_ * ramp;
    level_ *= releaseFactor_;
    return out;
  }

 private:
  // Declaration order matters here: the constructor derives excess_ from sustain_ and
  // releaseFactor_ from releaseSamples_.
  int64_t attackSamples_, heldSamples_, releaseSamples_;
  float sustain_, excess_, decayFactor_, releaseFactor_;
  float level_ = 0.0f;
  int64_t n_ = 0;
};

/// Topology-preserving state-variable filter: stays stable while its cutoff moves.
class StateVariableFilter {
 public:
  // Changes only the coefficients and keeps the filter's memory, so it can be called in mid-sound.
  // It must be called once before Process, as the coefficients start at 0. The cutoff stays below
  // half the sample rate, where the tangent would blow up: at 48000 Hz the limit is 21600.
  void Set(float cutoff, float resonance, int rate) {
    float nyquistSafe = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(rate));
    g_ = std::tan(static_cast<float>(kTwoPi / 2) * nyquistSafe / static_cast<float>(rate));
    k_ = 1.0f / std::max(0.05f, resonance);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }
  // One step yields the low band in v2 and the middle band in v1; the high band is what remains of
  // the input after both are taken out.
  float Process(float x, FilterKind kind) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (kind) {
      case FilterKind::LowPass: return v2;
      case FilterKind::BandPass: return v1;
      case FilterKind::HighPass: return x - k_ * v1 - v2;
      case FilterKind::None: break;
    }
    return x;
  }

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};
}  // namespace

// The length is fixed here; negative seconds give an empty buffer. A seed of 0 is replaced because
// the xorshift generator would stay at 0 forever.
Synth::Synth(int sampleRate, float seconds, bool wrap, uint32_t noiseSeed)
    : sampleRate_(std::max(1, sampleRate)),
      wrap_(wrap),
      noiseState_(noiseSeed != 0 ? noiseSeed : 1u),
      samples_(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_))) {}

// Twelve notes double the frequency: note 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float Synth::NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

float Synth::NextNoise() {
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  // Dividing the 32-bit state by 2^31 and subtracting 1 maps it to about -1..1.
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

int64_t Synth::IndexOf(float seconds) const {
  return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * sampleRate_));
}

// The remainder keeps the sign of i, so negatives are lifted by one size: with 100 samples, -30
// becomes 70. Without wrap a negative index is kept, and AddAt skips samples until it reaches 0.
int64_t Synth::FirstIndex(int64_t i) const {
  auto size = static_cast<int64_t>(samples_.size());
  if (!wrap_ || size == 0) return i;
  i %= size;
  return i < 0 ? i + size : i;
}

// Wrapping happens only when i lands exactly on the size, so in wrap mode callers must begin from
// FirstIndex. A sound longer than the loop goes round and adds onto itself.
void Synth::AddAt(int64_t& i, float v) {
  auto size = static_cast<int64_t>(samples_.size());
  if (i >= 0 && i < size) samples_[static_cast<std::size_t>(i)] += v;
  ++i;
  if (wrap_ && i == size) i = 0;
}

// Phase and increment are in cycles. The triangle needs no correction because it has no jump; the
// square needs one for each of its two edges.
float Synth::Oscillate(Wave wave, double phase, double increment, float duty) {
  switch (wave) {
    case Wave::Sine: return FastSine(phase);
    case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, increment);
    case Wave::Square: {
      float v = phase < duty ? 1.0f : -1.0f;
      v += PolyBlep(phase, increment);
      // The falling edge's phase, wrapped into 0..1: it lies below 2, so one subtraction does
      // what fmod did, to the bit, at a fraction of its cost (it was a fifth of composing the music).
      const double edge = phase + 1.0 - duty;
      v -= PolyBlep(edge >= 1.0 ? edge - 1.0 : edge, increment);
      return v;
    }
    case Wave::Noise: return NextNoise();
  }
  return 0.0f;
}

void Synth::AddTone(float at, const Tone& tone) {
  EnvelopeCursor envelope(tone.envelope, tone.seconds, sampleRate_);
  int64_t start = IndexOf(at);
  int64_t heldSamples = std::max<int64_t>(1, IndexOf(tone.seconds));
  double frequency = tone.frequency;
  // A glide multiplies the frequency by the same ratio per sample, so the pitch moves evenly: 440
  // to 880 Hz over 44100 samples uses 2^(1/44100). It ends with the held time, and the release
  // stays at the final pitch. A start frequency of 0 cannot glide.
  double glide = tone.endFrequency > 0.0f
                     ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency, 1.0 / heldSamples)
                     : 1.0;
  // 2^(s/12) is close to 1 + s ln2 / 12 for the few semitones of a vibrato.
  double vibratoDepth = tone.vibratoSemitones * 0.0577623;
  double vibratoPhase = 0.0, vibratoStep = tone.vibratoHz / sampleRate_;
  float duty = std::clamp(tone.duty, 0.01f, 0.99f);
  double phase = 0.0;
  int64_t total = envelope.TotalSamples();
  int64_t index = FirstIndex(start);
  for (int64_t n = 0; n < total; ++n) {
    double f = frequency;
    if (vibratoDepth != 0.0) {
      f *= 1.0 + vibratoDepth * FastSine(vibratoPhase);
      vibratoPhase += vibratoStep;
      // Keeps the vibrato phase inside the range FastSine can look up.
      vibratoPhase -= std::floor(vibratoPhase);
    }
    // The cap of half a cycle per sample means a single subtraction is enough to bring the phase
    // back below 1.
    double increment = std::min(0.5, f / sampleRate_);
    AddAt(index, Oscillate(tone.wave, phase, increment, duty) * envelope.Next() * tone.gain);
    phase += increment;
    if (phase >= 1.0) phase -= 1.0;
    if (n < heldSamples) frequency *= glide;
  }
}

// Surplus entries in the longer list are ignored. A partial with ratio 4 decays in half the time
// of the base tone. Those that would start at or above 0.45 of the sample rate are left out.
void Synth::AddPartials(float at, const Tone& tone, const std::vector<float>& ratios,
                        const std::vector<float>& levels) {
  std::size_t count = std::min(ratios.size(), levels.size());
  for (std::size_t i = 0; i < count; ++i) {
    Tone partial = tone;
    partial.frequency = tone.frequency * ratios[i];
    partial.endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency * ratios[i] : 0.0f;
    partial.gain = tone.gain * levels[i];
    // Higher partials die sooner, as they do in struck metal and wood.
    partial.envelope.decay = tone.envelope.decay / std::sqrt(std::max(1.0f, ratios[i]));
    if (partial.frequency < 0.45f * static_cast<float>(sampleRate_)) AddTone(at, partial);
  }
}

void Synth::AddNoise(float at, const NoiseBurst& noise) {
  EnvelopeCursor envelope(noise.envelope, noise.seconds, sampleRate_);
  StateVariableFilter filter;
  int64_t start = IndexOf(at);
  int64_t heldSamples = std::max<int64_t>(1, IndexOf(noise.seconds));
  double cutoff = noise.cutoff;
  double sweep = noise.endCutoff > 0.0f ? std::pow(static_cast<double>(noise.endCutoff) / noise.cutoff, 1.0 / heldSamples) : 1.0;
  constexpr int kRetuneEvery = 16;  // a moving cutoff needs a tan(); every 16 samples is smooth enough
  int64_t total = envelope.TotalSamples();
  int64_t index = FirstIndex(start);
  for (int64_t n = 0; n < total; ++n) {
    // The pass at n = 0 also gives the filter its first coefficients. The cutoff itself moves with
    // each held sample, so retuning less often does not change the sweep.
    if (n % kRetuneEvery == 0) filter.Set(static_cast<float>(cutoff), noise.resonance, sampleRate_);
    float v = filter.Process(NextNoise(), noise.filter);
    AddAt(index, v * envelope.Next() * noise.gain);
    if (n < heldSamples) cutoff *= sweep;
  }
}

// Plucked string: one period of noise circulates in a short line and is smoothed a little on each
// pass. The period is cut to whole samples, so 440 Hz at 44100 Hz gives 100 samples and high notes
// are tuned more coarsely.
void Synth::AddPluck(float at, float frequency, float seconds, float gain, float brightness) {
  auto period = static_cast<std::size_t>(std::max(2.0f, static_cast<float>(sampleRate_) / frequency));
  std::vector<float> line(period);
  // Brightness 1 leaves the noise as it is, and lower values smooth it into a duller pluck. The
  // floor of 0.05 keeps some noise coming in.
  float smoothing = 1.0f - std::clamp(brightness, 0.05f, 1.0f), previous = 0.0f;
  for (float& v : line) {
    previous = previous * smoothing + NextNoise() * (1.0f - smoothing);
    v = previous;
  }
  float peak = 1e-6f;
  for (float v : line) peak = std::max(peak, std::fabs(v));
  // Smoothing lowers the noise, so the line is scaled to make its peak equal the gain.
  for (float& v : line) v *= gain / peak;

  // Extra loss per pass so the string falls by 40 dB over `seconds`.
  float loss = std::exp(-kFortyDecibels / std::max(0.01f, seconds * frequency));
  int64_t start = IndexOf(at);
  int64_t total = IndexOf(seconds);
  // The last hundredth of a second, or the whole note if shorter, fades out to avoid a click at
  // the cut.
  int64_t fade = std::min<int64_t>(total, sampleRate_ / 100);
  std::size_t index = 0;
  int64_t to = FirstIndex(start);
  for (int64_t n = 0; n < total; ++n) {
    std::size_t next = index + 1 == period ? 0 : index + 1;
    float out = line[index];
    // Averaging with the next sample wears down the high harmonics first, as on a real string.
    line[index] = loss * 0.5f * (line[index] + line[next]);
    float tail = n > total - fade ? static_cast<float>(total - n) / static_cast<float>(fade) : 1.0f;
    AddAt(to, out * tail);
    index = next;
  }
}

// Samples are added one for one without resampling, so both buffers should have the same sample
// rate.
void Synth::Mix(const Synth& other, float at, float gain) {
  // What AddAt does sample by sample, done a run of samples at a time (the same sums): mixing
  // the parts was a tenth of composing the music.
  const auto size = static_cast<int64_t>(samples_.size());
  const auto count = static_cast<int64_t>(other.samples_.size());
  int64_t index = FirstIndex(IndexOf(at));
  int64_t from = 0;
  if (index < 0) {  // before the start: those samples fall outside
    from = std::min(count, -index);
    index += from;
  }
  while (from < count && index < size) {
    // A run ends where either buffer ends. With size 100, index 80 and 50 samples to mix, 20 go to
    // the end and, in wrap mode, 30 to the start.
    const int64_t run = std::min(size - index, count - from);
    float* to = samples_.data() + index;
    const float* source = other.samples_.data() + from;
    for (int64_t i = 0; i < run; ++i) to[i] += source[i] * gain;
    from += run;
    index += run;
    if (index == size && wrap_) index = 0;
  }
}

void Synth::Filter(FilterKind kind, float cutoff, float resonance) {
  if (kind == FilterKind::None || samples_.empty()) return;
  StateVariableFilter filter;
  filter.Set(cutoff, resonance, sampleRate_);
  if (wrap_) {
    // Warm the filter on the end of the loop so the start continues it seamlessly.
    std::size_t warm = std::min(samples_.size(), static_cast<std::size_t>(sampleRate_ / 2));
    // The results are thrown away; only the filter's memory is wanted.
    for (std::size_t i = samples_.size() - warm; i < samples_.size(); ++i) filter.Process(samples_[i], kind);
  }
  for (float& v : samples_) v = filter.Process(v, kind);
}

// The repeats are built apart from samples_, so both passes read the dry sound. A single 1 at
// sample 0 with lag 100, feedback 0.5 and wet 0.4 adds 0.4 at 100, 0.2 at 200 and 0.1 at 300.
// Without wrap, a delay as long as the buffer changes nothing.
void Synth::Echo(float delay, float feedback, float wet) {
  auto lag = static_cast<std::size_t>(std::max<int64_t>(1, IndexOf(delay)));
  std::size_t size = samples_.size();
  if (size == 0 || (lag >= size && !wrap_)) return;
  std::vector<float> repeats(size, 0.0f);
  // In wrap mode a second pass lets the echoes of the loop's end sound over its start.
  int passes = wrap_ ? 2 : 1;
  // Size 1000 and lag 300 start at 700; the outer remainder turns a lag of exactly 1000 into 0
  // instead of an index past the end.
  const std::size_t firstFrom = (size - lag % size) % size;
  for (int pass = 0; pass < passes; ++pass) {
    // `from` trails `i` by the lag round the loop, stepped rather than divided out each sample.
    std::size_t from = firstFrom;
    for (std::size_t i = 0; i < size; ++i, from = from + 1 == size ? 0 : from + 1) {
      if (!wrap_ && i < lag) continue;
      repeats[i] = samples_[from] + feedback * repeats[from];
    }
  }
  for (std::size_t i = 0; i < size; ++i) samples_[i] += wet * repeats[i];
}

// tanh flattens the loud parts, then the old peak is restored, so drive changes the colour and
// density of the sound but not its peak. Silence is left alone.
void Synth::Drive(float drive) {
  float before = Peak();
  if (before <= 0.0f || drive <= 0.0f) return;
  for (float& v : samples_) v = std::tanh(drive * v);
  NormalizePeak(before);
}

void Synth::Scale(float gain) {
  for (float& v : samples_) v *= gain;
}

void Synth::NormalizePeak(float peak) {
  float current = Peak();
  // A silent buffer has no peak to divide by and stays as it is.
  if (current > 0.0f) Scale(peak / current);
}

// The first and last samples become 0. A fade of 4 samples multiplies by 0, 0.25, 0.5 and 0.75.
// Fades longer than the buffer are shortened to it, and where the two overlap both apply.
void Synth::FadeEdges(float fadeIn, float fadeOut) {
  auto size = static_cast<int64_t>(samples_.size());
  int64_t in = std::min(size, IndexOf(fadeIn)), out = std::min(size, IndexOf(fadeOut));
  for (int64_t i = 0; i < in; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (int64_t i = 0; i < out; ++i) samples_[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

float Synth::Peak() const {
  float peak = 0.0f;
  for (float v : samples_) peak = std::max(peak, std::fabs(v));
  return peak;
}

float Synth::Rms() const {
  if (samples_.empty()) return 0.0f;
  // Summed in double, since small squares would be lost when added to a large float total.
  double sum = 0.0;
  for (float v : samples_) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

// The buffer is left unchanged, so composing can go on after a clip has been made.
std::shared_ptr<const AudioClip> Synth::ToClip(std::string name) const {
  return AudioClip::FromFloat(std::move(name), samples_, 1, sampleRate_);
}

}  // namespace engine
