/*
 * Holds a sound's samples as either floats or 16-bit integers, with channels interleaved.
 * FromFloat and FromInt16 check the layout, return nullptr if it is wrong, and otherwise fill the
 * one vector that matches format_. The reading methods choose their vector by that format.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Atomic, so clips created on different threads still get distinct ids. The audio backend keys its
// buffer cache by clip id, so two live clips must not share one.
std::atomic<uint64_t> nextClipId{1};

// Scales by 32767 and rounds: 1.0 gives 32767, 0.5 gives 16384 and -1.0 gives -32767. The limits
// are applied before the cast because converting an out-of-range float to an integer is undefined.
int16_t FloatToInt16(float v) {
  if (!(v == v)) return 0;  // NaN from a broken generator becomes silence, not noise
  float scaled = std::round(v * 32767.0f);
  if (scaled > 32767.0f) return 32767;
  if (scaled < -32768.0f) return -32768;
  return static_cast<int16_t>(scaled);
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, SampleFormat format)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), format_(format),
      id_(nextClipId.fetch_add(1)) {}

bool AudioClip::IsValidLayout(const std::string& name, std::size_t sampleCount, int channels,
                              int sampleRate) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio clip '" + name + "': channels must be 1 or 2 (got " + std::to_string(channels) + ")");
    return false;
  }
  if (sampleRate <= 0) {
    Log::Error("audio clip '" + name + "': sample rate must be positive (got " + std::to_string(sampleRate) + ")");
    return false;
  }
  // The channel check above has already ruled out 0, which would make this a division by zero.
  // Five samples in stereo fail here; an empty clip passes and has zero frames.
  if (sampleCount % static_cast<std::size_t>(channels) != 0) {
    Log::Error("audio clip '" + name + "': " + std::to_string(sampleCount) +
               " samples do not make whole stereo frames");
    return false;
  }
  return true;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate) {
  // Checked before the name is moved into the clip, since the error messages need it.
  if (!IsValidLayout(name, samples.size(), channels, sampleRate)) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, SampleFormat::Float32));
  clip->floatSamples_ = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::vector<int16_t> samples,
                                                      int channels, int sampleRate) {
  if (!IsValidLayout(name, samples.size(), channels, sampleRate)) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, SampleFormat::Int16));
  clip->intSamples_ = std::move(samples);
  return clip;
}

std::size_t AudioClip::FrameCount() const {
  std::size_t samples = format_ == SampleFormat::Float32 ? floatSamples_.size() : intSamples_.size();
  return samples / static_cast<std::size_t>(channels_);
}

float AudioClip::Length() const {
  // Divides as double and narrows only the result, so large frame counts are not rounded first.
  // For example, 44100 frames at 22050 Hz last 2 seconds.
  return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_);
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
  // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7. The at() calls below throw
  // std::out_of_range when the index is past the end.
  std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
  if (format_ == SampleFormat::Float32) return floatSamples_.at(i);
  // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1.
  return intSamples_.at(i) / 32768.0f;
}

std::vector<int16_t> AudioClip::ToInt16() const {
  if (format_ == SampleFormat::Int16) return intSamples_;
  std::vector<int16_t> out(floatSamples_.size());
  for (std::size_t i = 0; i < floatSamples_.size(); ++i) out[i] = FloatToInt16(floatSamples_[i]);
  return out;
}

}  // namespace engine
