#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono or stereo PCM, 16-bit or float, at a sample rate, with a name.
/// Clips are immutable and shared (std::shared_ptr); a backend uploads each one lazily, once.
class AudioClip {
 public:
  enum class SampleFormat { Int16, Float32 };

  /// Interleaved float samples in -1..1. Returns nullptr (and logs why) when the layout is invalid:
  /// channels other than 1 or 2, a sample rate of 0 or less, or a partial last frame.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                    int channels, int sampleRate);
  /// Interleaved signed 16-bit samples; same rules as FromFloat.
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::vector<int16_t> samples,
                                                    int channels, int sampleRate);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  SampleFormat Format() const { return format_; }
  /// Number of frames (one sample per channel each).
  std::size_t FrameCount() const;
  /// Duration in seconds at pitch 1.
  float Length() const;
  /// Unique for the life of the process: backends key their uploaded buffers by it.
  uint64_t Id() const { return id_; }

  /// Interleaved sample as a float in -1..1, whatever the stored format.
  float SampleAt(std::size_t frame, int channel) const;
  /// Every sample converted to 16-bit (what most devices take), rounding and clamping floats.
  std::vector<int16_t> ToInt16() const;

 private:
  AudioClip(std::string name, int channels, int sampleRate, SampleFormat format);
  static bool IsValidLayout(const std::string& name, std::size_t sampleCount, int channels, int sampleRate);

  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  SampleFormat format_ = SampleFormat::Float32;
  std::vector<float> floatSamples_;
  std::vector<int16_t> intSamples_;
  uint64_t id_ = 0;
};

}  // namespace engine
