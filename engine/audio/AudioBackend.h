#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Names one playback channel of a backend. 0 is never a valid source.
using AudioSourceId = uint32_t;
inline constexpr AudioSourceId kNoAudioSource = 0;

/// How a sound is started; the backend clamps the values the way a device would.
struct VoiceSettings {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

/// Where sounds go: OpenAL Soft on a real device, or a recording null backend (headless runs and
/// tests). Main thread only. Source ids stay valid across a lost and reopened device.
class AudioBackend {
 public:
  /// Devices reject a pitch of 0 or less; anything lower plays at this rate.
  static constexpr float kMinPitch = 0.01f;
  /// Devices clamp a source's gain at 1: louder overall goes on the listener (master volume).
  static float ClampGain(float gain);
  static float ClampPitch(float pitch);

  /// The null backend when headless; otherwise OpenAL Soft, or the null backend with a warning
  /// (logged once per process) when no device opens.
  static std::unique_ptr<AudioBackend> OpenDefault(bool headless);

  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;

  virtual AudioSourceId CreateSource() = 0;
  /// Stops and frees the source; unknown ids are ignored.
  virtual void DestroySource(AudioSourceId source) = 0;

  /// Starts the clip from its beginning on the source, replacing whatever it played.
  virtual void Play(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) = 0;
  virtual void Stop(AudioSourceId source) = 0;
  virtual void Pause(AudioSourceId source) = 0;
  /// Continues a paused source; does nothing to one that is not paused.
  virtual void Resume(AudioSourceId source) = 0;
  virtual void SetGain(AudioSourceId source, float gain) = 0;
  virtual void SetPitch(AudioSourceId source, float pitch) = 0;
  virtual void SetLoop(AudioSourceId source, bool loop) = 0;
  /// True while the source is audibly playing (false once paused, stopped or finished).
  virtual bool IsPlaying(AudioSourceId source) const = 0;
  virtual bool IsPaused(AudioSourceId source) const = 0;

  /// Master volume, 0..1, applied on the listener so per-source gains keep their full range.
  virtual void SetListenerGain(float gain) = 0;

  /// Once a frame with the real (unscaled) frame time: device checks, and time for the null backend.
  virtual void Update(float unscaledSeconds) = 0;

 protected:
  /// The backend's buffer for the clip, uploading it on first use. 0 when the upload failed.
  /// Buffers of clips that no longer exist are freed when a new clip is uploaded, so a backend
  /// must hold the clip of every source that may still reference its buffer.
  uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);
  /// Frees every cached buffer (on shutdown). Buffers of a lost device are just forgotten.
  void ReleaseAllBuffers();
  void ForgetAllBuffers() { buffers_.clear(); }

  virtual uint32_t UploadClip(const AudioClip& clip) = 0;
  virtual void ReleaseBuffer(uint32_t buffer) = 0;

 private:
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    uint32_t buffer = 0;
  };
  void ReleaseBuffersOfDeadClips();

  std::unordered_map<uint64_t, CachedBuffer> buffers_;  ///< by clip id
};

}  // namespace engine
