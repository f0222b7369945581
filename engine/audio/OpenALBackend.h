#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays through OpenAL Soft: one AL source per AudioSourceId, one AL buffer per clip. The only
/// code that includes AL headers. Every source is non-positional (listener-relative at the origin).
/// A lost device (ALC_EXT_disconnect) is noticed within a second and reopened when it comes back;
/// sources are re-created and looping sounds start again.
class OpenALBackend final : public AudioBackend {
 public:
  /// Opens the default device; nullptr when there is none (the caller runs silent).
  static std::unique_ptr<OpenALBackend> TryOpen();
  ~OpenALBackend() override;

  std::string_view Name() const override { return "openal"; }
  AudioSourceId CreateSource() override;
  void DestroySource(AudioSourceId source) override;
  void Play(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override;
  void Stop(AudioSourceId source) override;
  void Pause(AudioSourceId source) override;
  void Resume(AudioSourceId source) override;
  void SetGain(AudioSourceId source, float gain) override;
  void SetPitch(AudioSourceId source, float pitch) override;
  void SetLoop(AudioSourceId source, bool loop) override;
  bool IsPlaying(AudioSourceId source) const override;
  bool IsPaused(AudioSourceId source) const override;
  void SetListenerGain(float gain) override;
  void Update(float unscaledSeconds) override;

  /// False from the moment a lost device is noticed until it is reopened.
  bool HasDevice() const { return device_ != nullptr; }
  const std::string& DeviceName() const { return deviceName_; }

 protected:
  uint32_t UploadClip(const AudioClip& clip) override;
  void ReleaseBuffer(uint32_t buffer) override;

 private:
  struct Device;  ///< the ALC device and its context
  enum class Intent { Idle, Playing, Paused };
  struct Source {
    unsigned int al = 0;  ///< 0 while there is no device
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    Intent intent = Intent::Idle;
  };

  explicit OpenALBackend(std::unique_ptr<Device> device);
  Source* Find(AudioSourceId source);
  const Source* Find(AudioSourceId source) const;
  unsigned int NewAlSource();
  void ApplySettings(const Source& source);
  void CheckDevice();
  bool IsDeviceConnected() const;
  void DropLostDevice();
  bool TryReopen();
  void RestoreSources();
  /// Logs the pending AL error (a few times at most, then stays quiet); true when there was one.
  bool CheckError(const char* action) const;

  std::unique_ptr<Device> device_;
  std::string deviceName_;
  std::unordered_map<AudioSourceId, Source> sources_;
  AudioSourceId nextSource_ = 1;
  float listenerGain_ = 1.0f;
  float secondsSinceDeviceCheck_ = 0.0f;
  mutable int errorsLogged_ = 0;
};

}  // namespace engine
